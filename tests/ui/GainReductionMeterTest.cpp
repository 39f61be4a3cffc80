// The gain-reduction needle: glides to each reading in five ticks, sinks to rest when bypassed.

#include "MeterTestSupport.h"

#include "ui/meters/GainReductionMeter.h"

#include "BinaryData.h"

using namespace meter_test;

namespace
{
    struct NeedleFixture : ::testing::Test
    {
        Reading reduction { 0.0f };
        Counted<meters::GainReductionMeter> meter { reduction.source() };
    };
}

TEST_F (NeedleFixture, FollowsAScriptedSequence)
{
    struct Step
    {
        float reductionDb;
        int bypassed, ticks;
        float shownDb;
        int frame, repaints;
    };

    // a ramp of 440 steps taken 101 a tick
    const auto part = [] (float from, float to, int ticks) { return from + (to - from) * (float) (101 * ticks) / 440.0f; };

    const Step steps[] {
        { 0.0f, 0, 1, part (0.0f, 0.001f, 1), 0, 0 },   // readings below 0.001 are raised to it
        { 0.001f, 0, 10, 0.001f, 0, 0 },                 // resting below 0.005 dB: no repaint
        // the step to 10 dB: the first tick starts from rest and does not repaint
        { 10.0f, 0, 1, part (0.001f, 10.0f, 1), 18, 0 },
        { 10.0f, 0, 3, part (0.001f, 10.0f, 4), 74, 3 },
        { 10.0f, 0, 1, 10.0f, 81, 1 },                    // reached on the fifth tick
        { 10.0f, 0, 20, 10.0f, 81, 20 },                  // a constant reading holds the needle
        // bypassed with a constant reading: down to 0 within five ticks, then no more repaints
        { 10.0f, 1, 5, 0.0f, 0, 5 },
        { 10.0f, 1, 10, 0.0f, 0, 0 },
        // a changed reading is followed even while bypassed, until it stops changing
        { 4.0f, 1, 1, part (0.0f, 4.0f, 1), 7, 0 },
        { 4.0f, 1, 5, 0.0f, 0, 5 },
        { 25.0f, 0, 5, 25.0f, 179, 4 },                   // full deflection beyond 21.8 dB
        { 21.8f, 0, 5, 21.8f, 179, 5 },
        { -5.0f, 0, 5, 0.001f, 0, 5 },                    // negative readings show as 0.001 dB
        { -5.0f, 0, 5, 0.001f, 0, 0 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.reductionDb) + " dB, bypassed " + juce::String (step.bypassed) + ", "
                      + juce::String (step.ticks) + " ticks");
        reduction.value = step.reductionDb;
        meter.bypassed = step.bypassed;
        meter.repaints = 0;
        tick (meter, step.ticks);

        EXPECT_NEAR (meter.needleLevel.getCurrentValue(), step.shownDb, 0.0001f);
        EXPECT_EQ (meter.currentFrame(), step.frame);
        EXPECT_EQ (meter.repaints, step.repaints);
    }
}

TEST_F (NeedleFixture, ChangingTheNeedleKeepsItsPositionAndRepaints)
{
    meter.setSize (130, 59);
    reduction.value = 10.0f;
    tick (meter, 5);
    meter.repaints = 0;

    const auto white = framesOf (BinaryData::Q27_VU_NEEDLE_white_png, BinaryData::Q27_VU_NEEDLE_white_pngSize, 180);
    const auto black = framesOf (BinaryData::Q27_VU_NEEDLE_black_png, BinaryData::Q27_VU_NEEDLE_black_pngSize, 180);
    // 118 / 260 x 130 = 59: the needle frame fills the component
    const juce::Rectangle<float> destination { 0.0f, 0.0f, 130.0f, 59.0f };

    expectPaintsAs (meter, expectedPaint (130, 59, { { black[81], destination } }));

    meter.loadNeedleFrames (false);
    EXPECT_EQ (meter.repaints, 1);
    EXPECT_EQ (meter.needleLevel.getCurrentValue(), 10.0f);
    EXPECT_EQ (meter.currentFrame(), 81);
    expectPaintsAs (meter, expectedPaint (130, 59, { { white[81], destination } }));

    meter.loadNeedleFrames (true);
    expectPaintsAs (meter, expectedPaint (130, 59, { { black[81], destination } }));
}

TEST_F (NeedleFixture, PaintsIntoTheWidthFitRectangleOfAnyShape)
{
    const auto black = framesOf (BinaryData::Q27_VU_NEEDLE_black_png, BinaryData::Q27_VU_NEEDLE_black_pngSize, 180);
    reduction.value = 21.8f;
    tick (meter, 5);

    // a taller component centres the 260 x 118 frame vertically: 118 / 260 x 260 = 118 high on 200
    meter.setSize (260, 200);
    expectPaintsAs (meter, expectedPaint (260, 200, { { black[179], { 0.0f, 41.0f, 260.0f, 118.0f } } }));
}
