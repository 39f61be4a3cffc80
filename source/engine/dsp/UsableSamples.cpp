/*
 * Copies samples while silencing unusable ones, in the widest steps available, and checks whether
 * a block ends in finite values. Each loop of the copy resumes at the index where the previous one
 * stopped.
 */
#include "UsableSamples.h"
#include "LanePair.h"
#include "WideUsableSamples.h"

#include <cmath>

void copyUsableSamples (const double* source, double* destination, int numSamples, bool wide) noexcept
{
    int i = 0;

   #if Q27_WIDE_LANES
    if (wide)
        i = wideCopyUsableSamples (source, destination, numSamples);
   #else
    juce::ignoreUnused (wide);
   #endif

    // |x| <= the limit is false for NaN as well; the mask keeps the sample's own bits
    const auto zero = LanePair::broadcast (0.0);
    const auto limit = LanePair::broadcast (largestUsableSample);

    // With 11 samples, the wide pass does 8, this loop does 2 and the scalar loop does the last.
    for (; i + 2 <= numSamples; i += 2)
    {
        const auto x = LanePair::load (source + i);
        LanePair::select (x.magnitude() <= limit, x, zero).store (destination + i);
    }

    for (; i < numSamples; ++i)
        destination[i] = std::abs (source[i]) <= largestUsableSample ? source[i] : 0.0;
}

bool endsFinite (const juce::dsp::AudioBlock<double>& block) noexcept
{
    const auto numSamples = block.getNumSamples();

    // An empty block counts as finite; without the length test the index would be -1.
    for (size_t ch = 0; ch < block.getNumChannels() && numSamples > 0; ++ch)
        if (! std::isfinite (block.getSample ((int) ch, (int) numSamples - 1)))
            return false;

    return true;
}
