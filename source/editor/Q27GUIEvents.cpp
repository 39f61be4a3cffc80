#include "Q27GUI.h"

#include "engine/PluginProcessor.h"

#include <cmath>

namespace
{
    // Ramp steps skipped per tick, so a glide's duration depends on the length the ramp was given.
    // A ramp of 44100 steps, for example, settles on the fifth tick, after about 100 ms.
    constexpr int viewAnimationStepsPerTick = 10000;
    constexpr int animationIntervalMs = 20;

    juce::String oneDecimal (float value) { return juce::String (value, 1); }

    // Applies the slider's skew, so the result is the knob's position and not the plain share of
    // the range. On a range of 0 to 10 with skew 0.5, the value 2.5 gives the square root of 0.25,
    // which is 0.5. The range has to have a maximum above its minimum.
    float proportionOf (const juce::Slider& slider)
    {
        return juce::NormalisableRange<float> ((float) slider.getMinimum(), (float) slider.getMaximum(), 0.0001f,
                                               (float) slider.getSkewFactor())
            .convertTo0to1 ((float) slider.getValue());
    }
}

//==============================================================================
void Q27GUI::buttonClicked (juce::Button* button)
{
    if (button == &meterColourButton)
    {
        cycleMeterColour();
    }
    else if (button == &meterModeButton)
    {
        processor.setExtraSetting (meterModeButton.getToggleState() ? "peak" : "rms", meterModeKey, extraType);
        setFlags();
    }
    else if (button == &bypassButton)
    {
        grMeter.bypassed = bypassButton.getToggleState() ? 1 : 0;
    }
    else if (button == &inputEq1Button || button == &inputEq2Button
             || button == &sidechainEq1Button || button == &sidechainEq2Button)
    {
        updateEqPage();
    }
    else if (button == &meterResetButton)
    {
        for (auto* meter : { &inputMeterLeft, &inputMeterRight, &outputMeterLeft, &outputMeterRight })
            meter->resetPeak();
    }
    else if (button == &clipMeterModeButton)
    {
        const auto peak = clipMeterModeButton.getToggleState();
        // The running processor gets the mode as a number, while the line after it stores the same
        // choice as a word for the settings. Both are needed for the two to agree.
        processor.parameterChanged (clipMeterModeID, peak ? 1.0f : 0.0f);
        processor.setExtraSetting (peak ? "peak" : "rms", clipMeterModeKey, extraType);
        setFlags();
    }
    else if (button == &brickwallButton)
    {
        const auto on = brickwallButton.getToggleState();

        // The list needs its type spelled out because it mixes sliders and a meter, from which no
        // common pointer type would be deduced.
        for (auto* c : std::initializer_list<juce::Component*> { &brickwallThresholdSlider, &brickwallReleaseSlider, &brickwallMeter })
            c->setVisible (on);

        repaint();
        brickwallMeter.repaint();
    }
    else if (button == &meterPositionLeftButton || button == &meterPositionRightButton)
    {
        auto& other = button == &meterPositionLeftButton ? meterPositionRightButton : meterPositionLeftButton;
        // Sent without notification, since a notified change would bring the other button back
        // into this handler.
        other.setToggleState (button->getToggleState(), juce::dontSendNotification);
        processor.setExtraSetting (button->getToggleState() ? "out" : "in", vuMeterLRPosKey, extraType);
        setFlags();
    }
    else if (button == &autoAttackButton)
    {
        switchAutoTimeView (autoAttackButton, attackSlider, autoAttackSpeedRatioSlider, tempAutoAttackSpeedRatioSlider,
                            attackLook, autoAttackSpeedRatioLook, tempAutoAttackSpeedRatioLook, attackFrameRamp,
                            attackAnimationTimer);
    }
    else if (button == &autoReleaseButton)
    {
        switchAutoTimeView (autoReleaseButton, releaseSlider, autoReleaseSpeedRatioSlider, tempAutoReleaseSpeedRatioSlider,
                            releaseLook, autoReleaseSpeedRatioLook, tempAutoReleaseSpeedRatioLook, releaseFrameRamp,
                            releaseAnimationTimer);
    }
    else if (button == &saveSizeButton)
    {
        saveWindowSize();
        setFlags();
    }
}

void Q27GUI::sliderValueChanged (juce::Slider* slider)
{
    // Values other than 0 and 1 become -1. switchEqPage then moves no knobs, but it still clears
    // the instant flag and repaints the EQ controls.
    if (slider == &eqPageSlider)
        switchEqPage (eqPageSlider.getValue() == 0.0 ? 0 : eqPageSlider.getValue() == 1.0 ? 1 : -1);
    else if (slider == &inputBand1TypeSlider || slider == &inputBand2TypeSlider
             || slider == &sidechainBand1TypeSlider || slider == &sidechainBand2TypeSlider)
        updateEqPage();
    else if (slider == &midSideSlider)
        soloMidSideButton.setVisible (midSideSlider.getValue() == 1.0 || midSideSlider.getValue() == 2.0);
    else if (slider == &themeSelector)
        selectThemeFromSelector();
}

void Q27GUI::setFlags()
{
    // Only a flag is set here, so a burst of changes between two refresh ticks leads to a single
    // announcement.
    processor.guiRefreshPending = true;
    processor.presetModified = true;
}

void Q27GUI::cycleMeterColour()
{
    // Steps 0, 1, 2 and back to 0. With an index outside that range nothing is loaded or stored,
    // though the flags are still raised and the panel repainted.
    if (juce::isPositiveAndBelow (grMeterColour, 3))
    {
        const auto next = (grMeterColour + 1) % 3;
        loadGainReductionMeterImages (next, themeIndex);
        processor.setExtraSetting (meterColourWord (next), clipMeterColourKey, extraType);
    }

    setFlags();
    repaint();
}

void Q27GUI::saveWindowSize()
{
    processor.setExtraSetting (getWidth(), widthKey, extraType);
    processor.setExtraSetting (getHeight(), heightKey, extraType);
}

// The floor keeps the fraction from 0 up to 1 for negative levels too, so one set of cut points
// serves both signs. 3.2 gives 3, 3.5 stays and 3.7 gives 4; for -3.2 the floor is -4 and the
// fraction 0.8, which gives -3.
float Q27GUI::roundToHalfStep (float value)
{
    const auto whole = std::floor (value);
    const auto fraction = value - whole;

    if (fraction < 0.33f)
        return whole;

    return fraction < 0.66f ? whole + 0.5f : whole + 1.0f;
}

//==============================================================================
// The knob that shows is the automatic-speed one while the switch is on. A change animates a
// stand-in knob from the frame the hidden knob showed last to the frame of the knob coming in.
void Q27GUI::switchAutoTimeView (juce::Button& button, juce::Slider& plain, juce::Slider& autoSpeed,
                                 juce::Slider& temporary, LAFs::SliderLAF& plainLook, LAFs::SliderLAF& autoSpeedLook,
                                 LAFs::SliderLAF& temporaryLook, juce::SmoothedValue<float>& ramp, int timerID)
{
    const auto autoOn = button.getToggleState();
    auto& shown = autoOn ? autoSpeed : plain;
    auto& hidden = autoOn ? plain : autoSpeed;
    auto& shownLook = autoOn ? autoSpeedLook : plainLook;
    auto& hiddenLook = autoOn ? plainLook : autoSpeedLook;

    if (instantViewSwitch)
    {
        stopTimer (timerID);
        temporary.setVisible (false);
        shown.setVisible (true);
        hidden.setVisible (false);
        return;
    }

    const auto start = (float) hiddenLook.lastFrameIndex;
    // Setting current and target together drops whatever an earlier glide left in the ramp, so the
    // new one begins exactly at the start frame.
    ramp.setCurrentAndTargetValue (start);
    temporaryLook.forcedFrame = (int) start;
    // The last frame index is one less than the count. With 101 frames and a knob at proportion
    // 0.5 the target is frame 50.
    ramp.setTargetValue ((float) std::lround ((float) (shownLook.numFrames - 1) * proportionOf (shown)));

    temporary.setVisible (true);
    plain.setVisible (false);
    autoSpeed.setVisible (false);
    startTimer (timerID, animationIntervalMs);
}

void Q27GUI::animateAutoTimeView (juce::Button& button, juce::Slider& plain, juce::Slider& autoSpeed,
                                  juce::Slider& temporary, LAFs::SliderLAF& temporaryLook,
                                  juce::SmoothedValue<float>& ramp, int timerID)
{
    // The ramp passes through fractions and the cast drops them. The target was rounded to a whole
    // number, so the last step lands on the exact frame.
    temporaryLook.forcedFrame = (int) ramp.skip (viewAnimationStepsPerTick);
    temporary.repaint();

    if (ramp.isSmoothing())
        return;

    stopTimer (timerID);
    // The switch is read again here, so the knob left visible matches the button as it stands at
    // the end of the glide.
    autoSpeed.setVisible (button.getToggleState());
    plain.setVisible (! button.getToggleState());
    temporary.setVisible (false);
}

//==============================================================================
// Page 1 is the input EQ, page 0 the side-chain EQ. A change glides four stand-in controls from
// the values of the page left to those of the page shown.
void Q27GUI::switchEqPage (int page)
{
    if (page == 0 || page == 1)
    {
        if (instantViewSwitch)
        {
            // Ends a glide in progress; otherwise its last tick would rearrange the knobs after
            // this switch had finished.
            stopTimer (eqPageAnimationTimer);

            for (auto* slider : { &tempLowshelfBellFreqSlider, &tempHighshelfBellFreqSlider,
                                  &tempLowshelfBellGainSlider, &tempHighshelfBellGainSlider })
                slider->setVisible (false);

            loadEqRampsFromPage (1 - page);
            showEqPage (page);
        }
        else
        {
            // Has to come before the targets are set below, because loading makes current and
            // target equal and would cancel a glide already set up.
            loadEqRampsFromPage (1 - page);

            for (auto* slider : { &tempLowshelfBellFreqSlider, &tempHighshelfBellFreqSlider,
                                  &tempLowshelfBellGainSlider, &tempHighshelfBellGainSlider })
                slider->setVisible (true);

            showEqPage (-1);

            const auto input = page == 1;
            lowFreqRamp.setTargetValue ((float) (input ? inputLowBellFreqSlider : sidechainLowBellFreqSlider).getValue());
            highFreqRamp.setTargetValue ((float) (input ? inputHighBellFreqSlider : sidechainHighBellFreqSlider).getValue());
            lowGainRamp.setTargetValue ((float) (input ? inputLowBellGainSlider : sidechainLowBellGainSlider).getValue());
            highGainRamp.setTargetValue ((float) (input ? inputHighBellGainSlider : sidechainHighBellGainSlider).getValue());
            startTimer (eqPageAnimationTimer, animationIntervalMs);
        }
    }

    // Cleared for an unknown page as well, so one request for an instant switch can't carry over
    // to a later change by the user.
    instantViewSwitch = false;
    updateEqPage();
}

void Q27GUI::loadEqRampsFromPage (int page)
{
    const auto input = page == 1;
    const std::pair<juce::SmoothedValue<float>*, std::pair<juce::Slider*, juce::Slider*>> pairs[] {
        { &lowFreqRamp, { &tempLowshelfBellFreqSlider, input ? &inputLowBellFreqSlider : &sidechainLowBellFreqSlider } },
        { &highFreqRamp, { &tempHighshelfBellFreqSlider, input ? &inputHighBellFreqSlider : &sidechainHighBellFreqSlider } },
        { &lowGainRamp, { &tempLowshelfBellGainSlider, input ? &inputLowBellGainSlider : &sidechainLowBellGainSlider } },
        { &highGainRamp, { &tempHighshelfBellGainSlider, input ? &inputHighBellGainSlider : &sidechainHighBellGainSlider } },
    };

    for (auto& [ramp, sliders] : pairs)
    {
        const auto value = (float) sliders.second->getValue();
        ramp->setCurrentAndTargetValue (value);
        sliders.first->setValue (value, juce::sendNotificationAsync);
    }
}

// Shows the four page knobs of one page and hides the other's; -1 hides both
void Q27GUI::showEqPage (int page)
{
    for (auto* slider : { &inputLowBellFreqSlider, &inputHighBellFreqSlider, &inputLowBellGainSlider, &inputHighBellGainSlider })
        slider->setVisible (page == 1);

    for (auto* slider : { &sidechainLowBellFreqSlider, &sidechainHighBellFreqSlider,
                          &sidechainLowBellGainSlider, &sidechainHighBellGainSlider })
        slider->setVisible (page == 0);
}

void Q27GUI::animateEqPage()
{
    const std::pair<juce::SmoothedValue<float>*, juce::Slider*> pairs[] {
        { &lowFreqRamp, &tempLowshelfBellFreqSlider }, { &highFreqRamp, &tempHighshelfBellFreqSlider },
        { &lowGainRamp, &tempLowshelfBellGainSlider }, { &highGainRamp, &tempHighshelfBellGainSlider },
    };
    auto settled = true;

    for (auto& [ramp, slider] : pairs)
    {
        // Each ramp is advanced before the settled test, so all four move on every tick even when
        // an earlier one is still under way.
        slider->setValue (ramp->skip (viewAnimationStepsPerTick), juce::sendNotificationAsync);
        settled = settled && ! ramp->isSmoothing();
    }

    if (! settled)
        return;

    stopTimer (eqPageAnimationTimer);
    // The page comes from the slider rather than from the switch that began the glide, so a change
    // in between is respected. Any nonzero value counts as the input page.
    showEqPage (eqPageSlider.getValue() != 0.0 ? 1 : 0);

    for (auto& pair : pairs)
        pair.second->setVisible (false);

    repaint();
}

void Q27GUI::updateEqPage()
{
    const auto page = eqPageSlider.getValue();

    // Only the band type selectors and EQ switches change visibility here; the frequency and gain
    // knobs are left to showEqPage, as a glide may be hiding them. A type selector needs both its
    // page shown and its band switched on.
    if (page == 0.0 || page == 1.0)
    {
        const auto input = page == 1.0;
        sidechainBand1TypeSlider.setVisible (! input && sidechainEq1Button.getToggleState());
        sidechainBand2TypeSlider.setVisible (! input && sidechainEq2Button.getToggleState());
        inputBand1TypeSlider.setVisible (input && inputEq1Button.getToggleState());
        inputBand2TypeSlider.setVisible (input && inputEq2Button.getToggleState());

        for (auto* button : { &sidechainEq1Button, &sidechainEq2Button })
            button->setVisible (! input);

        for (auto* button : { &inputEq1Button, &inputEq2Button })
            button->setVisible (input);
    }

    // Covers both pages, so it needs no test of which is visible; a repaint request on a hidden
    // JUCE component draws nothing.
    for (auto* c : std::initializer_list<juce::Component*> {
             &inputLowBellFreqSlider, &inputHighBellFreqSlider, &inputLowBellGainSlider, &inputHighBellGainSlider,
             &sidechainLowBellFreqSlider, &sidechainHighBellFreqSlider, &sidechainLowBellGainSlider,
             &sidechainHighBellGainSlider, &inputBand1TypeSlider, &inputBand2TypeSlider, &sidechainBand1TypeSlider,
             &sidechainBand2TypeSlider, &inputEq1Button, &inputEq2Button, &sidechainEq1Button, &sidechainEq2Button })
        c->repaint();
}

void Q27GUI::updateInputEqLed()
{
    // One active band is enough for state 0; state 1 means both are off. The middle argument is 0
    // for this LED and 1 for the side-chain one.
    inputEqLed.setState (themeIndex, 0, inputEq1Button.getToggleState() || inputEq2Button.getToggleState() ? 0 : 1);
}

void Q27GUI::updateSidechainEqLed()
{
    sidechainEqLed.setState (themeIndex, 1, sidechainEq1Button.getToggleState() || sidechainEq2Button.getToggleState() ? 0 : 1);
}

//==============================================================================
void Q27GUI::timerCallback (int timerID)
{
    switch (timerID)
    {
        case refreshTimer:
            refreshReadouts();
            break;

        case openedTimer:
            stopTimer (openedTimer);
            // Whatever marked the preset as modified before this tick is discarded, so opening the
            // panel doesn't itself count as an edit. The processor's marker timer starts only
            // after that.
            processor.presetModified = false;
            processor.startTimer (PluginProcessor::modifiedMarkerTimer, 400);
            break;

        case eqPageAnimationTimer:
            animateEqPage();
            break;

        case attackAnimationTimer:
            animateAutoTimeView (autoAttackButton, attackSlider, autoAttackSpeedRatioSlider, tempAutoAttackSpeedRatioSlider,
                                 tempAutoAttackSpeedRatioLook, attackFrameRamp, attackAnimationTimer);
            break;

        case releaseAnimationTimer:
            animateAutoTimeView (autoReleaseButton, releaseSlider, autoReleaseSpeedRatioSlider, tempAutoReleaseSpeedRatioSlider,
                                 tempAutoReleaseSpeedRatioLook, releaseFrameRamp, releaseAnimationTimer);
            break;

        default:
            break;
    }
}

void Q27GUI::refreshReadouts()
{
    const auto selectorWanted = processor.getExtraSetting (globalThemeKey, extraType).toString() == "preset";

    // Compared with the present visibility first, so the whole panel is repainted on a change and
    // not on every tick.
    if (selectorWanted != themeSelector.isVisible())
    {
        themeSelector.setVisible (selectorWanted);
        repaint();
    }

    // Several settings changes within one tick tell the host once
    if (processor.guiRefreshPending.exchange (false))
        infoDumpButton.triggerClick();

    const auto showValue = [] (juce::Label& readout, float value, bool repaintWhenAbove, float floor)
    {
        readout.setText (oneDecimal (value), juce::dontSendNotification);

        // A label repaints itself when its text changes; this asks for a repaint also when the
        // text is the same, as long as the level is above its floor.
        if (repaintWhenAbove && value > floor)
            readout.repaint();
    };

    showValue (clipReadout, clipMeter.clipValue, true, 0.01f);
    showValue (grReadout, grMeter.needleLevel.getCurrentValue(), true, 0.01f);

    const auto peakMode = meterModeButton.getToggleState();
    const auto display = [peakMode] (meters::IOMeter& meter)
    {
        return peakMode ? meter.peakLevel.getCurrentValue() : meter.rmsLevel.getCurrentValue();
    };
    const auto mean = [&] (meters::IOMeter& a, meters::IOMeter& b)
    {
        const auto m = (display (a) + display (b)) * 0.5f;
        // Peak means keep their value, while RMS means go to half steps. Levels of -12.4 and -12.0
        // average -12.2, which reads -12.2 in peak mode and -12.0 in RMS mode.
        return peakMode ? m : roundToHalfStep (m);
    };
    // On means the output pair feeds the left and right readouts, matching the "out" that a click
    // stores. The mean readouts below show both sides regardless.
    const auto outputSide = meterPositionLeftButton.getToggleState();

    showValue (inputLevelReadout, mean (inputMeterLeft, inputMeterRight), false, 0.0f);
    showValue (outputLevelReadout, mean (outputMeterLeft, outputMeterRight), false, 0.0f);
    showValue (leftLevelReadout, display (outputSide ? outputMeterLeft : inputMeterLeft), true, -60.0f);
    showValue (rightLevelReadout, display (outputSide ? outputMeterRight : inputMeterRight), true, -60.0f);

    // Refreshed on each tick, so the LEDs also follow switches and themes that were changed
    // without a click.
    updateInputEqLed();
    updateSidechainEqLed();
}
