/*
 * Checks the copies between double and single precision buffers: values, shape, the cleared state
 * and reuse of storage. The plain copy functions are first checked against ordinary casts, and the
 * last test then takes their results as the reference for the convertTo functions.
 */
#include "engine/dsp/BufferConversion.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>

TEST (BufferConversion, roundsToSinglePrecisionAndKeepsTheShape)
{
    juce::AudioBuffer<double> source (2, 3);
    const double values[] { 0.1, -1.0e-9, 3.0 };

    // The second channel holds twice the first, 0.2 against 0.1, so swapped or repeated channels
    // would show.
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 3; ++i)
            source.setSample (ch, i, values[i] * (ch + 1));

    const auto single = copyToFloatBuffer (source);
    ASSERT_EQ (single.getNumChannels(), 2);
    ASSERT_EQ (single.getNumSamples(), 3);

    const auto back = copyToDoubleBuffer (single);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (single.getSample (ch, i), (float) source.getSample (ch, i));
            // Widening is exact, so the way back keeps the rounding of the first copy: 0.1 returns
            // as (double) 0.1f.
            EXPECT_EQ (back.getSample (ch, i), (double) (float) source.getSample (ch, i));
        }
    }
}

TEST (BufferConversion, aClearedSourceGivesAClearedResult)
{
    juce::AudioBuffer<float> source (2, 16);
    source.clear();

    // This reads the flag the buffer keeps about itself, not its samples.
    EXPECT_TRUE (copyToDoubleBuffer (source).hasBeenCleared());

    juce::AudioBuffer<double> destination (2, 16);
    // A nonzero sample makes the destination stale; if the copy skipped a cleared source without
    // clearing here, the magnitude would stay 1.0.
    destination.setSample (0, 3, 1.0);
    copyToDoubleBuffer (source, destination);
    EXPECT_EQ (destination.getMagnitude (0, 16), 0.0);
}

// The forms that write into a destination are used on the audio thread
TEST (BufferConversion, writingIntoADestinationReusesItsStorage)
{
    juce::AudioBuffer<double> fullBlock (2, 512);
    fullBlock.clear();
    juce::AudioBuffer<float> destination;
    copyToFloatBuffer (fullBlock, destination);
    // The 512-sample copy has sized the storage, so the 100-sample copy below must fit in it
    // without moving this pointer.
    const auto* storage = destination.getReadPointer (0);

    juce::AudioBuffer<double> shorter (2, 100);
    shorter.clear();
    // The last sample of the last channel shows that the copy reaches the end, and 0.25 is exact
    // in single precision.
    shorter.setSample (1, 99, 0.25);
    copyToFloatBuffer (shorter, destination);

    EXPECT_EQ (destination.getReadPointer (0), storage);
    EXPECT_EQ (destination.getNumSamples(), 100);
    EXPECT_EQ (destination.getSample (1, 99), 0.25f);
}

// The vector forms against the plain ones, bit for bit, over every length up to past a vector,
// with values that round, tiny values and values beyond single precision's range
TEST (BufferConversion, vectorFormsGiveThePlainValues)
{
    juce::Random random (6);
    // Comparing bits tells -0.0 from 0.0, which == does not. A float fills only four of the eight
    // bytes, so b starts at zero.
    const auto bitsOf = [] (auto x) { std::uint64_t b = 0; std::memcpy (&b, &x, sizeof x); return b; };
    // In single precision 1.0e-41 is subnormal, -1.0e-320 is too small to hold, and 3.5e38 lies
    // just past the largest finite value of about 3.4e38.
    const double specials[] { 1.0e-41, -1.0e-320, 3.5e38, -1.0e300, std::numeric_limits<double>::infinity(), 0.1, -0.0 };

    for (const auto length : { 1, 2, 3, 4, 5, 7, 37, 512 })
    {
        juce::AudioBuffer<double> doubles (3, length);

        for (int ch = 0; ch < 3; ++ch)
            for (int i = 0; i < length; ++i)
                doubles.setSample (ch, i, random.nextInt (5) == 0 ? specials[random.nextInt (7)] : random.nextDouble() * 2.0 - 1.0);

        const auto expectedFloats = copyToFloatBuffer (doubles);
        juce::AudioBuffer<float> floats (3, length);
        floats.clear();
        // Only two of the three channels are converted below, so this marker and the zeros after
        // it must survive.
        floats.setSample (2, 0, 42.0f);
        convertToFloat (doubles, floats, 2);

        for (int i = 0; i < length; ++i)
        {
            ASSERT_EQ (floats.getSample (2, i), i == 0 ? 42.0f : 0.0f) << "a channel beyond those converted stays";

            for (int ch = 0; ch < 2; ++ch)
                ASSERT_EQ (bitsOf (floats.getSample (ch, i)), bitsOf (expectedFloats.getSample (ch, i))) << length << " " << ch << ":" << i;
        }

        const auto expectedDoubles = copyToDoubleBuffer (expectedFloats);
        // It starts with no channels or samples, so the conversion has to give it the source's
        // shape.
        juce::AudioBuffer<double> converted;
        convertToDouble (expectedFloats, converted);
        ASSERT_EQ (converted.getNumChannels(), 3);

        for (int ch = 0; ch < 3; ++ch)
            for (int i = 0; i < length; ++i)
                ASSERT_EQ (bitsOf (converted.getSample (ch, i)), bitsOf (expectedDoubles.getSample (ch, i))) << length << " " << ch << ":" << i;
    }
}
