/*
 * Measures two channel levels, using paired lanes for a non-empty stereo buffer and JUCE's own
 * measurement otherwise.
 */
#include "StereoRms.h"
#include "LanePair.h"

#include <cmath>

void measureRmsLevels (const juce::AudioBuffer<double>& buffer, bool together, double (&levels)[2]) noexcept
{
    const auto numSamples = buffer.getNumSamples();

    if (! together || buffer.getNumChannels() != 2 || numSamples <= 0 || buffer.hasBeenCleared())
    {
        for (int ch = 0; ch < 2; ++ch)
            levels[ch] = ch < buffer.getNumChannels() ? buffer.getRMSLevel (ch, 0, numSamples) : 0.0;

        return;
    }

    const auto* left = buffer.getReadPointer (0);
    const auto* right = buffer.getReadPointer (1);
    auto sum = LanePair::broadcast (0.0);

    for (int i = 0; i < numSamples; ++i)
    {
        const auto x = LanePair::of (left[i], right[i]);
        // Each lane adds its squares in sample order, since another order could round differently.
        sum = sum + x * x;
    }

    // The early return guarantees a non-zero divisor here.
    levels[0] = std::sqrt (sum.left() / numSamples);
    levels[1] = std::sqrt (sum.right() / numSamples);
}
