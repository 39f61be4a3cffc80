// What the panel does on its own clicks and timers: display settings written to the state, one
// host refresh per tick, the view animations, the sample-rate follow-up and the marker hand-over.

#include "EditorFixture.h"

namespace
{
    void click (juce::Button& button)
    {
        // The synchronous notification runs the button's listeners before this returns, so tests
        // can check the outcome on the next line.
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }

    // triggerClick is delivered by the message loop
    void deliverMessages()
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);
    }
}

using PanelEvents = EditorTest;

TEST (PanelRounding, roundsReadoutsToHalfSteps)
{
    // This is not rounding to the nearest half: -12.7 lies closer to -12.5 but must give -13, and
    // 3.66 must give 4, while 3.4 gives 3.5 and 3.2 gives 3.
    const std::pair<float, float> cases[] { { -12.2f, -12.0f }, { -12.5f, -12.5f }, { -12.7f, -13.0f },
                                            { 3.4f, 3.5f }, { 3.2f, 3.0f }, { 3.66f, 4.0f }, { -60.0f, -60.0f } };

    for (auto [value, rounded] : cases)
        EXPECT_EQ (Q27GUI::roundToHalfStep (value), rounded) << value;
}

TEST_F (PanelEvents, theMeterColourCyclesAndEachChangeReachesTheHostOnce)
{
    open();
    // Used up here, so that the first round below does not count it as its own change.
    panel().timerCallback (Q27GUI::refreshTimer);   // the refresh the opening itself asked for
    deliverMessages();

    const char* const words[] { "yellow", "blue", "black" };

    for (int i = 0; i < 3; ++i)
    {
        SCOPED_TRACE (words[i]);
        const auto before = parameterValue (ParamID::infoDump);
        click (panel().meterColourButton);
        EXPECT_EQ (setting (clipMeterColourKey), words[i]);
        // The colour index starts at 0 and wraps: yellow is 1, blue 2, and the third click returns
        // to black at 0.
        EXPECT_EQ (panel().grMeterColour, (i + 1) % 3);

        panel().timerCallback (Q27GUI::refreshTimer);
        deliverMessages();
        // The parameter carries no meaning in its value; it flips between 0 and 1 so that the host
        // sees a change.
        EXPECT_EQ (parameterValue (ParamID::infoDump), 1.0f - before);
    }

    // Two changes within one tick flip it once
    const auto before = parameterValue (ParamID::infoDump);
    click (panel().meterModeButton);
    click (panel().clipMeterModeButton);
    panel().timerCallback (Q27GUI::refreshTimer);
    // The second tick finds nothing pending. Another flip would bring the value back to before and
    // fail the check.
    panel().timerCallback (Q27GUI::refreshTimer);
    deliverMessages();
    EXPECT_EQ (parameterValue (ParamID::infoDump), 1.0f - before);
    EXPECT_EQ (setting (meterModeKey), panel().meterModeButton.getToggleState() ? "peak" : "rms");
}

TEST_F (PanelEvents, theMeterPositionSwitchesAgreeAndAreStored)
{
    open();

    // Left, right, then left again, so each switch is shown to carry the other along, in both
    // directions.
    for (auto* button : { &panel().meterPositionLeftButton, &panel().meterPositionRightButton, &panel().meterPositionLeftButton })
    {
        click (*button);
        EXPECT_EQ (panel().meterPositionLeftButton.getToggleState(), panel().meterPositionRightButton.getToggleState());
        EXPECT_EQ (setting (vuMeterLRPosKey), button->getToggleState() ? "out" : "in");
    }
}

TEST_F (PanelEvents, theEqPageGlidesOverFifteenTicksUnlessTheSwitchIsInstant)
{
    // At 1 the input page shows and at 0 the sidechain page. It is set before open(), so the
    // editor starts on the input page without a glide.
    setParameter (ParamID::schsw, 1.0f);

    // Pages that differ, so the glide has somewhere to go
    setParameter (ParamID::sclpbellfreq, 200.0f);
    setParameter (ParamID::schpbellfreq, 5000.0f);
    open();
    ASSERT_TRUE (panel().inputLowBellFreqSlider.isVisible());

    setParameter (ParamID::schsw, 0.0f);
    // While the glide runs, the temporary slider stands in for both real ones, which stay hidden.
    EXPECT_TRUE (panel().tempLowshelfBellFreqSlider.isVisible());
    EXPECT_FALSE (panel().inputLowBellFreqSlider.isVisible());
    EXPECT_FALSE (panel().sidechainLowBellFreqSlider.isVisible());

    for (int tick = 1; tick <= 15; ++tick)
    {
        EXPECT_TRUE (panel().tempLowshelfBellFreqSlider.isVisible()) << tick;
        panel().timerCallback (Q27GUI::eqPageAnimationTimer);
    }

    EXPECT_FALSE (panel().tempLowshelfBellFreqSlider.isVisible());
    EXPECT_TRUE (panel().sidechainLowBellFreqSlider.isVisible());
    EXPECT_FALSE (panel().inputLowBellFreqSlider.isVisible());

    panel().instantViewSwitch = true;
    setParameter (ParamID::schsw, 1.0f);
    EXPECT_TRUE (panel().inputLowBellFreqSlider.isVisible());
    EXPECT_FALSE (panel().tempLowshelfBellFreqSlider.isVisible());
    EXPECT_FALSE (panel().instantViewSwitch);
}

TEST_F (PanelEvents, anAutomaticTimeSwitchAnimatesFromTheHiddenKnobsLastFrame)
{
    open();
    panel().attackLook.lastFrameIndex = 80;
    auto& speed = panel().autoAttackSpeedRatioSlider;
    speed.setValue (speed.getMinimum() + 0.25 * (speed.getMaximum() - speed.getMinimum()));
    // The frame the speed knob itself would show, from 0 to 159 with its skew. Without skew, a
    // quarter of the range would give 39.75, so frame 40. It is taken from getValue() because the
    // slider may snap the value to its interval.
    const auto target = (int) std::lround (159.0 * juce::NormalisableRange<double> (speed.getMinimum(), speed.getMaximum(), 0.0,
                                                                                     speed.getSkewFactor()).convertTo0to1 (speed.getValue()));

    setParameter (ParamID::autoat, 1.0f);
    EXPECT_EQ (panel().tempAutoAttackSpeedRatioLook.forcedFrame, 80);
    EXPECT_TRUE (panel().tempAutoAttackSpeedRatioSlider.isVisible());
    EXPECT_FALSE (speed.isVisible());
    EXPECT_FALSE (panel().attackSlider.isVisible());

    for (int tick = 0; tick < 15; ++tick)
        panel().timerCallback (Q27GUI::attackAnimationTimer);

    EXPECT_EQ (panel().tempAutoAttackSpeedRatioLook.forcedFrame, target);
    EXPECT_FALSE (panel().tempAutoAttackSpeedRatioSlider.isVisible());
    EXPECT_TRUE (speed.isVisible());
    EXPECT_FALSE (panel().attackSlider.isVisible());
}

TEST_F (PanelEvents, theOversamplingTypeAndLowBandsFollowTheSampleRate)
{
    open();

    // The last rate goes back down, so the dimming at 176400 is also shown to be undone.
    const std::pair<double, float> rates[] { { 96000.0, 1.0f }, { 176400.0, 0.5f }, { 48000.0, 1.0f } };

    for (auto [rate, opacity] : rates)
    {
        SCOPED_TRACE (rate);
        // prepareToPlay does not itself update the rate the processor reports, so both calls are
        // made here. The editor follows at its housekeeping tick, fired by hand.
        processor->setRateAndBufferSizeDetails (rate, 512);
        processor->prepareToPlay (rate, 512);
        editor->timerCallback (PluginEditor::housekeepingTimer);

        EXPECT_EQ (processor->lastEditorSampleRate, (int) rate);
        EXPECT_EQ (editor->oversamplingTypeLook.valueTwoOpacity, opacity);

        const auto floor = (double) processor->lowBellFrequencyFloor.load();

        for (auto* slider : { &panel().inputLowBellFreqSlider, &panel().sidechainLowBellFreqSlider, &panel().tempLowshelfBellFreqSlider })
            EXPECT_EQ (slider->getMinimum(), floor);
    }
}

TEST_F (PanelEvents, openingTheEditorAgainShowsNoChangedMarker)
{
    // The second round expects the marker timer stopped although the first one started it, so
    // closing or opening the editor has to stop it.
    for (int opening = 0; opening < 2; ++opening)
    {
        SCOPED_TRACE (opening);
        open();

        // What the opening changed must not turn into the marker before the hand-over clears it
        EXPECT_FALSE (processor->isTimerRunning (PluginProcessor::modifiedMarkerTimer));
        // The hand-over starts the processor's marker timer. Its first tick must then find nothing
        // changed, since the opening's own changes do not count.
        editor->timerCallback (PluginEditor::markerHandOverTimer);
        EXPECT_TRUE (processor->isTimerRunning (PluginProcessor::modifiedMarkerTimer));
        processor->timerCallback (PluginProcessor::modifiedMarkerTimer);
        EXPECT_NE (setting (redDotStateKey), "1");
        close();
    }

    open();
    editor->timerCallback (PluginEditor::markerHandOverTimer);
    // The counterpart: a change made after the hand-over does set the marker, so the checks above
    // do not pass merely because it never appears.
    setParameter (ParamID::trshld, -10.0f);
    processor->timerCallback (PluginProcessor::modifiedMarkerTimer);
    EXPECT_EQ (setting (redDotStateKey), "1");
}
