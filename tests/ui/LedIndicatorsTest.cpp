// The limit lamp, the rings around the threshold and O2 knobs, and the EQ lamps.

#include "MeterTestSupport.h"

#include "ui/meters/CircleLEDComponent.h"
#include "ui/meters/EQLEDComponent.h"
#include "ui/meters/GRLimitLEDComponent.h"

#include "BinaryData.h"

using namespace meter_test;

// One lamp goes through the whole table, so each row starts from the brightness the row before it
// left. A raised flag takes effect in one tick, while a lowered one costs 101/440 of full
// brightness per tick: after four ticks 1 - 404/440 is about 0.08, and a fifth step would go below
// zero, so the lamp stops at 0.
TEST (LimitLamp, LightsAtOnceAndFadesOutOverFiveTicks)
{
    Reading limit { 0.0f };
    Counted<GRLimitLEDComponent> lamp { limit.source() };

    struct Step
    {
        float flag;
        int ticks;
        float brightness;
        // Requests made during this row alone, since the loop clears the counter before it ticks.
        int repaints;
    };

    const Step steps[] {
        { 0.0f, 3, 0.0f, 0 },                       // dark and at rest: nothing to repaint
        { 1.0f, 1, 1.0f, 1 },                       // full at the next paint
        { 0.0f, 1, 1.0f - 101.0f / 440.0f, 1 },
        { 0.0f, 3, 1.0f - 404.0f / 440.0f, 3 },
        { 0.0f, 1, 0.0f, 1 },                       // faded out on the fifth tick
        { 0.5f, 1, 0.5f, 1 },                       // a partial flag gives a partial light
        { 1.0f, 1, 1.0f, 1 },
        { 1.0f, 4, 1.0f, 0 },                       // lit and at rest
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.flag) + " for " + juce::String (step.ticks) + " ticks");
        // The lamp polls this value, so a change shows at the next timerCallback, which tick()
        // calls directly without a running timer.
        limit.value = step.flag;
        lamp.repaints = 0;
        tick (lamp, step.ticks);
        EXPECT_NEAR (lamp.brightness(), step.brightness, 1.0e-5f);
        EXPECT_EQ (lamp.repaints, step.repaints);
    }
}

TEST (LimitLamp, PaintsTheLitFrameOverTheDarkOneAtItsBrightnessPerTheme)
{
    Reading limit { 1.0f };
    Counted<GRLimitLEDComponent> lamp { limit.source() };
    // A square frame 43 wide leaves (60 - 43) / 2 = 8.5 above and below it, so the centring is
    // checked on a half pixel.
    lamp.setSize (43, 60);
    tick (lamp, 1);
    limit.value = 0.0f;
    tick (lamp, 2);
    // One tick lights the lamp and two fade it: 1 - 2 x 101/440 is about 0.54. A partly lit lamp
    // shows that the lit frame is blended over the dark one and not swapped for it.
    const auto brightness = 1.0f - 202.0f / 440.0f;
    ASSERT_NEAR (lamp.brightness(), brightness, 1.0e-5f);

    // Indexed by theme number, so the order dark, bright, grey has to match what setTheme selects
    // for 0, 1 and 2.
    const std::pair<const char*, int> strips[] { { BinaryData::Q27_LED_GR_LIM_dark_png, BinaryData::Q27_LED_GR_LIM_dark_pngSize },
                                                 { BinaryData::Q27_LED_GR_LIM_brght_png, BinaryData::Q27_LED_GR_LIM_brght_pngSize },
                                                 { BinaryData::Q27_LED_GR_LIM_grey_png, BinaryData::Q27_LED_GR_LIM_grey_pngSize } };
    // square frames fill the width and are centred on the height
    const juce::Rectangle<float> destination { 0.0f, 8.5f, 43.0f, 43.0f };

    // No tick runs in this loop, so the brightness stays as asserted above and the theme change
    // alone has to cause the one repaint.
    for (int theme = 0; theme < 3; ++theme)
    {
        SCOPED_TRACE ("theme " + juce::String (theme));
        lamp.repaints = 0;
        lamp.setTheme (theme);
        EXPECT_EQ (lamp.repaints, 1);

        const auto frames = framesOf (strips[theme].first, strips[theme].second, 2);
        expectPaintsAs (lamp, expectedPaint (43, 60, { { frames[0], destination }, { frames[1], destination, brightness } }));
    }

    // No strip belongs to theme 7. The lamp is still partly lit here, so the blank picture comes
    // from the theme and not from a finished fade.
    lamp.setTheme (7);
    EXPECT_TRUE (isBlank (paintOf (lamp)));
}

TEST (Rings, ShowTheKnobPositionAndRepaintOnlyWhenItMoves)
{
    Reading threshold { 0.0f }, o2 { 0.0f };
    // The second argument is the ring type: 1 draws from the red strips, 0 from the blue ones.
    Counted<CircleLEDComponent> red { threshold.source(), 1 };
    Counted<CircleLEDComponent> blue { o2.source(), 0 };

    // before their first tick: the red ring starts dark, the blue one dark too
    EXPECT_EQ (red.currentFrame(), 159);
    EXPECT_EQ (blue.currentFrame(), 0);

    struct Step
    {
        float position;
        int ticks;
        int redFrame, blueFrame, repaints;
    };

    // Rows build on one another. In the first one the blue ring is at frame 0 before and after,
    // yet a repaint is expected, so the first tick must not depend on a changed frame. At 0.5 the
    // curves part: 159 x 0.4698 = 74.7 gives 75, and 159 x 0.5035 = 80.05 gives 80. 1.7 clamps to
    // 1, where the rings already stand, so nothing repaints; -0.3 clamps to 0 and repaints once in
    // two ticks.
    const Step steps[] {
        { 0.0f, 1, 0, 0, 1 },       // the first tick always repaints
        { 0.0f, 20, 0, 0, 0 },      // a knob that stays put costs nothing
        { 0.5f, 1, 75, 80, 1 },     // round (159 x 0.5^1.09), round (159 x 0.5^0.99)
        { 0.5f, 5, 75, 80, 0 },
        { 1.0f, 1, 159, 159, 1 },   // the red ring is dark at the maximum, the blue one full
        { 1.0f, 3, 159, 159, 0 },
        { 1.7f, 2, 159, 159, 0 },   // positions outside 0 .. 1 are clamped
        { -0.3f, 2, 0, 0, 1 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE ("position " + juce::String (step.position) + " for " + juce::String (step.ticks) + " ticks");
        threshold.value = o2.value = step.position;
        red.repaints = blue.repaints = 0;
        tick (red, step.ticks);
        tick (blue, step.ticks);

        EXPECT_EQ (red.currentFrame(), step.redFrame);
        EXPECT_EQ (blue.currentFrame(), step.blueFrame);
        EXPECT_EQ (red.repaints, step.repaints);
        EXPECT_EQ (blue.repaints, step.repaints);
    }
}

TEST (Rings, PaintTheirFrameIntoTheWidthFitRectangleAndRepaintOnATheme)
{
    Reading position { 0.5f };
    Counted<CircleLEDComponent> red { position.source(), 1 };
    Counted<CircleLEDComponent> blue { position.source(), 0 };
    // The frame fills the width of 100 and keeps the ratio 176 : 205, about 85.9 high. Centred on
    // 45, half the ring's height, its top lies near 2.1.
    const auto height = 176.0f / 205.0f * 100.0f;
    const juce::Rectangle<float> destination { 0.0f, 45.0f - height / 2.0f, 100.0f, height };

    for (auto* ring : { &red, &blue })
        ring->setSize (100, 90);

    // before the first tick
    expectPaintsAs (red, expectedPaint (100, 90, { { framesOf (BinaryData::Q27_LED_CIRC_bright_RED_png, BinaryData::Q27_LED_CIRC_bright_RED_pngSize, 160)[159], destination } }));
    // The reading is already 0.5, but without a tick it has not been polled, so the starting
    // frames 159 and 0 show. They come from the bright strips, the theme a ring has before
    // setTheme.
    expectPaintsAs (blue, expectedPaint (100, 90, { { framesOf (BinaryData::Q27_LED_CIRC_bright_BLU_png, BinaryData::Q27_LED_CIRC_bright_BLU_pngSize, 160)[0], destination } }));

    tick (red, 1);
    tick (blue, 1);

    // at rest, a theme change still repaints
    red.repaints = blue.repaints = 0;
    // The reading has not moved, so the frames stay at 75 and 80 and just the strip changes, to
    // dark for theme 0 and grey for theme 2.
    red.setTheme (0);
    blue.setTheme (2);
    EXPECT_EQ (red.repaints, 1);
    EXPECT_EQ (blue.repaints, 1);
    expectPaintsAs (red, expectedPaint (100, 90, { { framesOf (BinaryData::Q27_LED_CIRC_dark_RED_png, BinaryData::Q27_LED_CIRC_dark_RED_pngSize, 160)[75], destination } }));
    expectPaintsAs (blue, expectedPaint (100, 90, { { framesOf (BinaryData::Q27_LED_CIRC_grey_BLU_png, BinaryData::Q27_LED_CIRC_grey_BLU_pngSize, 160)[80], destination } }));

    red.setTheme (-1);
    EXPECT_TRUE (isBlank (paintOf (red)));
}

TEST (Rings, AnUnknownRingTypeNeitherPollsNorDraws)
{
    int polls = 0;
    // The source counts its own calls, which shows whether a tick reads it at all. With type 2
    // even the repaint of the first tick must be left out.
    Counted<CircleLEDComponent> ring { [&polls] { ++polls; return 0.5f; }, 2 };
    ring.setSize (100, 90);
    tick (ring, 3);
    EXPECT_EQ (polls, 0);
    EXPECT_EQ (ring.repaints, 0);
    EXPECT_TRUE (isBlank (paintOf (ring)));
}

TEST (EqLamps, RepaintWhenTheirStateThemeOrColourChangesAndOnlyThen)
{
    Counted<EQLEDComponent> lamp;
    lamp.setSize (39, 39);
    const juce::Rectangle<float> destination { 0.0f, 0.0f, 39.0f, 39.0f };

    struct Step
    {
        int theme, colour, state;
        int repaints;
        const char* data;
        int size;
        int frame;
    };

    // State 0 shows frame 1, the lit one, and state 1 shows frame 0. The first row repeats the
    // constructed values and so expects no repaint; the sixth changes theme and state in one call
    // and expects one repaint, not two.
    const Step steps[] {
        { 0, 0, 0, 0, BinaryData::Q27_LED_EQ_dark_GRN_png, BinaryData::Q27_LED_EQ_dark_GRN_pngSize, 1 },     // as constructed: lit
        { 0, 0, 1, 1, BinaryData::Q27_LED_EQ_dark_GRN_png, BinaryData::Q27_LED_EQ_dark_GRN_pngSize, 0 },
        { 0, 0, 1, 0, BinaryData::Q27_LED_EQ_dark_GRN_png, BinaryData::Q27_LED_EQ_dark_GRN_pngSize, 0 },     // the same call again
        { 1, 0, 1, 1, BinaryData::Q27_LED_EQ_bright_GRN_png, BinaryData::Q27_LED_EQ_bright_GRN_pngSize, 0 }, // new theme, same state
        { 1, 1, 1, 1, BinaryData::Q27_LED_EQ_bright_YLW_png, BinaryData::Q27_LED_EQ_bright_YLW_pngSize, 0 }, // new colour, same state
        { 2, 1, 0, 1, BinaryData::Q27_LED_EQ_grey_YLW_png, BinaryData::Q27_LED_EQ_grey_YLW_pngSize, 1 },
        { 2, 1, 0, 0, BinaryData::Q27_LED_EQ_grey_YLW_png, BinaryData::Q27_LED_EQ_grey_YLW_pngSize, 1 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.theme) + ", " + juce::String (step.colour) + ", " + juce::String (step.state));
        lamp.repaints = 0;

        // Just the first of these calls can bring a change, so a lamp that repainted on equal
        // arguments would count about 33 instead of 0 or 1.
        for (int call = 0; call < 33; ++call)   // a second's worth of the panel's calls
            lamp.setState (step.theme, step.colour, step.state);

        EXPECT_EQ (lamp.repaints, step.repaints);
        EXPECT_EQ (lamp.currentFrame(), step.frame);
        expectPaintsAs (lamp, expectedPaint (39, 39, { { framesOf (step.data, step.size, 2)[step.frame], destination } }));
    }
}

TEST (EqLamps, DrawNothingForAnUnknownStateThemeOrColour)
{
    EQLEDComponent lamp;
    lamp.setSize (39, 39);
    // Without this check a lamp that paints nothing at all would pass the loop below.
    ASSERT_FALSE (isBlank (paintOf (lamp)));

    // Each tuple has one value out of range among valid ones: states 2 and -1, themes 3 and -1,
    // colour 2.
    for (auto [theme, colour, state] : { std::tuple { 0, 0, 2 }, std::tuple { 0, 0, -1 }, std::tuple { 3, 0, 0 },
                                         std::tuple { -1, 1, 1 }, std::tuple { 1, 2, 0 } })
    {
        lamp.setState (theme, colour, state);
        EXPECT_TRUE (isBlank (paintOf (lamp))) << theme << ", " << colour << ", " << state;
    }

    // An unknown value must not stick: the next valid call has to bring the picture back.
    lamp.setState (1, 1, 1);
    EXPECT_FALSE (isBlank (paintOf (lamp)));
}
