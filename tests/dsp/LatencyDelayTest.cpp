#include "engine/dsp/LatencyDelay.h"

#include <gtest/gtest.h>

namespace
{
    constexpr int maximumBlock = 8;

    LatencyDelay makeDelay (int delay, int longestDelay = 64, int numChannels = 2)
    {
        LatencyDelay line;
        line.prepare ({ 48000.0, (juce::uint32) maximumBlock, (juce::uint32) numChannels }, longestDelay);
        line.setDelay (delay);
        return line;
    }

    // Feeds a running count (1, 2, 3, ... on the left, negated on the right) through the line in
    // blocks of the given sizes, cycling through them, and returns the left output
    struct Feeder
    {
        std::vector<double> run (LatencyDelay& line, int numSamples, std::vector<int> blockSizes = { maximumBlock })
        {
            std::vector<double> left;
            juce::AudioBuffer<double> buffer (2, maximumBlock);

            for (size_t next = 0; (int) left.size() < numSamples; ++next)
            {
                const auto n = juce::jmin (blockSizes[next % blockSizes.size()], numSamples - (int) left.size());
                buffer.setSize (2, n, false, false, true);

                for (int i = 0; i < n; ++i)
                {
                    ++count;
                    buffer.setSample (0, i, count);
                    buffer.setSample (1, i, -count);
                }

                line.process (buffer);

                for (int i = 0; i < n; ++i)
                {
                    EXPECT_EQ (buffer.getSample (1, i), -buffer.getSample (0, i));
                    left.push_back (buffer.getSample (0, i));
                }
            }

            return left;
        }

        double count = 0.0;
    };

    // The count delayed by the given number of samples, starting from the given count
    void expectDelayedCount (const std::vector<double>& output, int delay, double firstCount, int silentSamples)
    {
        for (size_t i = 0; i < output.size(); ++i)
        {
            const auto expected = (int) i < silentSamples ? 0.0 : firstCount + (double) i - delay;
            ASSERT_EQ (output[i], expected) << "sample " << i;
        }
    }
}

TEST (LatencyDelay, delaysByExactlyItsLengthAcrossBlocks)
{
    struct Case { int delay; std::vector<int> blockSizes; };
    const Case cases[] {
        { 20, { 8 } },
        { 20, { 1, 7, 3, 8 } },
        { 3, { 8 } },
        { 8, { 8, 5 } },
        { 64, { 8, 2 } },
    };

    for (const auto& c : cases)
    {
        auto line = makeDelay (c.delay);
        Feeder feeder;
        const auto output = feeder.run (line, 200, c.blockSizes);
        SCOPED_TRACE (c.delay);
        expectDelayedCount (output, c.delay, 1.0, c.delay);
    }
}

TEST (LatencyDelay, noDelayOrANegativeOneBypassesTheLine)
{
    for (const auto delay : { 0, -1, -40 })
    {
        auto line = makeDelay (delay);
        EXPECT_TRUE (line.bypassed);
        EXPECT_EQ (line.getDelay(), delay);

        Feeder feeder;
        expectDelayedCount (feeder.run (line, 40), 0, 1.0, 0);
    }
}

TEST (LatencyDelay, theSameLengthAgainKeepsTheLineAndANewOneRestartsFromSilence)
{
    auto line = makeDelay (20);
    const auto* storage = line.ring.getReadPointer (0);
    Feeder feeder;
    feeder.run (line, 100);

    // A re-sent latency: no dropout in the delayed signal
    line.setDelay (20);
    expectDelayedCount (feeder.run (line, 60), 20, 101.0, 0);

    // A new length: silence for the new delay, then the input that many samples late
    line.setDelay (30);
    expectDelayedCount (feeder.run (line, 80), 30, 161.0, 30);

    line.setDelay (5);
    expectDelayedCount (feeder.run (line, 40), 5, 241.0, 5);

    // Bypassing and coming back with the old length does not replay stale samples
    line.setDelay (0);
    feeder.run (line, 16);
    line.setDelay (5);
    expectDelayedCount (feeder.run (line, 40), 5, 297.0, 5);

    EXPECT_EQ (line.ring.getReadPointer (0), storage);
}

TEST (LatencyDelay, preparationRestartsWithoutDelayAndKeepsTheBypassFlag)
{
    auto line = makeDelay (20);
    Feeder feeder;
    feeder.run (line, 50);

    line.prepare ({ 48000.0, (juce::uint32) maximumBlock, 2 }, 64);
    EXPECT_EQ (line.getDelay(), 0);
    EXPECT_FALSE (line.bypassed);
    EXPECT_EQ (line.writeIndex, 0);

    line.setDelay (20);
    expectDelayedCount (feeder.run (line, 60), 20, 51.0, 20);
}

TEST (LatencyDelay, staysInsideItsRingWhateverItIsHanded)
{
    // A delay longer than prepared for is cut to what the ring holds
    auto line = makeDelay (500, 32);
    EXPECT_EQ (line.getDelay(), 32);
    Feeder feeder;
    expectDelayedCount (feeder.run (line, 100), 32, 1.0, 32);

    // Blocks longer than prepared and channels beyond those prepared
    auto mono = makeDelay (10, 16, 1);
    juce::AudioBuffer<double> buffer (2, 40);

    for (int i = 0; i < 40; ++i)
    {
        buffer.setSample (0, i, i + 1.0);
        buffer.setSample (1, i, i + 1.0);
    }

    mono.process (buffer);

    for (int i = 0; i < 40; ++i)
    {
        EXPECT_EQ (buffer.getSample (0, i), i < 10 ? 0.0 : i + 1.0 - 10.0) << i;
        EXPECT_EQ (buffer.getSample (1, i), i + 1.0) << i;
    }

    // An unprepared line does nothing
    LatencyDelay unprepared;
    unprepared.setDelay (20);
    buffer.setSample (0, 0, 7.0);
    unprepared.process (buffer);
    EXPECT_EQ (buffer.getSample (0, 0), 7.0);
}
