/*
 * Runs two compressors in series, so the second reacts to what the first has already reduced.
 * Settings reach the stages through update, which prepare calls before clearing the envelopes.
 */
#include "TwoStageLimiter.h"

TwoStageLimiter::TwoStageLimiter() = default;

void TwoStageLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    firstStage.prepare (spec);
    secondStage.prepare (spec);
    update();
    resetEnvelopes();
}

// Changes to threshold or release take effect only once this is called; the first stage's values
// are constants.
void TwoStageLimiter::update()
{
    firstStage.threshold = -1.0;
    firstStage.ratio = 4.0;
    firstStage.attack = 2.0;
    firstStage.release = 200.0;
    firstStage.update();

    secondStage.threshold = threshold;
    secondStage.ratio = 1000.0;
    secondStage.attack = 0.001;
    secondStage.release = release;
    secondStage.update();
}

void TwoStageLimiter::process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept
{
    firstStage.process (context);
    secondStage.process (context);
}

void TwoStageLimiter::processStereo (juce::AudioBuffer<double>& buffer) noexcept
{
    // Both channel pointers are fetched unconditionally, so exactly two channels are required.
    jassert (buffer.getNumChannels() == 2);
    CompressorCore::processStereoInSeries (firstStage, secondStage, buffer.getWritePointer (0), buffer.getWritePointer (1),
                                           buffer.getNumSamples());
}

void TwoStageLimiter::resetEnvelopes() noexcept
{
    firstStage.resetEnvelopes();
    secondStage.resetEnvelopes();
}

float TwoStageLimiter::getGainReduction() const noexcept
{
    // Gains in series multiply, so their decibels add: 3 dB and 2 dB read as 5 dB.
    return (float) firstStage.gainReductionMeter.getCurrentValue()
         + (float) secondStage.gainReductionMeter.getCurrentValue();
}
