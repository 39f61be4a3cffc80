/*
 * Checks copyUsableSamples, which copies doubles but writes 0 for any that lie outside the float
 * range or are not finite, and endsFinite, which looks at the last sample of each channel. One
 * helper runs the same table of values through the copy's two variants, chosen by its wide flag.
 */
#include "engine/dsp/CompressorCore.h"
#include "engine/dsp/UsableSamples.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

namespace
{
    // Every sample a float can hold keeps its bits (signed zeros, denormals and the extremes
    // included) and every other one becomes 0, at every length and offset the vector loops and
    // their tails meet
    void expectUsableCopies (bool wide)
    {
        using limits = std::numeric_limits<double>;
        const auto largestFloat = (double) std::numeric_limits<float>::max();
        // Usable is about magnitude, not precision: the denormal doubles would become 0 in a
        // float, yet must come through unchanged.
        const double usable[] { 0.0, -0.0, 1.0, -0.25, limits::denorm_min(), -limits::denorm_min(), limits::min(),
                                largestFloat, -largestFloat, 3.0e38, -1.0e38, -3.5e-310 };
        // The double just above the largest float would round back to it in a conversion, but
        // still counts as out of range.
        const double unusable[] { limits::quiet_NaN(), -limits::quiet_NaN(), limits::signaling_NaN(), limits::infinity(),
                                  -limits::infinity(), std::nextafter (largestFloat, limits::infinity()),
                                  -std::nextafter (largestFloat, limits::infinity()), 1.0e45, -1.0e300, limits::max(), -limits::max() };

        // Length 11 is two groups of four plus a tail of three; offset 1 moves both pointers by
        // one double, changing their alignment.
        for (int length = 0; length <= 11; ++length)
            for (int offset = 0; offset < 2; ++offset)
            {
                // The 7.0 marks elements that the copy has not written.
                std::vector<double> source ((size_t) (length + offset)), destination (source.size(), 7.0);
                std::vector<bool> isUsable (source.size());

                for (size_t i = 0; i < source.size(); ++i)
                {
                    // Every third element is unusable, and the length shifts which ones. At length
                    // 4 and offset 0 only index 2 is, and it takes entry (2 x 7 + 4) % 11 = 7,
                    // which is 1.0e45.
                    isUsable[i] = (i + (size_t) length) % 3 != 0;
                    source[i] = isUsable[i] ? usable[(i * 5 + (size_t) length) % std::size (usable)]
                                            : unusable[(i * 7 + (size_t) length) % std::size (unusable)];
                }

                copyUsableSamples (source.data() + offset, destination.data() + offset, length, wide);

                for (size_t i = (size_t) offset; i < source.size(); ++i)
                {
                    // Comparing bytes makes the sign of zero count: -0.0 must survive, and a
                    // rejected sample must become +0.0.
                    const auto expected = isUsable[i] ? source[i] : 0.0;
                    EXPECT_EQ (std::memcmp (&destination[i], &expected, sizeof expected), 0)
                        << "length " << length << ", offset " << offset << " at " << i << ": " << destination[i] << " for " << source[i];
                }

                if (offset > 0)
                {
                    EXPECT_EQ (destination[0], 7.0) << "nothing before the range";
                }
            }
    }
}

TEST (UsableSamples, copiesWhatAFloatHoldsBitForBitAndTheRestAsSilence)
{
    expectUsableCopies (false);
}

TEST (UsableSamples, theFourLaneCopyKeepsTheSameBits)
{
    // Without this check the wide copy could run instructions the processor lacks.
    if (! CompressorCore::wideLanesSupported())
    {
        GTEST_SKIP() << "this processor has no AVX2";
    }

    expectUsableCopies (true);
}

TEST (UsableSamples, aBlockEndsFiniteWhenEveryChannelsLastSampleIs)
{
    double left[] { std::numeric_limits<double>::quiet_NaN(), 1.0 }, right[] { 2.0, 3.0 };
    double* channels[] { left, right };
    // The block refers to the arrays without copying them, so the later change to the right
    // channel is visible through it.
    juce::dsp::AudioBlock<double> block (channels, 2, 2);

    EXPECT_TRUE (endsFinite (block)) << "only the last samples count";

    right[1] = -std::numeric_limits<double>::infinity();
    EXPECT_FALSE (endsFinite (block));
    // With no last sample to look at, the result is true, even though the full block now ends in
    // an infinity.
    EXPECT_TRUE (endsFinite (block.getSubBlock (0, 0))) << "an empty block";
}
