/*
 * Drives PluginProcessor::processClipper with steady blocks and checks how the clip meter travels
 * between levels, and that audio passes unchanged with the section off. Each test sets the meter
 * mode and threshold through the fixture, runs whole blocks, then compares the ramp with the
 * amount computed by clipAmountAt. Ramp and envelope state live in the processor, so the steps
 * within a test build on one another and cannot be reordered.
 */
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr double rmsGlideSeconds = 0.2, peakGlideSeconds = 0.5;

    // Rounds up to whole blocks: 0.2 s is 9600 samples or 18.75 blocks, so 19.
    int blocksIn (double seconds) { return (int) std::ceil (seconds * sampleRate / blockSize); }

    // A prepared processor whose clipper is fed a steady 0 dBFS level block by block. The
    // first stage takes 0.75 dB off (4:1 above -1 dBFS); the second stage takes 0.999 dB of each
    // dB above its threshold. The meter takes a block's amount as its target after advancing,
    // so a glide shows from the block after the change.
    struct ClipperStage : testing::Test
    {
        ClipperStage()
        {
            processor.prepareToPlay (sampleRate, blockSize);
            buffer.setSize (2, blockSize);
        }

        void set (const juce::String& id, float value)
        {
            processor.parameterChanged (id, value);
            processor.applyPendingSettings();
        }

        static double clipAmountAt (double threshold)
        {
            // At a threshold of -6 the second stage sees -0.75 dB, 5.25 dB over, giving 0.75 +
            // 0.999 * 5.25 = 5.99475.
            return 0.75 + 0.999 * juce::jmax (0.0, -0.75 - threshold);
        }

        double runBlocks (int numBlocks, double level = 1.0)
        {
            for (int b = 0; b < numBlocks; ++b)
            {
                // Opposite polarity makes the channels cancel in a sum, so the level has to be
                // detected from magnitudes.
                for (int ch = 0; ch < 2; ++ch)
                    juce::FloatVectorOperations::fill (buffer.getWritePointer (ch), ch == 0 ? level : -level, blockSize);

                processor.processClipper (buffer);
            }

            EXPECT_EQ (processor.getClipAmount(), (float) meter());
            return meter();
        }

        double meter() const { return processor.clipMeterRamp.getCurrentValue(); }

        PluginProcessor processor;
        juce::AudioBuffer<double> buffer;
    };
}

TEST_F (ClipperStage, rmsModeGlidesBothWaysInAFifthOfASecond)
{
    set (clipMeterModeID, 0.0f);
    set (ParamID::clipper, 0.0f);
    runBlocks (blocksIn (1.0));
    EXPECT_NEAR (meter(), clipAmountAt (0.0), 1.0e-4) << "the envelopes have settled";

    // A deeper threshold: the meter rises linearly and holds once there
    set (ParamID::clipper, -6.0f);
    const auto from = meter(), to = clipAmountAt (-6.0);
    const auto halfway = blocksIn (rmsGlideSeconds / 2);
    runBlocks (halfway);
    // The first block only sets the target, so 10 blocks advance 9 * 512 samples of the 9600 in
    // the glide: 0.48 of the way.
    EXPECT_NEAR ((meter() - from) / (to - from), (halfway - 1) * blockSize * 2.5 / 24000.0, 1.0e-6);

    runBlocks (blocksIn (rmsGlideSeconds) - halfway);
    // After 19 blocks the ramp has advanced 18, or 96 %, which leaves about 0.21 dB to go; the
    // next block completes it.
    EXPECT_LT (meter(), to - 0.01);
    runBlocks (1);
    EXPECT_NEAR (meter(), to, 1.0e-4);

    for (int b = 0; b < 20; ++b)
        EXPECT_NEAR (runBlocks (1), to, 1.0e-4);

    // ... and it falls the same way
    set (ParamID::clipper, 0.0f);
    runBlocks (halfway);
    EXPECT_GT (meter(), clipAmountAt (0.0) + 1.0);
    runBlocks (blocksIn (rmsGlideSeconds) - halfway + 1);
    EXPECT_NEAR (meter(), clipAmountAt (0.0), 1.0e-4);
}

TEST_F (ClipperStage, peakModeRisesAtOnceAndFallsOverHalfASecond)
{
    set (clipMeterModeID, 1.0f);
    set (ParamID::clipper, -2.0f);
    runBlocks (blocksIn (1.0));
    const auto lower = clipAmountAt (-2.0);
    EXPECT_NEAR (meter(), lower, 1.0e-4);

    set (ParamID::clipper, -8.0f);
    EXPECT_NEAR (runBlocks (1), clipAmountAt (-8.0), 1.0e-4);

    set (ParamID::clipper, -2.0f);
    const auto upper = meter();
    runBlocks (blocksIn (peakGlideSeconds / 2));
    // Here 24 blocks advance 23 * 512 of 24000 samples, about 0.491 of the fall.
    EXPECT_NEAR ((upper - meter()) / (upper - lower), (blocksIn (peakGlideSeconds / 2) - 1) * blockSize / 24000.0, 1.0e-6);

    runBlocks (blocksIn (peakGlideSeconds) - blocksIn (peakGlideSeconds / 2));
    EXPECT_GT (meter(), lower + 0.01);
    runBlocks (1);
    EXPECT_NEAR (meter(), lower, 1.0e-4);
}

TEST_F (ClipperStage, withTheSectionOffTheSignalPassesAndTheMeterFallsToZero)
{
    set (clipMeterModeID, 0.0f);
    set (ParamID::clipper, -6.0f);
    runBlocks (blocksIn (0.5));
    EXPECT_NEAR (meter(), clipAmountAt (-6.0), 1.0e-4);

    processor.clipperSectionOn.store (false);
    runBlocks (blocksIn (rmsGlideSeconds) + 1);

    EXPECT_EQ (meter(), 0.0);
    // runBlocks refills the buffer before each call, so these samples are the output of the last
    // block alone.
    EXPECT_EQ (buffer.getSample (0, 100), 1.0);
    EXPECT_EQ (buffer.getSample (1, 100), -1.0);
}

TEST_F (ClipperStage, silenceReadsZero)
{
    set (clipMeterModeID, 1.0f);
    set (ParamID::clipper, -20.0f);

    EXPECT_EQ (runBlocks (3, 0.0), 0.0);

    // clear() also sets the buffer's internal cleared flag, which the zero fill in runBlocks does
    // not, so both kinds of silence are covered.
    buffer.clear();
    processor.processClipper (buffer);
    EXPECT_EQ (meter(), 0.0);
    EXPECT_EQ (processor.getClipAmount(), 0.0f);
}
