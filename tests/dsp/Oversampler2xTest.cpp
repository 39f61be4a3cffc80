/*
 * Checks a conversion to twice the sample rate and back: upsampling repeats each sample, and
 * downsampling filters the result into the original block, 20 samples late. RoundTrip ties both
 * steps to one oversampler and one scratch buffer, so the filter history carries on from block to
 * block. Several tests lean on that history: split blocks must join without a seam, a mono path
 * must leave the right decimator untouched, and prepare must empty what a loud block left behind.
 */
#include "engine/dsp/Oversampler2x.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr int maximumBlock = 512;

    juce::AudioBuffer<double> randomBlock (int channels, int length, int seed)
    {
        juce::Random random (seed);
        juce::AudioBuffer<double> block (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                block.setSample (ch, i, random.nextDouble() * 2.0 - 1.0);

        return block;
    }

    // Up and down again, as the transformer stage does around its units
    struct RoundTrip
    {
        explicit RoundTrip (int channels, double rate = 48000.0)
        {
            oversampler.setFactor (2.0f);
            oversampler.prepare (rate, maximumBlock, channels);
            // Room for twice the longest block, since every input sample becomes two; upsample
            // then sets the length to fit the block at hand, such as 200 for an input of 100.
            oversampled.setSize (channels, 2 * maximumBlock);
        }

        void process (juce::AudioBuffer<double>& block)
        {
            oversampler.upsample (block, oversampled);
            oversampler.downsample (block, oversampled);
        }

        Oversampler2x oversampler;
        juce::AudioBuffer<double> oversampled;
    };

    juce::AudioBuffer<double> sectionOf (const juce::AudioBuffer<double>& source, int start, int length)
    {
        juce::AudioBuffer<double> section (source.getNumChannels(), length);

        for (int ch = 0; ch < source.getNumChannels(); ++ch)
            section.copyFrom (ch, 0, source, ch, start, length);

        return section;
    }
}

TEST (Oversampler2x, upsamplingHoldsEachSampleForTwoOutputsInSinglePrecision)
{
    RoundTrip path (2);
    auto block = randomBlock (2, 100, 1);
    path.oversampler.upsample (block, path.oversampled);

    ASSERT_EQ (path.oversampled.getNumChannels(), 2);
    ASSERT_EQ (path.oversampled.getNumSamples(), 200);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < 100; ++i)
        {
            // The upsampled value has passed through float, so the expected one is rounded the
            // same way; the unrounded double would differ for nearly all random samples.
            const auto expected = (double) (float) block.getSample (ch, i);
            ASSERT_EQ (path.oversampled.getSample (ch, 2 * i), expected);
            ASSERT_EQ (path.oversampled.getSample (ch, 2 * i + 1), expected);
        }
    }
}

TEST (Oversampler2x, aDcInputSettlesToUnity)
{
    RoundTrip path (2);
    juce::AudioBuffer<double> block (2, 256);

    for (int ch = 0; ch < 2; ++ch)
        juce::FloatVectorOperations::fill (block.getWritePointer (ch), 1.0, 256);

    path.process (block);

    for (int ch = 0; ch < 2; ++ch)
    {
        EXPECT_LT (block.getSample (ch, 0), 0.01);

        // Sample 41 lies just past twice the 20-sample delay. Before it the output still contains
        // some of the silence that preceded the step, which is also why sample 0 must be close to
        // zero.
        for (int i = 41; i < 256; ++i)
            ASSERT_NEAR (block.getSample (ch, i), 1.0, 1.0e-6) << "sample " << i;
    }
}

TEST (Oversampler2x, delaysTheSignalByTwentyBaseRateSamples)
{
    for (int impulseAt : { 0, 5 })
    {
        RoundTrip path (1);
        juce::AudioBuffer<double> block (1, 128);
        block.clear();
        block.setSample (0, impulseAt, 1.0);
        path.process (block);

        const auto* samples = block.getReadPointer (0);
        // The comparison is by magnitude, so a large negative sample would count as the peak too.
        const auto peak = (int) (std::max_element (samples, samples + 128,
                                                   [] (double a, double b) { return std::abs (a) < std::abs (b); }) - samples);
        EXPECT_EQ (peak - impulseAt, 20);
    }
}

TEST (Oversampler2x, oneLongBlockEqualsTwoShortOnes)
{
    for (int n : { 1, 37, 256 })
    {
        SCOPED_TRACE (n);
        // Two sections of n make at most 2 x 256 = 512 samples, which is just the maximum block
        // that RoundTrip prepares for.
        const auto input = randomBlock (2, 2 * n, 11);

        RoundTrip whole (2);
        auto wholeBlock = input;
        whole.process (wholeBlock);

        RoundTrip halves (2);
        auto first = sectionOf (input, 0, n);
        auto second = sectionOf (input, n, n);
        halves.process (first);
        // The order matters: the second half must start from the filter history that the first
        // half left.
        halves.process (second);

        for (int ch = 0; ch < 2; ++ch)
        {
            for (int i = 0; i < n; ++i)
            {
                ASSERT_EQ (first.getSample (ch, i), wholeBlock.getSample (ch, i));
                ASSERT_EQ (second.getSample (ch, i), wholeBlock.getSample (ch, n + i));
            }
        }
    }
}

TEST (Oversampler2x, aMonoBufferUsesOnlyTheLeftDecimator)
{
    const auto stereoInput = randomBlock (2, 300, 5);

    RoundTrip stereo (2);
    auto stereoBlock = stereoInput;
    stereo.process (stereoBlock);

    RoundTrip monoOfLeft (1);
    auto leftBlock = sectionOf (stereoInput, 0, 300);
    // Keeps the left channel's samples and drops the right channel, which turns the copy into a
    // mono buffer.
    leftBlock.setSize (1, 300, true);
    monoOfLeft.process (leftBlock);

    RoundTrip monoOfRight (1);
    juce::AudioBuffer<double> rightBlock (1, 300);
    rightBlock.copyFrom (0, 0, stereoInput, 1, 0, 300);
    monoOfRight.process (rightBlock);

    EXPECT_EQ (monoOfLeft.oversampler.decimatorRight.length, 0);

    for (auto s : monoOfLeft.oversampler.decimatorRight.history)
        EXPECT_EQ (s, 0.0);

    for (int i = 0; i < 300; ++i)
    {
        ASSERT_EQ (leftBlock.getSample (0, i), stereoBlock.getSample (0, i));
        // Here the right channel's data went through a mono path and so through the left
        // decimator; equal output shows that both decimators filter alike.
        ASSERT_EQ (rightBlock.getSample (0, i), stereoBlock.getSample (1, i));
    }
}

TEST (Oversampler2x, prepareStartsFromSilenceAgain)
{
    RoundTrip path (2);
    auto loud = randomBlock (2, 200, 9);
    path.process (loud);

    // The loud block left its tail in the filter history; if prepare kept any of it, the silent
    // block would come out non-zero.
    path.oversampler.prepare (48000.0, maximumBlock, 2);
    juce::AudioBuffer<double> silence (2, 200);
    silence.clear();
    path.process (silence);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (silence.getMagnitude (ch, 0, 200), 0.0);
}
