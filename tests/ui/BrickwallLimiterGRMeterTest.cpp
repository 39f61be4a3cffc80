// The limiter's gain-reduction bar and its printed value.

#include "MeterTestSupport.h"

#include "ui/meters/BrickwallLimiterGRMeter.h"

#include "BinaryData.h"

using namespace meter_test;

namespace
{
    struct LimiterFixture : ::testing::Test
    {
        Reading reduction { 0.0f };
        Counted<meters::BrickwallLimiterGRMeter> meter { reduction.source() };
    };
}

TEST_F (LimiterFixture, FollowsAScriptedSequence)
{
    struct Step
    {
        float reductionDb;
        int ticks;
        int frame;
        const char* text;
        int repaints;
    };

    // A repaint only where the bar or the number changes: none at rest
    const Step steps[] {
        { 0.0f, 3, 0, "0.0", 0 },
        { 6.0f, 1, 26, "2.8", 1 },     // 101 of 220 steps a tick
        { 6.0f, 1, 49, "5.5", 1 },
        { 6.0f, 1, 53, "6.0", 1 },     // reached on the third tick: round (98 x 0.5^0.9)
        { 6.0f, 10, 53, "6.0", 0 },
        { 14.3f, 3, 98, "14.3", 3 },   // the bar saturates at 12 dB, the number does not
        { 0.0f, 3, 0, "0.0", 3 },      // 0.001 dB, printed 0.0
        { -2.0f, 3, 0, "0.0", 0 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.reductionDb) + " dB for " + juce::String (step.ticks) + " ticks");
        reduction.value = step.reductionDb;
        meter.repaints = 0;
        tick (meter, step.ticks);

        EXPECT_EQ (meter.currentFrame(), step.frame);
        EXPECT_EQ (meter.valueText(), step.text);
        EXPECT_EQ (meter.repaints, step.repaints);
    }
}

TEST_F (LimiterFixture, PaintsTheBarStretchedOverTheComponentAndTheNumberOverIt)
{
    const auto frames = framesOf (BinaryData::ICON_21_LMTR_GR_png, BinaryData::ICON_21_LMTR_GR_pngSize, 99);
    reduction.value = 6.0f;
    tick (meter, 3);

    // twice the frame's size: the full-bounds rule stretches it
    meter.setSize (208, 68);
    const auto painted = paintOf (meter);
    const auto expected = expectedPaint (208, 68, { { frames[53], { 0.0f, 0.0f, 208.0f, 68.0f } } });
    ASSERT_FALSE (isBlank (expected));

    // the number sits in the middle: the outer quarters show the bar alone
    EXPECT_EQ (differingPixels (painted, expected, { 0, 0, 52, 68 }), 0);
    EXPECT_EQ (differingPixels (painted, expected, { 156, 0, 52, 68 }), 0);

    int limePixels = 0;
    for (int y = 0; y < 68; ++y)
        for (int x = 52; x < 156; ++x)
            if (painted.getPixelAt (x, y) == juce::Colour (0xff32cd32))
                ++limePixels;

    EXPECT_GT (limePixels, 20);
}

TEST_F (LimiterFixture, ANarrowComponentShortensTheNumberInsteadOfSpillingOver)
{
    reduction.value = 11.7f;
    tick (meter, 3);
    meter.setSize (14, 34);

    // painted straight onto a wider canvas, with nothing clipping the text to the component
    juce::Image canvas (juce::Image::ARGB, 60, 34, true);
    {
        juce::Graphics g (canvas);
        meter.paint (g);
    }

    for (int y = 0; y < 34; ++y)
        for (int x = 15; x < 60; ++x)
            ASSERT_EQ (canvas.getPixelAt (x, y).getAlpha(), 0) << x << ", " << y;

    meter.setSize (0, 0);
    paintOf (meter);
}
