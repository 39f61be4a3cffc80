/*
 * Turns design-space rectangles into pixel bounds and hands them to the panel's controls, so that
 * they stay on the artwork at whatever size the panel has. resized() walks the layout table and
 * sends each entry through the helper that fits the control: some set only bounds, others also
 * pass the new size to a look-and-feel object or a font. The helpers keep nothing between calls
 * and work from the panel's current width and height, so resized() can be run again at an
 * unchanged size, as PluginEditor::applyTheme() does. paint() adds the box of the gain reduction
 * meter.
 */
#include "Q27GUI.h"

#include "compat/JuceCompat.h"

namespace layout = artwork::layout;

namespace
{
    constexpr float designWidth = artwork::designWidth;
    constexpr float designHeight = artwork::designHeight;
    // A height in design units, not pixels. placeLabel() scales it with the panel, so at 1.5 times
    // the design height the readouts get a font 16.5 pixels high.
    constexpr float readoutFontHeight = 11.0f;
}

void Q27GUI::paint (juce::Graphics& g)
{
    // Until loadGainReductionMeterImages() has loaded a box the image is null and nothing is
    // drawn. stretchToFit fills the whole rectangle even where its proportions differ from those
    // of the image.
    if (grMeterBoxImage.isValid())
        g.drawImage (grMeterBoxImage, artwork::meterBoxRect ((float) getWidth(), (float) getHeight()),
                     juce::RectanglePlacement::stretchToFit);
}

//==============================================================================
void Q27GUI::placeSlider (artwork::GridRect r, juce::Slider& slider, LAFs::SliderLAF& look)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto bounds = artwork::sliderBounds (r, w, h);
    // The size comes from the finished integer bounds rather than from the grid rectangle, so the
    // image geometry is worked out for exactly the pixels the slider gets.
    const auto iw = (float) bounds.getWidth();
    const auto ih = (float) bounds.getHeight();
    const auto geometry = artwork::sliderImageGeometry (look.getStyleId(), iw, ih);

    // The look gets its geometry before the slider is moved: setBounds() can call the slider's
    // resized() at once, and whatever asks the look for sizes there must find the new ones.
    look.setImageBounds (iw, ih, geometry.width, geometry.height, geometry.centreX, geometry.centreY);
    slider.setBounds (bounds);
    // The mouse travel for the full range grows with the panel, so a drag feels the same relative
    // to the artwork. With a drag factor of 1 and a grid width of 80, it is 40 pixels at the
    // design width and 80 at twice that. The lower limit of 1 matters for a tiny or still unsized
    // panel, where the cast gives 0 and the slider requires a positive distance.
    slider.setMouseDragSensitivity (juce::jmax (1, (int) (w * geometry.dragFactor * r.w * 0.5f / designWidth)));
}

// Works like placeSlider(), but without style geometry or drag distance: the look receives the
// button's size and, for one image id, a smaller image rectangle.
void Q27GUI::placeButton (artwork::GridRect r, juce::Button& button, LAFs::ButtonLAF& look)
{
    const auto bounds = artwork::buttonBounds (r, (float) getWidth(), (float) getHeight());
    const auto bw = (float) bounds.getWidth();
    const auto bh = (float) bounds.getHeight();

    button.setBounds (bounds);
    // Four zeros are passed for every button first, and the call below replaces them for image 20
    // alone. There a button of 60 by 30 pixels gets an image of 40 by 20 around the point 30, 15.
    look.setImageBounds (bw, bh, 0.0f, 0.0f, 0.0f, 0.0f);

    // The meter-mode image is drawn smaller than its button, centred
    if (look.getImageId() == 20)
        look.setImageBounds (bw, bh, bw * 0.6666667f, bh * 0.6666667f, bw * 0.5f, bh * 0.5f);
}

// For components that need no size beyond their own bounds, such as meters, LEDs and rings.
// placeLabel() also ends here.
void Q27GUI::placeCentred (artwork::CentredRect r, juce::Component& component)
{
    component.setBounds (artwork::centredBounds (r, (float) getWidth(), (float) getHeight()));
}

// The look is given the full component size as its knob size, taken from the rounded bounds and
// set before setBounds() for the same reason as in placeSlider().
void Q27GUI::placeLabelSlider (artwork::CentredRect r, juce::Slider& slider, LabelSliderLAF& look)
{
    const auto bounds = artwork::centredBounds (r, (float) getWidth(), (float) getHeight());
    look.setKnobSize ((float) bounds.getWidth(), (float) bounds.getHeight());
    slider.setBounds (bounds);
}

// The same steps as placeLabelSlider(), for the other look class that has a setKnobSize() of its
// own. A change to the order or rounding in one belongs in both.
void Q27GUI::placeSoulSlider (artwork::CentredRect r, juce::Slider& slider, Q27SoulSliderLAF& look)
{
    const auto bounds = artwork::centredBounds (r, (float) getWidth(), (float) getHeight());
    look.setKnobSize ((float) bounds.getWidth(), (float) bounds.getHeight());
    slider.setBounds (bounds);
}

void Q27GUI::placeLabel (artwork::CentredRect r, juce::Label& label, float fontHeight)
{
    // Only the panel's height counts, so widening the panel leaves the text size alone. The lower
    // limit keeps the font height above zero while the panel has no height yet.
    const auto height = juce::jlimit (0.1f, 10000.0f, fontHeight * (float) getHeight() / designHeight);
    // The font is rebuilt from a fixed starting height on each call instead of scaling the label's
    // current font, so repeated resizing cannot accumulate rounding errors.
    auto font = compat::makeFont (14.0f);

    if (! juce::approximatelyEqual (font.getHeight(), height))
        font.setHeight (height);

    // Setting an equal font would repaint the label for nothing
    if (label.getFont() != font)
        label.setFont (font);

    placeCentred (r, label);
}

//==============================================================================
// Every rectangle comes from the layout table the artwork was drawn for.
void Q27GUI::resized()
{
    // Components are placed whether or not they are visible, so one that is shown later already
    // has the right bounds.
    placeButton (layout::bypass, bypassButton, bypassLook);
    placeButton (layout::delta, deltaButton, deltaLook);
    placeButton (layout::outputPhase, mixedPhaseFlipButton, mixedPhaseFlipLook);
    placeButton (layout::inputPhase, phaseFlipButton, phaseFlipLook);
    placeButton (layout::sidechain, sidechainButton, sidechainLook);
    placeSlider (layout::clipPosition, clipPositionSlider, clipPositionLook);
    placeButton (layout::mod, modButton, modLook);
    placeSlider (layout::transformerHpf, transformerHpfSlider, transformerHpfLook);
    placeButton (layout::meterReset, meterResetButton, meterResetLook);
    placeButton (layout::brickwall, brickwallButton, brickwallLook);
    placeLabelSlider (layout::brickwallThreshold, brickwallThresholdSlider, brickwallThresholdLook);
    placeLabelSlider (layout::brickwallRelease, brickwallReleaseSlider, brickwallReleaseLook);
    placeCentred (layout::brickwallMeter, brickwallMeter);
    placeSlider (layout::midSide, midSideSlider, midSideLook);
    placeButton (layout::soloMidSide, soloMidSideButton, soloMidSideLook);
    placeSoulSlider (layout::soul, soulSlider, soulLook);
    // The ring and its slider have separate table entries of different kinds, a CentredRect and a
    // GridRect. Moving this control means changing both, and the same holds for o2Ring and
    // o2Slider below.
    placeCentred (layout::thresholdRing, thresholdRing);
    placeSlider (layout::threshold, thresholdSlider, thresholdLook);
    placeSlider (layout::ratio, ratioSlider, ratioLook);
    placeSlider (layout::knee, kneeSlider, kneeLook);
    placeButton (layout::kneeType, kneeTypeButton, kneeTypeLook);
    // Three sliders share the attack rectangle, and the release rectangle is shared in the same
    // way below. Each has its own look, which must be sized separately even though the bounds come
    // out equal.
    placeSlider (layout::attack, attackSlider, attackLook);
    placeSlider (layout::attack, autoAttackSpeedRatioSlider, autoAttackSpeedRatioLook);
    placeSlider (layout::attack, tempAutoAttackSpeedRatioSlider, tempAutoAttackSpeedRatioLook);
    placeButton (layout::attackGroove, attackGrooveButton, attackGrooveLook);
    placeButton (layout::releaseGroove, releaseGrooveButton, releaseGrooveLook);
    placeSlider (layout::release, releaseSlider, releaseLook);
    placeSlider (layout::release, autoReleaseSpeedRatioSlider, autoReleaseSpeedRatioLook);
    placeSlider (layout::release, tempAutoReleaseSpeedRatioSlider, tempAutoReleaseSpeedRatioLook);
    placeSlider (layout::sidechainHpf, sidechainHpfSlider, sidechainHpfLook);
    placeCentred (layout::inputEqLed, inputEqLed);
    placeCentred (layout::sidechainEqLed, sidechainEqLed);
    placeSlider (layout::eqPage, eqPageSlider, eqPageLook);
    // The input and side-chain versions of a band control lie exactly on top of each other, here
    // and in the frequency, gain and on/off entries below. Whatever switches between them has to
    // work by visibility, not by position.
    placeSlider (layout::band1Type, inputBand1TypeSlider, inputBand1TypeLook);
    placeSlider (layout::band2Type, inputBand2TypeSlider, inputBand2TypeLook);
    placeSlider (layout::band1Type, sidechainBand1TypeSlider, sidechainBand1TypeLook);
    placeSlider (layout::band2Type, sidechainBand2TypeSlider, sidechainBand2TypeLook);
    placeSlider (layout::inputClass, inputClassSlider, inputClassLook);
    placeSlider (layout::outputClass, outputClassSlider, outputClassLook);
    placeSlider (layout::lowBellFreq, inputLowBellFreqSlider, inputLowBellFreqLook);
    placeSlider (layout::lowBellFreq, sidechainLowBellFreqSlider, sidechainLowBellFreqLook);
    placeSlider (layout::highBellFreq, inputHighBellFreqSlider, inputHighBellFreqLook);
    placeSlider (layout::highBellFreq, sidechainHighBellFreqSlider, sidechainHighBellFreqLook);
    // The temp sliders take the same places as the bell controls, so these spots hold three
    // sliders each.
    placeSlider (layout::lowBellFreq, tempLowshelfBellFreqSlider, tempLowshelfBellFreqLook);
    placeSlider (layout::highBellFreq, tempHighshelfBellFreqSlider, tempHighshelfBellFreqLook);
    placeSlider (layout::lowBellGain, inputLowBellGainSlider, inputLowBellGainLook);
    placeSlider (layout::lowBellGain, sidechainLowBellGainSlider, sidechainLowBellGainLook);
    placeSlider (layout::highBellGain, inputHighBellGainSlider, inputHighBellGainLook);
    placeSlider (layout::highBellGain, sidechainHighBellGainSlider, sidechainHighBellGainLook);
    placeSlider (layout::lowBellGain, tempLowshelfBellGainSlider, tempLowshelfBellGainLook);
    placeSlider (layout::highBellGain, tempHighshelfBellGainSlider, tempHighshelfBellGainLook);
    placeButton (layout::eq1, inputEq1Button, inputEq1Look);
    placeButton (layout::eq1, sidechainEq1Button, sidechainEq1Look);
    placeButton (layout::eq2, inputEq2Button, inputEq2Look);
    placeButton (layout::eq2, sidechainEq2Button, sidechainEq2Look);
    placeCentred (layout::o2Ring, o2Ring);
    placeSlider (layout::o2, o2Slider, o2Look);
    placeSlider (layout::masterOut, masterOutSlider, masterOutLook);
    placeSlider (layout::inputTransformer, inputTransformerSlider, inputTransformerLook);
    placeSlider (layout::outputTransformer, outputTransformerSlider, outputTransformerLook);
    placeSlider (layout::grLimit, grLimitSlider, grLimitLook);
    placeSlider (layout::clipper, clipperSlider, clipperLook);
    placeSlider (layout::clipperRelease, clipperReleaseSlider, clipperReleaseLook);
    placeSlider (layout::mix, mixSlider, mixLook);
    placeSlider (layout::pressure, pressureSlider, pressureLook);
    placeButton (layout::expander, expanderButton, expanderLook);
    placeButton (layout::autoAttack, autoAttackButton, autoAttackLook);
    placeButton (layout::autoRelease, autoReleaseButton, autoReleaseLook);
    placeButton (layout::sidechainListen, sidechainListenButton, sidechainListenLook);
    placeButton (layout::link, linkButton, linkLook);
    placeSlider (layout::linkAmount, linkAmountSlider, linkAmountLook);
    placeButton (layout::meterPositionLeft, meterPositionLeftButton, meterPositionLeftLook);
    placeButton (layout::meterPositionRight, meterPositionRightButton, meterPositionRightLook);
    placeCentred (layout::inputMeterLeft, inputMeterLeft);
    placeCentred (layout::outputMeterLeft, outputMeterLeft);
    placeCentred (layout::inputMeterRight, inputMeterRight);
    placeCentred (layout::outputMeterRight, outputMeterRight);
    placeCentred (layout::grMeter, grMeter);
    placeCentred (layout::clipMeter, clipMeter);
    placeCentred (layout::meterColourButton, meterColourButton);
    // Alpha 0 makes the button invisible but leaves it clickable; setVisible (false) would also
    // stop the mouse clicks.
    meterColourButton.setAlpha (0.0f);
    placeCentred (layout::grLimitLed, grLimitLed);
    placeLabel (layout::clipReadout, clipReadout, readoutFontHeight);
    placeLabel (layout::inputLevelReadout, inputLevelReadout, readoutFontHeight);
    placeLabel (layout::outputLevelReadout, outputLevelReadout, readoutFontHeight);
    placeLabel (layout::grReadout, grReadout, readoutFontHeight);
    placeButton (layout::clipMeterMode, clipMeterModeButton, clipMeterModeLook);
    placeLabel (layout::leftLevelReadout, leftLevelReadout, readoutFontHeight);
    placeLabel (layout::rightLevelReadout, rightLevelReadout, readoutFontHeight);
    placeSlider (layout::mixPosition, mixPositionSlider, mixPositionLook);
    placeSlider (layout::sidechainFilterOrder, sidechainFilterOrderSlider, sidechainFilterOrderLook);
    placeSlider (layout::inputTrim, inputTrimSlider, inputTrimLook);
    placeSlider (layout::outputTrim, outputTrimSlider, outputTrimLook);
    placeSlider (layout::o2Position, o2PositionSlider, o2PositionLook);
    placeButton (layout::saveSize, saveSizeButton, saveSizeLook);
    placeButton (layout::meterMode, meterModeButton, meterModeLook);
    // This member is a slider too, despite lacking the suffix. Its value is translated by
    // themeForSelectorValue().
    placeSlider (layout::themeSelector, themeSelector, themeSelectorLook);
    placeCentred (layout::presetBar, presetBar);
}
