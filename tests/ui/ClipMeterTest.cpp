// The clip bar: follows a reading in three ticks, holds it while audio runs, falls once the
// reading has stood still for more than ten ticks and no new block arrived.

#include "MeterTestSupport.h"

#include "ui/meters/ClipMeter.h"

#include "BinaryData.h"

using namespace meter_test;

namespace
{
    struct ClipFixture : ::testing::Test
    {
        ClipFixture() { meter.setTheme (0); }

        Reading clip { 0.0f };
        BlockCounter blocks;
        Counted<meters::ClipMeter> meter { clip.source(), blocks.source() };
    };

    constexpr bool running = true, stopped = false;
}

TEST_F (ClipFixture, FollowsAScriptedSequence)
{
    struct Step
    {
        float clipDb;
        bool audioRuns;
        int ticks;
        int frame, repaints;
    };

    const Step steps[] {
        { 0.0f, running, 20, 0, 0 },      // nothing clipped: resting, no repaint
        { 6.0f, running, 2, 64, 2 },      // 6 dB is reached on the third tick
        { 6.0f, running, 1, 69, 1 },
        { 6.0f, running, 100, 69, 100 },  // held as long as blocks keep coming
        // the reading has stood still long enough: the first tick without a block starts the fall
        { 6.0f, stopped, 1, 39, 1 },
        { 6.0f, stopped, 2, 0, 2 },
        { 6.0f, stopped, 30, 0, 0 },      // resting again; the hold running out again changes nothing
        // playback stops while the reading still changes: the bar holds the last reading, then
        // falls on the eleventh tick without a change
        { 3.0f, running, 1, 18, 1 },
        { 4.0f, running, 1, 32, 1 },
        { 3.0f, running, 1, 34, 1 },
        { 4.0f, stopped, 11, 48, 11 },
        { 4.0f, stopped, 1, 27, 1 },
        { 4.0f, stopped, 2, 0, 2 },
        { 14.0f, running, 3, 99, 3 },     // 9 dB and more light the whole bar
        { -3.0f, running, 3, 0, 3 },      // negative readings show as 0.001 dB
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.clipDb) + " dB, audio " + (step.audioRuns ? "running" : "stopped") + ", "
                      + juce::String (step.ticks) + " ticks");
        clip.value = step.clipDb;
        blocks.running = step.audioRuns;
        meter.repaints = 0;
        tick (meter, step.ticks);

        EXPECT_EQ (meter.currentFrame(), step.frame);
        EXPECT_EQ (meter.repaints, step.repaints);
        EXPECT_EQ (meter.clipValue, juce::jmax (0.001f, step.clipDb));
    }
}

TEST_F (ClipFixture, AReadingThatChangesOnEveryTickNeverStartsAFall)
{
    tick (meter, 20);

    for (int i = 0; i < 300; ++i)
    {
        clip.value = i % 2 == 0 ? 3.0f : 3.5f;
        tick (meter, 1);

        if (i >= 3)
        {
            ASSERT_GE (meter.currentFrame(), 33) << "tick " << i;  // the frame of 3 dB
        }
    }
}

TEST_F (ClipFixture, TheDarkAndGreyThemesShareTheirFramesAndTheBrightThemeHasItsOwn)
{
    meter.setSize (157, 12);
    clip.value = 6.0f;
    blocks.running = true;
    tick (meter, 3);

    // 35 / 319 x 157 high, centred on 12
    const auto height = 35.0f / 319.0f * 157.0f;
    const juce::Rectangle<float> destination { 0.0f, 6.0f - height / 2.0f, 157.0f, height };
    const auto dark = framesOf (BinaryData::Q27_LED_CLIP_dark_png, BinaryData::Q27_LED_CLIP_dark_pngSize, 100);
    const auto bright = framesOf (BinaryData::Q27_LED_CLIP_bright_png, BinaryData::Q27_LED_CLIP_bright_pngSize, 100);

    struct Case
    {
        int theme;
        const juce::Array<juce::Image>& frames;
    };

    for (auto& c : { Case { 0, dark }, Case { 1, bright }, Case { 2, dark } })
    {
        SCOPED_TRACE ("theme " + juce::String (c.theme));
        meter.repaints = 0;
        meter.setTheme (c.theme);
        EXPECT_EQ (meter.repaints, 1);  // a new look shows at once, also at rest
        expectPaintsAs (meter, expectedPaint (157, 12, { { c.frames[69], destination } }));
    }

    EXPECT_GT (differingPixels (paintOf (meter), expectedPaint (157, 12, { { bright[69], destination } })), 0);
}

TEST (ClipMeter, DrawsNothingBeforeItsFirstThemeOrWithAnUnknownTheme)
{
    Reading clip { 9.0f };
    BlockCounter blocks;
    meters::ClipMeter meter { clip.source(), blocks.source() };
    meter.setSize (157, 12);
    tick (meter, 3);
    EXPECT_EQ (meter.currentFrame(), 99);
    EXPECT_TRUE (isBlank (paintOf (meter)));

    meter.setTheme (1);
    EXPECT_FALSE (isBlank (paintOf (meter)));

    meter.setTheme (3);
    EXPECT_TRUE (isBlank (paintOf (meter)));
}
