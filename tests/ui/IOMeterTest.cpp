// The level meter: rises at once, falls to the floor over 220 steps, rests without repainting.

#include "MeterTestSupport.h"

#include "ui/meters/IOMeter.h"

#include "BinaryData.h"

using namespace meter_test;

namespace
{
    struct LevelMeterFixture : ::testing::Test
    {
        Reading rms { -100.0f }, peak { -100.0f };
        Counted<meters::IOMeter> meter { rms.source(), peak.source() };
    };

    constexpr float fallStep = 60.0f / 220.0f;
}

TEST_F (LevelMeterFixture, FollowsAScriptedSequence)
{
    struct Step
    {
        float rmsDb, peakDb;
        int ticks;
        bool resetPeakFirst;
        float shownRmsDb;
        int levelFrame, peakFrame, repaints;
    };

    const Step steps[] {
        { -100.0f, -100.0f, 5, false, -60.0f, 0, 0, 0 },     // a silent channel never repaints
        { -60.0f, -60.0f, 5, false, -60.0f, 0, 0, 0 },       // nor does one exactly at the floor
        { 0.0f, 0.0f, 1, false, 0.0f, 64, 32, 1 },           // a rise jumps to the top frames
        { 0.0f, 0.0f, 10, false, 0.0f, 64, 32, 10 },
        { -100.0f, -100.0f, 1, false, -fallStep, 63, 31, 1 },
        // one step a tick while the marker falls (two a tick), so after 110 ticks the column is half way
        { -100.0f, -100.0f, 109, false, -110 * fallStep, 14, 0, 109 },
        // the marker rests on the floor from here: two steps a tick
        { -100.0f, -100.0f, 1, false, -112 * fallStep, 13, 0, 1 },
        { -100.0f, -100.0f, 54, false, -60.0f, 0, 0, 54 },
        { -100.0f, -100.0f, 20, false, -60.0f, 0, 0, 0 },   // at rest: no repaint
        { -12.0f, -6.0f, 1, false, -12.0f, 39, 26, 1 },
        // a fall from -12 dB has its own step, 48/220 dB; the held peak keeps it at one step a tick
        { -100.0f, -6.0f, 50, false, -12.0f - 50 * 48.0f / 220.0f, 22, 26, 50 },
        // a lower live value above the floor leaves the running fall as it is...
        { -40.0f, -6.0f, 10, false, -12.0f - 60 * 48.0f / 220.0f, 19, 26, 10 },
        // ...until the fall passes it: then the display stops at the live value
        { -40.0f, -6.0f, 100, false, -40.0f, 6, 26, 100 },
        // the reset drops the marker at once and repaints; the next tick shows the held peak again
        { -40.0f, -6.0f, 0, true, -40.0f, 6, 0, 1 },
        { -40.0f, -6.0f, 1, false, -40.0f, 6, 26, 1 },
    };

    for (auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.rmsDb) + " / " + juce::String (step.peakDb) + " dB for " + juce::String (step.ticks)
                      + " ticks, shown " + juce::String (step.shownRmsDb));
        rms.value = step.rmsDb;
        peak.value = step.peakDb;
        meter.repaints = 0;

        if (step.resetPeakFirst)
            meter.resetPeak();

        tick (meter, step.ticks);

        EXPECT_NEAR (meter.rmsLevel.getCurrentValue(), step.shownRmsDb, 0.001f);
        EXPECT_EQ (meter.levelFrame(), step.levelFrame);
        EXPECT_EQ (meter.peakFrame(), step.peakFrame);
        EXPECT_EQ (meter.repaints, step.repaints);
    }
}

TEST_F (LevelMeterFixture, ALevelAboveFullScaleIsHeldAsReadAndShownAtTheTop)
{
    rms.value = 6.0f;
    peak.value = 9.0f;
    tick (meter, 1);
    EXPECT_EQ (meter.rmsLevel.getCurrentValue(), 6.0f);
    EXPECT_EQ (meter.peakLevel.getCurrentValue(), 9.0f);
    EXPECT_EQ (meter.levelFrame(), 64);
    EXPECT_EQ (meter.peakFrame(), 32);

    // the fall starts from the held value, so the column stays full until it passes 0 dB
    rms.value = -100.0f;
    tick (meter, 19);
    EXPECT_GT (meter.rmsLevel.getCurrentValue(), 0.0f);
    EXPECT_EQ (meter.levelFrame(), 64);
}

TEST_F (LevelMeterFixture, ResettingAMarkerAlreadyOnTheFloorAsksForNoRepaint)
{
    meter.resetPeak();
    EXPECT_EQ (meter.repaints, 0);
    EXPECT_EQ (meter.peakLevel.getCurrentValue(), -60.0f);
    EXPECT_FALSE (meter.peakLevel.isSmoothing());
}

TEST_F (LevelMeterFixture, PaintsTheColumnAndTheMarkerIntoTheWidthFitRectangle)
{
    // the panel's size for a level column at the design size
    meter.setSize (17, 227);
    const auto level = framesOf (BinaryData::Q27_LED_IO_METER_png, BinaryData::Q27_LED_IO_METER_pngSize, 65);
    juce::Array<juce::Image> markers;
    cutFilmstripFrames (juce::ImageCache::getFromMemory (BinaryData::Q27_LED_IO_PEAK_png, BinaryData::Q27_LED_IO_PEAK_pngSize),
                        33, 464, markers);
    // 464 / 34 x 17 = 232 pixels high, centred on 227
    const juce::Rectangle<float> destination { 0.0f, -2.5f, 17.0f, 232.0f };

    struct Case
    {
        float rmsDb, peakDb;
        int levelFrame, peakFrame;
    };

    for (auto c : { Case { -100.0f, -100.0f, 0, 0 }, Case { -12.0f, -6.0f, 39, 26 }, Case { 0.0f, 0.0f, 64, 32 } })
    {
        rms.value = c.rmsDb;
        peak.value = c.peakDb;
        tick (meter, 1);
        SCOPED_TRACE (juce::String (c.rmsDb) + " dB");
        expectPaintsAs (meter, expectedPaint (17, 227, { { level[c.levelFrame], destination }, { markers[c.peakFrame], destination } }));
    }
}

TEST (LevelMeter, AFallFromAnAbsurdLevelEndsOnTheEmptyColumn)
{
    // The column and the marker fall in steps of different parity depending on when each began;
    // whichever lands last, the frame painted before the meter rests must be the empty one.
    for (int peakLead = 0; peakLead < 3; ++peakLead)
    {
        SCOPED_TRACE ("the peak falls " + juce::String (peakLead) + " ticks before the level");
        Reading rms { std::numeric_limits<float>::max() }, peak { std::numeric_limits<float>::max() };
        Counted<meters::IOMeter> meter { rms.source(), peak.source() };
        tick (meter, 2);

        peak.value = -100.0f;
        tick (meter, peakLead);
        rms.value = -100.0f;

        int paintedLevelFrame = meter.levelFrame(), paintedPeakFrame = meter.peakFrame();

        for (int i = 0; i < 400; ++i)
        {
            const auto before = meter.repaints;
            tick (meter, 1);

            if (meter.repaints != before)
            {
                paintedLevelFrame = meter.levelFrame();
                paintedPeakFrame = meter.peakFrame();
            }
        }

        EXPECT_EQ (meter.levelFrame(), 0);
        EXPECT_EQ (paintedLevelFrame, 0);
        EXPECT_EQ (paintedPeakFrame, 0);
    }
}
