/*
 * Drives a stereo limiter with constant levels, silence and random noise and checks what comes
 * out, down to the bit in places. A first stage at 4:1 above -1 dBFS feeds a second at 1000:1
 * above the chosen threshold, and the reported gain reduction is the sum of the two stages'
 * meters. Most cases set the limiter's fields, prepare it, then push blocks through in place until
 * the envelopes settle. The last one runs two equally configured limiters side by side, one
 * through process and one through processStereo, and compares their samples and inner state after
 * each block.
 */
#include "common/NonFiniteBlock.h"
#include "engine/dsp/TwoStageLimiter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;

    // The absolute value lets the inverted right channel be read in decibels like the left one.
    double gainOf (double decibels) { return std::pow (10.0, decibels / 20.0); }
    double decibelsOf (double gain) { return 20.0 * std::log10 (std::abs (gain)); }
    // Unlike ==, this tells 0.0 from -0.0 and accepts a NaN that has the same bits on both sides.
    bool sameBits (double a, double b) { return std::memcmp (&a, &b, sizeof a) == 0; }

    TwoStageLimiter preparedLimiter (double threshold, double release = 10.0)
    {
        // The settings go in before prepare, so each test using this helper also relies on prepare
        // keeping them.
        TwoStageLimiter limiter;
        limiter.threshold = threshold;
        limiter.release = release;
        limiter.prepare ({ sampleRate, (juce::uint32) blockSize, 2 });
        return limiter;
    }

    // Runs a steady stereo level (opposite signs on the two channels) through a process
    // function for a while and returns the last block
    template <typename Process>
    juce::AudioBuffer<double> runSteady (double levelDb, double seconds, Process&& process)
    {
        // Processing replaces the samples in place, so the level is written afresh for each block;
        // otherwise the limiter would be fed its own output. The time must cover at least one
        // block (512 / 48000 s, about 10.7 ms), or the buffer comes back unfilled.
        juce::AudioBuffer<double> buffer (2, blockSize);

        // The cast drops a partial block: 1.0 s is 93.75 blocks, so 93 run, and 0.25 s gives 23.
        for (int b = 0; b < (int) (seconds * sampleRate / blockSize); ++b)
        {
            juce::FloatVectorOperations::fill (buffer.getWritePointer (0), gainOf (levelDb), blockSize);
            juce::FloatVectorOperations::fill (buffer.getWritePointer (1), -gainOf (levelDb), blockSize);
            juce::dsp::AudioBlock<double> block (buffer);
            process (juce::dsp::ProcessContextReplacing<double> (block));
        }

        return buffer;
    }
}

TEST (TwoStageLimiter, steadyLevels)
{
    struct Row { double inputDb, threshold; bool firstStageOnly; double expectedDb; };

    // For 6 dBFS the first stage leaves -1 + 7 / 4 = 0.75. A second threshold of -6 then sees 6.75
    // dB of excess and removes 0.999 of it. An input of -3 is under the first stage's -1, so only
    // the second stage can act on it.
    const Row rows[] {
        { 6.0, 0.0, true, 0.75 },                     // 4:1 above -1 dBFS
        { 6.0, 0.0, false, 0.75 - 0.999 * 0.75 },     // then 1000:1 above 0 dBFS
        { 6.0, -6.0, false, 0.75 - 0.999 * 6.75 },    // about -5.993 dBFS
        { -3.0, 0.0, false, -3.0 },
        { -3.0, -6.0, false, -3.0 - 0.999 * 3.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.inputDb << " dBFS, threshold " << row.threshold
                                         << (row.firstStageOnly ? ", first stage only" : ""));
        // A fresh limiter for each row keeps one row's envelope out of the next.
        auto limiter = preparedLimiter (row.threshold);

        const auto output = runSteady (row.inputDb, 1.0, [&] (const auto& context)
        {
            if (row.firstStageOnly)
                limiter.firstStage.process (context);
            else
                limiter.process (context);
        });

        // The last sample is read because the envelope has had the longest time to settle there.
        EXPECT_NEAR (decibelsOf (output.getSample (0, blockSize - 1)), row.expectedDb, 1.0e-4);
        EXPECT_NEAR (decibelsOf (output.getSample (1, blockSize - 1)), row.expectedDb, 1.0e-4);
    }
}

TEST (TwoStageLimiter, belowBothThresholdsThePassIsExact)
{
    auto limiter = preparedLimiter (0.0);
    const auto output = runSteady (-3.0, 0.2, [&] (const auto& context) { limiter.process (context); });

    // Exact equality, not a tolerance: a gain even slightly off 1 would fail here.
    EXPECT_EQ (output.getSample (0, 17), gainOf (-3.0));
    EXPECT_EQ (limiter.getGainReduction(), 0.0f);
}

// Each stage's meter jumps to the block's peak reduction and falls linearly over 0.5 s
TEST (TwoStageLimiter, gainReductionMetersRiseAtOnceAndFallOverHalfASecond)
{
    auto limiter = preparedLimiter (-6.0);
    runSteady (6.0, 1.0, [&] (const auto& context) { limiter.process (context); });

    // The first stage takes 7 dB of excess down to a quarter, so it removes 7 x 3 / 4 = 5.25 dB.
    EXPECT_NEAR (limiter.firstStage.gainReductionMeter.getCurrentValue(), 5.25, 1.0e-4);
    EXPECT_NEAR (limiter.secondStage.gainReductionMeter.getCurrentValue(), 0.999 * 6.75, 1.0e-4);
    EXPECT_NEAR (limiter.getGainReduction(), 5.25 + 0.999 * 6.75, 1.0e-4);

    // Silence: the second stage's envelope falls below its threshold within two blocks; from the
    // third, whose peak reduction is 0, its meter glides to 0 over floor (0.5 x 48000) samples. The first stage's slower release keeps
    // lowering its target for a quarter of a second before its glide starts.
    const auto& meter = limiter.secondStage.gainReductionMeter;
    // Read before the silence starts, because the meter is a reference and moves on with each
    // block.
    const auto before = meter.getCurrentValue();
    const auto runSilence = [&] (double seconds) { runSteady (-100.0, seconds, [&] (const auto& c) { limiter.process (c); }); };

    runSilence (0.25);
    // 0.25 s runs as 23 whole blocks. That leaves 20 blocks, or 10240 samples, of glide, so the
    // expected ratio is 1 - 10240 / 24000, about 0.573. The tolerance of 0.015 is less than the
    // 0.021 that one block contributes, so a glide starting a block early or late fails.
    const auto glideStart = 3 * blockSize, elapsed = 23 * blockSize;
    EXPECT_NEAR (meter.getCurrentValue() / before, 1.0 - (double) (elapsed - glideStart) / 24000.0, 0.015);

    // 28 more blocks make 51 in total, and 48 of them are 24576 samples of glide. That just
    // exceeds 24000, so the second meter must be exactly 0 while the first is still falling.
    runSilence (0.3);
    EXPECT_EQ (meter.getCurrentValue(), 0.0);
    EXPECT_GT (limiter.firstStage.gainReductionMeter.getCurrentValue(), 0.0);

    runSilence (0.6);
    EXPECT_EQ (limiter.getGainReduction(), 0.0f);

    // Setting the meters directly tests the sum by itself; 1.5 + 1.5 is exact in floating point,
    // so equality is fair.
    limiter.firstStage.gainReductionMeter.setCurrentAndTargetValue (1.5);
    limiter.secondStage.gainReductionMeter.setCurrentAndTargetValue (1.5);
    EXPECT_EQ (limiter.getGainReduction(), 3.0f);
}

TEST (TwoStageLimiter, settingsSurvivePrepareAndABypassedContextPasses)
{
    // The release differs from the helper's default of 10, and the second prepare changes both
    // rate and block size, so a setting reset along the way would show.
    auto limiter = preparedLimiter (-6.0, 5.0);
    limiter.prepare ({ 96000.0, 256, 2 });

    EXPECT_EQ (limiter.secondStage.threshold, -6.0);
    EXPECT_EQ (limiter.secondStage.release, 5.0);
    EXPECT_EQ (limiter.firstStage.threshold, -1.0);
    EXPECT_EQ (limiter.firstStage.ratio, 4.0);
    // Preparing leaves one envelope value per channel, each at zero.
    EXPECT_EQ (limiter.secondStage.detector.envelope, (std::vector<double> { 0.0, 0.0 }));

    const auto output = runSteady (6.0, 0.1, [&] (const auto& context)
    {
        // The context arrives as const, so the flag is set on a copy, which still refers to the
        // same samples.
        auto bypassed = context;
        bypassed.isBypassed = true;
        limiter.process (bypassed);
    });

    EXPECT_EQ (output.getSample (0, 3), gainOf (6.0));
    EXPECT_EQ (limiter.getGainReduction(), 0.0f);
}

// A block with more channels than were prepared leaves the extra ones alone instead of
// reading past the envelope state
TEST (TwoStageLimiter, channelsBeyondThePreparedOnesPass)
{
    TwoStageLimiter limiter;
    // Prepared for one channel, while runSteady sends two. The first must be limited and the
    // second must keep its exact input value.
    limiter.prepare ({ sampleRate, (juce::uint32) blockSize, 1 });

    const auto output = runSteady (6.0, 0.1, [&] (const auto& context) { limiter.process (context); });

    EXPECT_LT (decibelsOf (output.getSample (0, blockSize - 1)), 0.01);
    EXPECT_EQ (output.getSample (1, blockSize - 1), -gainOf (6.0));
}

// Both stages together on a stereo block against one stage after the other: samples, meters and
// the stages' last gains to the bit, at blocks of 1, 37 and 512 and levels from far below to far
// above the thresholds
TEST (TwoStageLimiter, stereoBlocksMatchTheStagesInSeries)
{
    // The fixed seed makes the noise, releases and levels repeat from run to run.
    juce::Random random (8);

    for (const auto threshold : { 0.0, -6.0, -18.0 })
        for (const auto size : { 1, 37, 512 })
        {
            auto plain = preparedLimiter (threshold, 3.0 + random.nextDouble() * 7.0);
            // Copies the settings from the other limiter, since the release was drawn at random
            // and a second draw would differ.
            auto fast = preparedLimiter (plain.threshold, plain.release);

            // Blocks of one sample get 2000 rounds, because 40 would give the envelopes only 40
            // samples to move in.
            for (int block = 0; block < (size == 1 ? 2000 : 40); ++block)
            {
                // Each block gets its own peak level between -30 and +10 dBFS.
                const auto scale = gainOf (random.nextDouble() * 40.0 - 30.0);
                juce::AudioBuffer<double> expected (2, size);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < size; ++i)
                        expected.setSample (ch, i, scale * (random.nextDouble() * 2.0 - 1.0));

                // Placed fourth so that both limiters already carry state, and the blocks after it
                // show whether they go on identically.
                if (block == 3)
                    addNonFiniteBlock (expected, 0, size, random);

                juce::AudioBuffer<double> actual;
                // A deep copy, as both paths overwrite their input.
                actual.makeCopyOf (expected);
                juce::dsp::AudioBlock<double> expectedBlock (expected);
                plain.process (juce::dsp::ProcessContextReplacing<double> (expectedBlock));
                fast.processStereo (actual);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < size; ++i)
                        ASSERT_TRUE (sameBits (actual.getSample (ch, i), expected.getSample (ch, i))) << threshold << ", blocks of " << size
                            << " at " << ch << ":" << i << ": " << actual.getSample (ch, i) << " against " << expected.getSample (ch, i);

                // Pointers to members pick the same stage out of both limiters. These comparisons
                // use ==, which fails on NaN, so the meters and last gains must also stay free of
                // NaN after the non-finite block.
                for (auto stage : { &TwoStageLimiter::firstStage, &TwoStageLimiter::secondStage })
                {
                    ASSERT_EQ ((fast.*stage).gainReductionMeter.getCurrentValue(), (plain.*stage).gainReductionMeter.getCurrentValue());
                    ASSERT_EQ ((fast.*stage).gainLimitActive, (plain.*stage).gainLimitActive);
                    ASSERT_EQ ((fast.*stage).lastGain, (plain.*stage).lastGain);
                }
            }
        }
}
