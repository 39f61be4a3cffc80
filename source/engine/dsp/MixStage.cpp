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
}

void MixStage::setDryProportion (float dryProportion) noexcept
{
    mixer.setWetMixProportion (juce::jlimit (0.0, 1.0, 1.0 - (double) dryProportion));
    settleIfNothingMixedYet();
}

void MixStage::setMixingRule (int rule) noexcept
{
    mixer.setMixingRule ((juce::dsp::DryWetMixingRule) rule);
    settleIfNothingMixedYet();
}

// Settings made after a preparation and before its first block take effect at once: a recalled
// project must not start with a glide from the mixer's fully wet default.
void MixStage::settleIfNothingMixedYet() noexcept
{
    if (! hasMixedSincePrepare)
        mixer.reset();
}

void MixStage::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // The mixer holds dry samples for the prepared channels and block size only
    const auto numChannels = juce::jmin (buffer.getNumChannels(), wetBuffer.getNumChannels(), preparedChannels);
    const auto numSamples = juce::jmin (buffer.getNumSamples(), wetBuffer.getNumSamples());

    if (numChannels > 0)
    {
        hasMixedSincePrepare = true;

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
