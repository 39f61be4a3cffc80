#include "TwoStageLimiter.h"

// Pass-through stand-in until the limiter is built
TwoStageLimiter::TwoStageLimiter() {}

void TwoStageLimiter::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = spec.sampleRate;
    firstStage.prepare (spec);
    secondStage.prepare (spec);
}

void TwoStageLimiter::update() {}

void TwoStageLimiter::process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept
{
    firstStage.process (context);
    secondStage.process (context);
}

void TwoStageLimiter::resetEnvelopes() noexcept
{
    firstStage.resetEnvelopes();
    secondStage.resetEnvelopes();
}

float TwoStageLimiter::getGainReduction() const noexcept
{
    return (float) firstStage.gainReductionMeter.getCurrentValue()
         + (float) secondStage.gainReductionMeter.getCurrentValue();
}
