#include "MixStage.h"

MixStage::MixStage() : wetBuffer (2, 4096) {}

void MixStage::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    maximumBlock = juce::jmax (1, maximumBlockSize);
    preparedChannels = juce::jmax (0, numChannels);

    wetBuffer.setSize (preparedChannels, maximumBlock);
    wetBuffer.clear();

    mixer.prepare ({ sampleRate, (juce::uint32) maximumBlock, (juce::uint32) juce::jmax (1, preparedChannels) });
    mixer.reset();
    hasMixedSincePrepare = false;

    // The framework's mixer glides its volumes over 50 ms
    glideLength = (int) std::floor (0.05 * sampleRate) + 1;
    glideSamplesLeft = 0;
}

void MixStage::reset() noexcept
{
    mixer.reset();
    glideSamplesLeft = 0;
}

void MixStage::setDryProportion (float dryProportion) noexcept
{
    wetProportion = juce::jlimit (0.0, 1.0, 1.0 - (double) dryProportion);
    mixer.setWetMixProportion (wetProportion);
    glideSamplesLeft = glideLength;
    settleIfNothingMixedYet();
}

void MixStage::setMixingRule (int rule) noexcept
{
    mixingRule = rule;
    mixer.setMixingRule ((juce::dsp::DryWetMixingRule) rule);
    glideSamplesLeft = glideLength;
    settleIfNothingMixedYet();
}

// Under the linear and balanced rules a fully wet mix gives the dry signal a volume of exactly 0
bool MixStage::isSettledFullyWet() const noexcept
{
    using Rule = juce::dsp::DryWetMixingRule;
    return wetProportion == 1.0 && glideSamplesLeft <= 0
        && (mixingRule == (int) Rule::linear || mixingRule == (int) Rule::balanced);
}

// Settings made after a preparation and before its first block take effect at once: a recalled
// project must not start with a glide from the mixer's fully wet default.
void MixStage::settleIfNothingMixedYet() noexcept
{
    if (! hasMixedSincePrepare)
        reset();
}

void MixStage::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // The mixer holds dry samples for the prepared channels and block size only
    const auto numChannels = juce::jmin (buffer.getNumChannels(), wetBuffer.getNumChannels(), preparedChannels);
    const auto numSamples = juce::jmin (buffer.getNumSamples(), wetBuffer.getNumSamples());

    // Fully wet and settled, the mix is the wet signal to the bit (dry times 0 plus wet times 1);
    // the mixer keeps no state of the dry signal that a later block would need
    if (numChannels > 0)
        hasMixedSincePrepare = true;

    if (numChannels > 0 && ! isSettledFullyWet())
    {
        glideSamplesLeft -= numSamples;

        const juce::dsp::AudioBlock<const double> dry (buffer.getArrayOfReadPointers(), (size_t) numChannels, (size_t) numSamples);
        juce::dsp::AudioBlock<double> wet (wetBuffer.getArrayOfWritePointers(), (size_t) numChannels, (size_t) numSamples);

        for (int start = 0; start < numSamples; start += maximumBlock)
        {
            const auto length = (size_t) juce::jmin (maximumBlock, numSamples - start);
            mixer.pushDrySamples (dry.getSubBlock ((size_t) start, length));
            mixer.mixWetSamples (wet.getSubBlock ((size_t) start, length));
        }
    }

    buffer.makeCopyOf (wetBuffer, true);
}

void MixStage::processWith (const juce::AudioBuffer<double>& wet, juce::AudioBuffer<double>& buffer) noexcept
{
    if (! isSettledFullyWet())
    {
        wetBuffer.makeCopyOf (wet, true);
        process (buffer);
        return;
    }

    if (juce::jmin (buffer.getNumChannels(), wet.getNumChannels(), preparedChannels) > 0)
        hasMixedSincePrepare = true;

    buffer.makeCopyOf (wet, true);
}
