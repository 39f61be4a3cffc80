/*
 * Copies a channel with its non-finite samples silenced, and tells from the last samples whether a
 * block ended finite. The copying loops share one index, each taking up where the wider one before
 * it stopped.
 */
#include "FiniteSamples.h"
#include "LanePair.h"
#include "WideFiniteSamples.h"

#include <cmath>

void copyFiniteSamples (const double* source, double* destination, int numSamples, bool wide) noexcept
{
    int i = 0;

   #if Q27_WIDE_LANES
    if (wide)
        i = wideCopyFiniteSamples (source, destination, numSamples);
   #else
    juce::ignoreUnused (wide);
   #endif

    // x - x is exactly 0 for every finite x and NaN otherwise; the mask keeps the sample's own bits
    const auto zero = LanePair::broadcast (0.0);

    for (; i + 2 <= numSamples; i += 2)
    {
        const auto x = LanePair::load (source + i);
        LanePair::select (x - x == zero, x, zero).store (destination + i);
    }

    // After the pairs, at most one sample is left.
    for (; i < numSamples; ++i)
        destination[i] = std::isfinite (source[i]) ? source[i] : 0.0;
}

bool endsFinite (const juce::dsp::AudioBlock<double>& block) noexcept
{
    const auto numSamples = block.getNumSamples();

    // An empty block counts as finite, and index -1 is never read.
    for (size_t ch = 0; ch < block.getNumChannels() && numSamples > 0; ++ch)
        if (! std::isfinite (block.getSample ((int) ch, (int) numSamples - 1)))
            return false;

    return true;
}
