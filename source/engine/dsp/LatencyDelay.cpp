#include "LatencyDelay.h"

void LatencyDelay::prepare (const juce::dsp::ProcessSpec& newSpec, int maximumDelaySamples)
{
    spec = newSpec;
    longestDelay = juce::jmax (0, maximumDelaySamples);

    const auto maximumBlock = (int) spec.maximumBlockSize;
    ring.setSize ((int) spec.numChannels, longestDelay + maximumBlock);
    ring.clear();

    delaySamples = 0;
    length = maximumBlock;
    writeIndex = 0;
}

void LatencyDelay::setDelay (int samples) noexcept
{
    bypassed = samples <= 0;

    // The ring was sized in prepare; a longer delay than it holds is cut to what fits
    const auto newDelay = juce::jmin (samples, longestDelay);
    const auto newLength = juce::jmax (0, newDelay) + (int) spec.maximumBlockSize;

    // Re-sending the same latency must not drop what the line holds: the dry path would click
    if (newLength != length)
    {
        ring.clear();
        writeIndex = 0;
    }

    delaySamples = newDelay;
    length = newLength;
}

void LatencyDelay::clear() noexcept
{
    ring.clear();
}

void LatencyDelay::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const auto maximumBlock = (int) spec.maximumBlockSize;

    if (bypassed || length <= 0 || maximumBlock <= 0)
        return;

    const auto numChannels = juce::jmin (buffer.getNumChannels(), ring.getNumChannels());
    const auto numSamples = buffer.getNumSamples();

    // Pieces no longer than the prepared block, so a write never reaches samples still to be read
    for (int start = 0; start < numSamples; start += maximumBlock)
    {
        const auto count = juce::jmin (maximumBlock, numSamples - start);
        const auto readIndex = ((writeIndex - delaySamples) % length + length) % length;

        for (int channel = 0; channel < numChannels; ++channel)
        {
            copyIntoRing (buffer, channel, start, count);
            copyFromRing (buffer, channel, start, count, readIndex);
        }

        writeIndex = (writeIndex + count) % length;
    }
}

void LatencyDelay::copyIntoRing (const juce::AudioBuffer<double>& buffer, int channel, int start, int count) noexcept
{
    const auto first = juce::jmin (count, length - writeIndex);
    ring.copyFrom (channel, writeIndex, buffer, channel, start, first);

    if (count > first)
        ring.copyFrom (channel, 0, buffer, channel, start + first, count - first);
}

void LatencyDelay::copyFromRing (juce::AudioBuffer<double>& buffer, int channel, int start, int count, int readIndex) const noexcept
{
    const auto first = juce::jmin (count, length - readIndex);
    buffer.copyFrom (channel, start, ring, channel, readIndex, first);

    if (count > first)
        buffer.copyFrom (channel, start + first, ring, channel, 0, count - first);
}
