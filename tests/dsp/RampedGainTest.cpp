/*
 * Checks a gain that moves from its previous value to a new target in a straight line across one
 * block. Blocks of ones are used throughout, apart from the silent and empty ones, so each output
 * sample is the applied gain itself. previousGain carries the end of one block's ramp into the
 * next, and the tests follow it through cleared blocks, empty blocks and targets set from a second
 * thread.
 */
#include "engine/dsp/RampedGain.h"

#include <gtest/gtest.h>

#include <thread>

namespace
{
    juce::AudioBuffer<double> ones (int numChannels, int numSamples)
    {
        juce::AudioBuffer<double> buffer (numChannels, numSamples);

        for (int channel = 0; channel < numChannels; ++channel)
            juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), 1.0, numSamples);

        return buffer;
    }
}

TEST (RampedGain, aChangeGlidesAcrossExactlyOneBlock)
{
    struct Case { int blockSize; std::vector<double> firstBlock; };
    // Sample i of n gets 1 - 0.5 x i / n, so for n = 4 the step is 0.125 and the last sample is
    // 0.625. The target itself arrives with the next block's first sample, and a block of one
    // sample stays at 1.0.
    const Case cases[] {
        { 4, { 1.0, 0.875, 0.75, 0.625 } },
        { 1, { 1.0 } },
        { 5, { 1.0, 0.9, 0.8, 0.7, 0.6 } },
    };

    for (const auto& c : cases)
    {
        RampedGain gain;
        gain.setGain (0.5f);

        auto first = ones (2, c.blockSize);
        gain.process (first);
        auto second = ones (2, c.blockSize);
        gain.process (second);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < c.blockSize; ++i)
            {
                EXPECT_DOUBLE_EQ (first.getSample (channel, i), c.firstBlock[(size_t) i]) << c.blockSize << " sample " << i;
                EXPECT_EQ (second.getSample (channel, i), 0.5) << c.blockSize << " sample " << i;
            }
    }
}

TEST (RampedGain, theScaleAppliesToBothEndsOfTheRamp)
{
    RampedGain gain;
    // The ramp runs from 2 x 1.0 to 2 x 0.5 in steps of 0.25; scaling only the target would start
    // it at 1.0.
    gain.scale = 2.0f;
    gain.setGain (0.5f);

    auto block = ones (1, 4);
    gain.process (block);

    const double expected[] { 2.0, 1.75, 1.5, 1.25 };

    for (int i = 0; i < 4; ++i)
        EXPECT_DOUBLE_EQ (block.getSample (0, i), expected[i]);
}

TEST (RampedGain, aClearedBlockStaysClearedWhileTheGainMovesOn)
{
    RampedGain gain;
    gain.setGain (0.25f);

    juce::AudioBuffer<double> silent (2, 8);
    silent.clear();
    gain.process (silent);

    EXPECT_TRUE (silent.hasBeenCleared());
    EXPECT_EQ (gain.previousGain.load(), 0.25);

    auto next = ones (2, 8);
    gain.process (next);

    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (next.getSample (1, i), 0.25);
}

TEST (RampedGain, anEmptyBlockLeavesTheGlideForTheNextBlock)
{
    RampedGain gain;
    gain.setGain (0.5f);

    juce::AudioBuffer<double> empty (2, 0);
    gain.process (empty);
    // With no samples to ramp over, the glide must stay pending, or the next block would jump
    // straight to 0.5.
    EXPECT_EQ (gain.previousGain.load(), 1.0);

    auto block = ones (1, 4);
    gain.process (block);
    EXPECT_EQ (block.getSample (0, 0), 1.0);
    EXPECT_EQ (block.getSample (0, 3), 0.625);
}

TEST (RampedGain, targetsSetFromAnotherThreadArriveWholeAtBlockBoundaries)
{
    RampedGain gain;
    std::atomic<bool> done { false };

    std::thread writer ([&]
    {
        for (int i = 0; ! done.load(); ++i)
            gain.setGain (i % 2 == 0 ? 0.5f : 0.25f);
    });

    for (int blockIndex = 0; blockIndex < 2000; ++blockIndex)
    {
        // The first output sample shows the ramp's start and previousGain its end. 1.0 is allowed
        // because blocks may run before the writer has set a gain.
        auto block = ones (2, 16);
        gain.process (block);

        // Each block ramps between two of the gains that were set, never a torn value
        for (const auto end : { block.getSample (0, 0), gain.previousGain.load() })
            EXPECT_TRUE (end == 1.0 || end == 0.5 || end == 0.25) << end;
    }

    // The flag must be set before join, since the writer loops until it sees it.
    done.store (true);
    writer.join();
}
