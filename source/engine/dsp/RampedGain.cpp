/*
 * Applies a block-long linear ramp from the last block's gain to an atomically set target.
 */
#include "RampedGain.h"

void RampedGain::setGain (float linearGain) noexcept
{
    targetGain.exchange (linearGain);
}

void RampedGain::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    // An empty block applies nothing, so the glide waits for the next real one
    if (numSamples <= 0)
        return;

    const auto target = targetGain.load();
    const auto previous = previousGain.load();

    const auto start = (double) (float) (previous * scale);
    const auto end = (double) (float) (target * scale);

    // A steady unity gain multiplies by exactly 1
    if (! buffer.hasBeenCleared() && ! (start == 1.0 && end == 1.0))
    {
        // From 1 to 0 over 4 samples the gains are 1, 0.75, 0.5 and 0.25; the target itself is
        // first reached in the next block.
        const auto step = (end - start) / numSamples;

        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        {
            auto* samples = buffer.getWritePointer (channel);

            if (start == end)
                juce::FloatVectorOperations::multiply (samples, start, numSamples);
            else
                for (int k = 0; k < numSamples; ++k)
                    samples[k] *= start + k * step;
        }
    }

    // Stored even when the multiplication was skipped, so a cleared block also completes the
    // glide.
    previousGain.exchange (target);
}
