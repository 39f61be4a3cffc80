/*
 * Builds the plug-in's main panel, ties its controls to the processor's parameters and puts the
 * saved view settings back. Attachments are made first, in the constructor's initialiser list, so
 * controls already hold their parameter values when the body runs. The body then reads the
 * settings, styles and stacks the children and starts the timers. The panel joins the controls as
 * a listener only after the attachments have set them, so the setup code calls the click and value
 * handlers by hand to bring dependent views in line. Meters and rings take small functions that
 * fetch a fresh value whenever they are called.
 */
#include "Q27GUI.h"

#include "engine/PluginProcessor.h"

namespace
{
    constexpr int editorDesignWidth = 1167;
    constexpr int editorDesignHeight = 346;
    constexpr int viewAnimationSteps = 150000;

    // Compares without regard to case, so "RMS" matches "rms". The callers negate the result,
    // which makes the named word the exception: with "rms" as the word, a stored "peak", an
    // unknown text and a missing entry all come out as true.
    bool settingIs (PluginProcessor& processor, const juce::String& key, const juce::String& word)
    {
        return processor.getExtraSetting (key, extraType).toString().equalsIgnoreCase (word);
    }
}

// Members are initialised in the order the class declares them, not in the order of this list.
// bindControls() uses the processor reference and the controls themselves, so all of these must be
// declared ahead of bindings. The meter sources only capture this or a slider reference here and
// read nothing until they are called.
Q27GUI::Q27GUI (PluginProcessor& p)
    : juce::AudioProcessorEditor (p),
      presetBar (p),
      grLimitLed ([this] { return (float) processor.getGrLimitActive(); }),
      processor (p),
      inputMeterLeft (levelSource (false, 0), peakSource (false, 0)),
      inputMeterRight (levelSource (false, 1), peakSource (false, 1)),
      outputMeterLeft (levelSource (true, 0), peakSource (true, 0)),
      outputMeterRight (levelSource (true, 1), peakSource (true, 1)),
      grMeter ([this] { return processor.getGainReductionDb(); }),
      clipMeter ([this] { return processor.getClipAmount(); },
                 [this] { return (float) processor.blockCounter.load(); }),
      brickwallMeter ([this] { return processor.getBrickwallGainReduction(); }),
      thresholdRing (positionSource (thresholdSlider), 1),
      o2Ring (positionSource (o2Slider), 0),
      bindings (bindControls())
{
    // themeSelector has no entry in bindControls(), so no attachment gives it a range and it has
    // to be set here. The interval of 0 leaves the value continuous between 0 and 2, without
    // snapping to whole numbers.
    themeSelector.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    themeSelector.setRange (0.0, 2.0, 0.0);
    setUpSlider (themeSelector, themeSelectorLook);

    // setSize() calls resized() straight away, at a point where most children have not been added
    // or given their look yet. The layout code must therefore not rely on anything that the rest
    // of this constructor sets up.
    setSize (editorDesignWidth, editorDesignHeight);

    addAndMakeVisible (presetBar);
    // This button does not go through setUpButton(), so the panel does not listen to it here. Its
    // clicks reach the processor through the attachment made in bindControls().
    infoDumpButton.setClickingTogglesState (true);
    addAndMakeVisible (infoDumpButton);

    // Must run before setUpChildren(), which hands themeIndex and grMeterColour on to the looks,
    // rings, LEDs and meters.
    readSettings();

    for (auto* ramp : { &lowFreqRamp, &highFreqRamp, &lowGainRamp, &highGainRamp, &attackFrameRamp, &releaseFrameRamp })
        ramp->reset (viewAnimationSteps);

    setUpChildren();

    // Intervals are in milliseconds, so the refresh timer fires about 33 times a second and the
    // other once a second. JUCE delivers timer callbacks on the message thread, so none arrives
    // while the constructor is still running there.
    startTimer (refreshTimer, 30);
    startTimer (openedTimer, 1000);

    // Has to follow setUpChildren(): adding a child also makes it visible, which would undo any
    // hiding done by the handlers called in here.
    bringViewsIntoLine();

    // These two are added after everything in setUpChildren() and so lie above those children. The
    // mode button shows peak unless the saved text is "rms", and dontSendNotification keeps
    // buttonClicked() from running for this initial state.
    setUpButton (meterModeButton, meterModeLook);
    meterModeButton.setToggleState (! settingIs (processor, meterModeKey, "rms"), juce::dontSendNotification);
    setUpButton (kneeTypeButton, kneeTypeLook);
}

Q27GUI::~Q27GUI()
{
    // The attachments go first, while every control they talk to still exists
    bindings.clear();
}

//==============================================================================
std::vector<Q27GUI::Binding> Q27GUI::bindControls()
{
    // Builds the table that both keeps the attachments alive and lets parameterIdAttachedTo() look
    // up a control. An attachment pushes the parameter's current value into its control as it is
    // created. The panel is not a listener at that time, so its own handlers do not see that first
    // value.
    auto& state = processor.getValueTreeState();
    std::vector<Binding> made;

    const auto bind = [&] (const juce::String& id, juce::Component& control)
    {
        // The control pointer does not own anything; the attachments are owned by the binding and
        // end with it.
        Binding binding { id, &control, nullptr, nullptr };

        // A state without the parameter leaves the control unbound: it still works as a control
        if (state.getParameter (id) != nullptr)
        {
            // The control's class picks the attachment type. A component that is neither a button
            // nor a slider would still get an entry, but with both attachments null, and the
            // lookup skips such entries.
            if (auto* button = dynamic_cast<juce::Button*> (&control))
                binding.buttonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, id, *button);
            else if (auto* slider = dynamic_cast<juce::Slider*> (&control))
                binding.sliderAttachment = std::make_unique<juce::AudioProcessorValueTreeState::SliderAttachment> (state, id, *slider);
        }

        // Moved because the attachments are held by unique_ptr, which cannot be copied.
        made.push_back (std::move (binding));
    };

    // Each control appears once in this list, so the first match found by parameterIdAttachedTo()
    // is also the only one. Controls that are absent here, such as the meter mode, meter position
    // and temp ones, have no parameter attached by this table.
    bind (ParamID::infoDump, infoDumpButton);
    bind (ParamID::phaseflip, phaseFlipButton);
    bind (ParamID::mixedphaseflip, mixedPhaseFlipButton);
    bind (ParamID::bypss, bypassButton);
    bind (ParamID::modvin, modButton);
    bind (ParamID::autoat, autoAttackButton);
    bind (ParamID::autorl, autoReleaseButton);
    bind (ParamID::expbtn, expanderButton);
    bind (ParamID::link, linkButton);
    bind (ParamID::trshld, thresholdSlider);
    bind (ParamID::ratio, ratioSlider);
    bind (ParamID::knee, kneeSlider);
    bind (ParamID::attck, attackSlider);
    bind (ParamID::rls, releaseSlider);
    bind (ParamID::ca_q27_attackgroove_btn, attackGrooveButton);
    bind (ParamID::ca_q27_releasegroove_btn, releaseGrooveButton);
    bind (ParamID::hpass, sidechainHpfSlider);
    bind (ParamID::inlpbellfreq, inputLowBellFreqSlider);
    bind (ParamID::inhpbellfreq, inputHighBellFreqSlider);
    bind (ParamID::sclpbellfreq, sidechainLowBellFreqSlider);
    bind (ParamID::schpbellfreq, sidechainHighBellFreqSlider);
    bind (ParamID::o2, o2Slider);
    bind (ParamID::masvol, masterOutSlider);
    bind (ParamID::invol, inputTransformerSlider);
    bind (ParamID::outvol, outputTransformerSlider);
    bind (ParamID::gainrl, grLimitSlider);
    bind (ParamID::inlpbellgain, inputLowBellGainSlider);
    bind (ParamID::inhpbellgain, inputHighBellGainSlider);
    bind (ParamID::sclpbellgain, sidechainLowBellGainSlider);
    bind (ParamID::schpbellgain, sidechainHighBellGainSlider);
    bind (ParamID::clipper, clipperSlider);
    bind (ParamID::ca_q27_clipperrls_sldr, clipperReleaseSlider);
    bind (ParamID::mix, mixSlider);
    bind (ParamID::pressure, pressureSlider);
    bind (ParamID::schsw, eqPageSlider);
    bind (ParamID::inclass, inputClassSlider);
    bind (ParamID::outclass, outputClassSlider);
    bind (ParamID::scbtn, sidechainListenButton);
    bind (ParamID::delta, deltaButton);
    bind (ParamID::inbandsw1, inputBand1TypeSlider);
    bind (ParamID::inbandsw2, inputBand2TypeSlider);
    bind (ParamID::scbandsw1, sidechainBand1TypeSlider);
    bind (ParamID::scbandsw2, sidechainBand2TypeSlider);
    bind (ParamID::sidechain, sidechainButton);
    bind (ParamID::ineq1onoff, inputEq1Button);
    bind (ParamID::ineq2onoff, inputEq2Button);
    bind (ParamID::sceq1onoff, sidechainEq1Button);
    bind (ParamID::sceq2onoff, sidechainEq2Button);
    bind (ParamID::clipposbtn, clipPositionSlider);
    bind (ParamID::msbtn, midSideSlider);
    bind (ParamID::brickbtn, brickwallButton);
    bind (ParamID::brickthreshold, brickwallThresholdSlider);
    bind (ParamID::ca_q27_bwrls_sldr, brickwallReleaseSlider);
    bind (ParamID::solomidsidebtn, soloMidSideButton);
    bind (ParamID::soul, soulSlider);
    bind (ParamID::autoattackspd, autoAttackSpeedRatioSlider);
    bind (ParamID::autorlsspd, autoReleaseSpeedRatioSlider);
    bind (ParamID::intrim, inputTrimSlider);
    bind (ParamID::outtrim, outputTrimSlider);
    bind (ParamID::mixpos, mixPositionSlider);
    bind (ParamID::scfilterorder, sidechainFilterOrderSlider);
    bind (ParamID::mixingrule, mixingRuleSlider);
    bind (ParamID::o2pos, o2PositionSlider);
    bind (ParamID::ca_q27_k614hpf, transformerHpfSlider);
    bind (ParamID::ca_q27_linkper, linkAmountSlider);
    bind (ParamID::ca_q27_kneetype_btn, kneeTypeButton);

    return made;
}

// Walks from the component up through its parents until it meets an attached control or the panel
// itself. This matters because the component under the mouse can be a child of a control: for the
// text box label of thresholdSlider, the first round finds nothing and the second matches the
// slider and returns ParamID::trshld.
juce::String Q27GUI::parameterIdAttachedTo (const juce::Component* component) const
{
    for (auto* c = component; c != nullptr && c != this; c = c->getParentComponent())
        for (const auto& binding : bindings)
            if (binding.control == c && (binding.buttonAttachment != nullptr || binding.sliderAttachment != nullptr))
                return binding.parameterID;

    // Reached for a null component, the panel itself, its background and controls without an
    // attachment, so callers must be ready for an empty id.
    return {};
}

//==============================================================================
ValueSource Q27GUI::levelSource (bool isOutput, int channel)
{
    // isOutput and channel are copied into the function, while the processor is reached through
    // this. The source must therefore not be called once the panel is gone. The constructor gives
    // channel 0 to the left meters and channel 1 to the right ones.
    return [this, isOutput, channel] { return processor.getRmsLevelDb (isOutput, channel); };
}

ValueSource Q27GUI::peakSource (bool isOutput, int channel)
{
    return [this, isOutput, channel] { return processor.getPeakLevelDb (isOutput, channel); };
}

ValueSource Q27GUI::positionSource (juce::Slider& slider)
{
    // Gives the slider's place in its range as a fraction from 0 to 1, linear in the value and
    // without regard to any skew. For a slider running from -60 to 0 and standing at -15, it is 45
    // / 60 = 0.75. The slider is held by reference and has to outlive the source.
    return [&slider]
    {
        // The limits are read on each call, so a range that an attachment sets later is picked up.
        // An empty range gives 0 instead of a division by zero.
        const auto minimum = (float) slider.getMinimum();
        const auto maximum = (float) slider.getMaximum();
        return maximum > minimum ? ((float) slider.getValue() - minimum) / (maximum - minimum) : 0.0f;
    };
}

//==============================================================================
void Q27GUI::setUpSlider (juce::Slider& slider, LAFs::SliderLAF& look)
{
    // The slider keeps a pointer to the look and does not own it, so the look must stay alive for
    // as long as it is in use. Adding the child puts it on top of those added before, which makes
    // the order of these calls the stacking order.
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setLookAndFeel (&look);
    slider.addListener (this);
    addAndMakeVisible (slider);

    // Only looks with style id 1 are given the theme here, and they get whatever themeIndex holds
    // at the time of the call.
    if (look.getStyleId() == 1)
        look.setTheme (themeIndex);
}

void Q27GUI::setUpTextSlider (juce::Slider& slider, juce::LookAndFeel& look)
{
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setLookAndFeel (&look);
    slider.addListener (this);
    // The number of pixels the mouse must travel for the full range, so a higher value means finer
    // control. A caller that wants another value has to set it after this call.
    slider.setMouseDragSensitivity (400);
    addAndMakeVisible (slider);
}

void Q27GUI::setUpButton (MToggleButton& button, LAFs::ButtonLAF& look)
{
    // With this on, JUCE flips the toggle state before it notifies listeners, so buttonClicked()
    // finds the new state in the button.
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);
    button.addListener (this);
    addAndMakeVisible (button);

    // Two images get a hit area of their own; with any other image the button keeps the area it
    // already had.
    if (look.getImageId() == 22)
        button.hitRect = { 0.35f, 0.12f, 0.3f, 0.3f };
    else if (look.getImageId() == 5)
        button.hitRect = { 0.25f, 0.25f, 0.5f, 0.5f };
}

// A missing entry reads as a text that matches no word, so it takes the last choice of each
void Q27GUI::readSettings()
{
    // A text that names no theme gives an empty optional, and the theme then falls back to 1.
    themeIndex = themeNamed (processor.getExtraSetting (themeKey, extraType).toString()).value_or (1);
    grMeterColour = meterColourNamed (processor.getExtraSetting (clipMeterColourKey, extraType).toString());

    const auto clipPeak = ! settingIs (processor, clipMeterModeKey, "rms");
    clipMeterModeButton.setToggleState (clipPeak, juce::dontSendNotification);
    // The clip meter mode is a stored setting with no attachment, and the toggle above was set
    // without a notification. The processor is therefore told directly, with 1 for peak and 0 for
    // rms.
    processor.parameterChanged (clipMeterModeID, clipPeak ? 1.0f : 0.0f);
}

// In the order the children lie on each other, each later one above the earlier ones
void Q27GUI::setUpChildren()
{
    const auto positionOut = ! settingIs (processor, vuMeterLRPosKey, "in");

    setUpButton (bypassButton, bypassLook);
    setUpButton (phaseFlipButton, phaseFlipLook);
    setUpButton (mixedPhaseFlipButton, mixedPhaseFlipLook);
    setUpButton (sidechainButton, sidechainLook);
    setUpButton (modButton, modLook);
    setUpButton (autoAttackButton, autoAttackLook);
    setUpButton (autoReleaseButton, autoReleaseLook);
    setUpButton (expanderButton, expanderLook);
    setUpButton (sidechainListenButton, sidechainListenLook);
    setUpButton (linkButton, linkLook);
    setUpSlider (linkAmountSlider, linkAmountLook);
    setUpButton (deltaButton, deltaLook);
    setUpButton (inputEq1Button, inputEq1Look);
    setUpButton (inputEq2Button, inputEq2Look);
    setUpButton (sidechainEq1Button, sidechainEq1Look);
    setUpButton (sidechainEq2Button, sidechainEq2Look);
    // Called once the four EQ switches are set up, because setUpButton() makes each of them
    // visible and would undo any hiding done earlier.
    updateEqPage();

    setUpButton (brickwallButton, brickwallLook);
    setUpTextSlider (brickwallThresholdSlider, brickwallThresholdLook);
    setUpTextSlider (brickwallReleaseSlider, brickwallReleaseLook);
    // Replaces the 400 set by setUpTextSlider(), so it has to come after it. A drag of 50 pixels
    // now covers half the travel instead of an eighth.
    brickwallThresholdSlider.setMouseDragSensitivity (100);
    brickwallReleaseSlider.setMouseDragSensitivity (100);
    setUpSlider (midSideSlider, midSideLook);
    setUpButton (soloMidSideButton, soloMidSideLook);
    // The attachment set this slider before the panel listened to it, so the handler is run by
    // hand. It comes after the solo switch is set up, since that step makes the switch visible.
    // The filter order and mix position sliders get the same call for the same first value.
    sliderValueChanged (&midSideSlider);   // the solo switch shows only in the mid and side modes
    setUpSlider (sidechainFilterOrderSlider, sidechainFilterOrderLook);
    sliderValueChanged (&sidechainFilterOrderSlider);
    clipPositionLook.defaultPosition = 4;
    setUpSlider (clipPositionSlider, clipPositionLook);

    // Added before thresholdSlider, so that where the two overlap the slider lies on top and gets
    // the mouse first. o2Ring and o2Slider follow the same order.
    thresholdRing.setTheme (themeIndex);
    addAndMakeVisible (thresholdRing);

    // The first pair fixes the element type and the braced ones after it convert to that type, so
    // a slider or look of an unrelated class cannot simply be added to the list.
    for (auto [slider, look] : { std::pair (&thresholdSlider, &thresholdLook), { &ratioSlider, &ratioLook },
                                 { &kneeSlider, &kneeLook }, { &attackSlider, &attackLook },
                                 { &releaseSlider, &releaseLook }, { &sidechainHpfSlider, &sidechainHpfLook } })
        setUpSlider (*slider, *look);

    setUpButton (attackGrooveButton, attackGrooveLook);
    setUpButton (releaseGrooveButton, releaseGrooveLook);

    for (auto [slider, look] : { std::pair (&inputLowBellFreqSlider, &inputLowBellFreqLook),
                                 { &inputHighBellFreqSlider, &inputHighBellFreqLook },
                                 { &sidechainLowBellFreqSlider, &sidechainLowBellFreqLook },
                                 { &sidechainHighBellFreqSlider, &sidechainHighBellFreqLook },
                                 { &grLimitSlider, &grLimitLook },
                                 { &inputLowBellGainSlider, &inputLowBellGainLook },
                                 { &inputHighBellGainSlider, &inputHighBellGainLook },
                                 { &sidechainLowBellGainSlider, &sidechainLowBellGainLook },
                                 { &sidechainHighBellGainSlider, &sidechainHighBellGainLook } })
        setUpSlider (*slider, *look);

    inputEqLed.setState (themeIndex, 0, 0);
    sidechainEqLed.setState (themeIndex, 1, 0);
    addAndMakeVisible (inputEqLed);
    addAndMakeVisible (sidechainEqLed);

    for (auto [slider, look] : { std::pair (&eqPageSlider, &eqPageLook),
                                 { &inputBand1TypeSlider, &inputBand1TypeLook },
                                 { &inputBand2TypeSlider, &inputBand2TypeLook },
                                 { &sidechainBand1TypeSlider, &sidechainBand1TypeLook },
                                 { &sidechainBand2TypeSlider, &sidechainBand2TypeLook } })
        setUpSlider (*slider, *look);

    o2Ring.setTheme (themeIndex);
    addAndMakeVisible (o2Ring);
    setUpSlider (o2Slider, o2Look);
    setUpSlider (masterOutSlider, masterOutLook);
    setUpSlider (mixPositionSlider, mixPositionLook);
    sliderValueChanged (&mixPositionSlider);

    inputClassLook.defaultPosition = 0;
    outputClassLook.defaultPosition = 0;

    // The pair type is written out with base class pointers so that sliders of different classes
    // fit into one list; clipperSlider, for one, has the hit area fields set below, which
    // juce::Slider lacks.
    for (auto [slider, look] : { std::pair<juce::Slider*, LAFs::SliderLAF*> (&inputTransformerSlider, &inputTransformerLook),
                                 { &outputTransformerSlider, &outputTransformerLook },
                                 { &clipperSlider, &clipperLook }, { &clipperReleaseSlider, &clipperReleaseLook },
                                 { &mixSlider, &mixLook }, { &pressureSlider, &pressureLook },
                                 { &inputClassSlider, &inputClassLook }, { &outputClassSlider, &outputClassLook } })
        setUpSlider (*slider, *look);

    // The two trim sliders are styled and added only further down. That order does no harm,
    // because setUpSlider() does not touch these fields.
    for (auto* slider : { &clipperSlider, &clipperReleaseSlider, &inputTrimSlider, &outputTrimSlider })
    {
        slider->hitMode = 2;
        slider->circleCentreX = 1.0f;
        slider->circleCentreY = 0.6f;
        slider->circleRadius = 0.8f;
        slider->textBoxFractions = { 0.0f, 0.6f, 1.0f, 1.0f };
    }

    clipMeter.setTheme (themeIndex);
    loadGainReductionMeterImages (grMeterColour, themeIndex);

    for (auto* meter : std::initializer_list<juce::Component*> { &inputMeterLeft, &inputMeterRight, &outputMeterLeft,
                                                                &outputMeterRight, &grMeter })
        addAndMakeVisible (meter);

    // Added after the level and gain reduction meters and before clipMeter, so it takes clicks
    // where it covers the former and gives way to the latter.
    meterColourButton.setClickingTogglesState (true);
    meterColourButton.addListener (this);
    addAndMakeVisible (meterColourButton);
    addAndMakeVisible (clipMeter);

    // All six readouts are styled together, but the left and right level readouts are added later,
    // after the meter position buttons, so that they lie above them.
    for (auto* readout : { &clipReadout, &inputLevelReadout, &outputLevelReadout, &grReadout, &leftLevelReadout, &rightLevelReadout })
    {
        readout->setColour (juce::Label::textColourId, juce::Colour (0xff32cd32));
        readout->setJustificationType (juce::Justification::centred);
    }

    addAndMakeVisible (clipReadout);
    addAndMakeVisible (brickwallMeter);
    addAndMakeVisible (grLimitLed);
    addAndMakeVisible (inputLevelReadout);
    addAndMakeVisible (outputLevelReadout);
    addAndMakeVisible (grReadout);

    setUpButton (meterResetButton, meterResetLook);
    // Fully transparent but still visible to JUCE, so it keeps receiving clicks. setVisible
    // (false) would stop them.
    meterResetButton.setAlpha (0.0f);
    // Set by hand because setUpButton(), unlike setUpSlider(), passes no theme on.
    clipMeterModeLook.setTheme (themeIndex);
    setUpButton (clipMeterModeButton, clipMeterModeLook);
    setUpTextSlider (soulSlider, soulLook);

    setUpButton (meterPositionLeftButton, meterPositionLeftLook);
    setUpButton (meterPositionRightButton, meterPositionRightLook);
    // One stored setting drives both buttons, so they start in the same state.
    // bringViewsIntoLine() runs their handlers later.
    meterPositionLeftButton.setToggleState (positionOut, juce::dontSendNotification);
    meterPositionRightButton.setToggleState (positionOut, juce::dontSendNotification);
    addAndMakeVisible (leftLevelReadout);
    addAndMakeVisible (rightLevelReadout);

    // The temp sliders have no attachment to give them a range. A skew of 0.5 leaves more travel
    // to the low end: the middle of the travel stands for a quarter of the range, here 15 + 0.25 *
    // 19985, or about 5011.
    tempLowshelfBellFreqSlider.setRange (15.0, 20000.0, 0.0);
    tempLowshelfBellFreqSlider.setSkewFactor (0.5);
    tempHighshelfBellFreqSlider.setRange (100.0, 20000.0, 0.0);
    tempHighshelfBellFreqSlider.setSkewFactor (0.5);
    // The float 1.2f widened to double is slightly more than 1.2, so a value that comes from a
    // float of 1.2 still fits without being clamped.
    tempLowshelfBellGainSlider.setRange (0.0, (double) 1.2f, 0.0);
    tempHighshelfBellGainSlider.setRange (0.0, (double) 1.2f, 0.0);

    for (auto* look : { &tempLowshelfBellFreqLook, &tempHighshelfBellFreqLook, &tempLowshelfBellGainLook,
                        &tempHighshelfBellGainLook, &tempAutoAttackSpeedRatioLook, &tempAutoReleaseSpeedRatioLook })
        look->showValueBox = false;

    tempAutoAttackSpeedRatioLook.forceFrame = true;
    tempAutoReleaseSpeedRatioLook.forceFrame = true;

    for (auto [slider, look] : { std::pair (&tempLowshelfBellFreqSlider, &tempLowshelfBellFreqLook),
                                 { &tempHighshelfBellFreqSlider, &tempHighshelfBellFreqLook },
                                 { &tempLowshelfBellGainSlider, &tempLowshelfBellGainLook },
                                 { &tempHighshelfBellGainSlider, &tempHighshelfBellGainLook },
                                 { &tempAutoAttackSpeedRatioSlider, &tempAutoAttackSpeedRatioLook },
                                 { &tempAutoReleaseSpeedRatioSlider, &tempAutoReleaseSpeedRatioLook } })
    {
        setUpSlider (*slider, *look);
        // Must follow setUpSlider(), which makes the slider visible. The place in the stack is
        // settled here too, so showing the slider later does not change it.
        slider->setVisible (false);
    }

    for (auto [slider, look] : { std::pair<juce::Slider*, LAFs::SliderLAF*> (&autoAttackSpeedRatioSlider, &autoAttackSpeedRatioLook),
                                 { &autoReleaseSpeedRatioSlider, &autoReleaseSpeedRatioLook },
                                 { &inputTrimSlider, &inputTrimLook }, { &outputTrimSlider, &outputTrimLook },
                                 { &mixingRuleSlider, &mixingRuleLook }, { &o2PositionSlider, &o2PositionLook },
                                 { &transformerHpfSlider, &transformerHpfLook } })
        setUpSlider (*slider, *look);

    setUpButton (saveSizeButton, saveSizeLook);
}

void Q27GUI::bringViewsIntoLine()
{
    // Calls the handler directly instead of triggering a click, which would flip each toggle. The
    // buttons are passed in the state that the attachments and saved settings gave them.
    for (auto* button : { &inputEq1Button, &inputEq2Button, &sidechainEq1Button, &sidechainEq2Button, &clipMeterModeButton,
                          &brickwallButton, &meterPositionLeftButton, &meterPositionRightButton })
        buttonClicked (button);

    // Set after the loop and ahead of the next three calls, so the auto attack, auto release and
    // EQ page handlers run with the flag on.
    instantViewSwitch = true;
    buttonClicked (&autoAttackButton);
    buttonClicked (&autoReleaseButton);
    sliderValueChanged (&eqPageSlider);
}
