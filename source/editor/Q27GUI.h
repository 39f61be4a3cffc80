#pragma once

#include "parameters/SharedConstants.h"
#include "presets/PresetManagerGui.h"
#include "ui/ArtworkGeometry.h"
#include "ui/controls/CrossMovement.h"
#include "ui/controls/MSlider.h"
#include "ui/controls/MToggleButton.h"
#include "ui/lookandfeel/ButtonLAF.h"
#include "ui/lookandfeel/LabelSliderLAF.h"
#include "ui/lookandfeel/Q27SoulSliderLAF.h"
#include "ui/lookandfeel/SliderLAF.h"
#include "ui/meters/BrickwallLimiterGRMeter.h"
#include "ui/meters/CircleLEDComponent.h"
#include "ui/meters/ClipMeter.h"
#include "ui/meters/EQLEDComponent.h"
#include "ui/meters/GRLimitLEDComponent.h"
#include "ui/meters/GainReductionMeter.h"
#include "ui/meters/IOMeter.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <optional>
#include <vector>

// A forward declaration is enough here because the class only takes and keeps a reference. Code
// that calls into the processor has to include its full header, as the event code does.
class PluginProcessor;

// The main panel: every knob, fader and switch bound to its parameter, the meters with their
// value sources, the LEDs, the readouts and the preset bar. Each look is declared before the
// controls it draws and the attachments last, so destruction takes the attachments first, then
// the controls, and every look only after its control.
class Q27GUI : public juce::AudioProcessorEditor,
               public juce::Button::Listener,
               public juce::Slider::Listener,
               public juce::MultiTimer
{
public:
    // The reference is kept for the panel's whole life, so the processor has to outlive the
    // editor.
    explicit Q27GUI (PluginProcessor& processor);
    ~Q27GUI() override;

    void paint (juce::Graphics& g) override;
    void resized() override;
    // Tells the buttons apart by address, not by name, since several of them are built with an
    // empty name. A button that matches no branch is ignored.
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider* slider) override;
    // Dispatches on the ids declared below. An id without a case there does nothing, so a new
    // timer needs both an id and a case.
    void timerCallback (int timerID) override;

    void applyTheme (int theme);
    void loadGainReductionMeterImages (int colour, int theme);

    // The theme on every themed part, the background and the preset list's look
    void showTheme (int theme);

    // The words the settings hold, read in any case, for the themes (0 dark, 1 bright, 2 grey)
    // and the meter's faces (0 black, 1 yellow, 2 blue); a word that names no theme gives none
    static std::optional<int> themeNamed (const juce::String& word);
    static juce::String themeWord (int theme);
    // Returns a plain int where themeNamed returns an optional, so a caller gets no separate sign
    // that the word was unknown.
    static int meterColourNamed (const juce::String& word);
    static juce::String meterColourWord (int colour);

    // The theme selector's value for a theme (0 bright, 1 dark, 2 grey), and back
    static double selectorValueFor (int theme);
    // The selector and the theme index number dark and bright the other way round: selector value
    // 0 stands for theme 1 and value 1 for theme 0, while grey is 2 in both. Passing one where the
    // other is expected therefore swaps dark and bright without any error.
    static int themeForSelectorValue (double value);
    // Writes the width and height the panel has at the moment of the call. It doesn't raise the
    // change flags, so a caller that wants the change announced calls setFlags as well, as the
    // save button's branch does.
    void saveWindowSize();
    // Works from the current page slider and EQ switches, not from arguments, so it can be called
    // again after either has changed.
    void updateEqPage();
    void updateInputEqLed();
    void updateSidechainEqLed();
    // Gives the nearest of whole, half and next whole with cut points at 0.33 and 0.66, which
    // steadies the averaged level readouts.
    static float roundToHalfStep (float value);

    // Placement on the panel's design grids, scaled to its size; the editor's top bar uses them too
    void placeSlider (artwork::GridRect r, juce::Slider& slider, LAFs::SliderLAF& look);
    void placeButton (artwork::GridRect r, juce::Button& button, LAFs::ButtonLAF& look);
    void placeCentred (artwork::CentredRect r, juce::Component& component);

    // The ID of the parameter attached to the control, or to the control that holds it; empty
    // for a component bound to none
    juce::String parameterIdAttachedTo (const juce::Component* component) const;

    // Timer ids of the MultiTimer base
    static constexpr int refreshTimer = 0;
    // Runs once: its first tick stops it, clears the modified mark and starts the processor's own
    // marker timer.
    static constexpr int openedTimer = 2;
    // The three animation ids each belong to one view, so the EQ page, the attack knob and the
    // release knob can be in motion at the same time without stopping one another.
    static constexpr int eqPageAnimationTimer = 7;
    static constexpr int attackAnimationTimer = 8;
    static constexpr int releaseAnimationTimer = 9;

    //==============================================================================
    int grMeterColour = 0;
    // The theme index, not the selector's value. The EQ LEDs are given it on every refresh tick,
    // so a new value reaches them without a call of their own.
    int themeIndex = 1;
    // Clicked by the refresh tick rather than by the user: one click is triggered when settings
    // have changed since the tick before.
    juce::ToggleButton infoDumpButton;
    juce::Image backgroundImage;
    EQLEDComponent inputEqLed, sidechainEqLed;

    LAFs::ButtonLAF phaseFlipLook { 9, false, false };
    LAFs::ButtonLAF mixedPhaseFlipLook { 8, false, false };
    LAFs::ButtonLAF bypassLook { 2, false, false };
    LAFs::ButtonLAF sidechainLook { 11, false, false };
    LAFs::ButtonLAF modLook { 17, false, false };
    LAFs::ButtonLAF meterResetLook { 20, false, false };
    LAFs::ButtonLAF meterModeLook { 20, false, false };
    LAFs::ButtonLAF autoAttackLook { 22, false, false };
    LAFs::ButtonLAF autoReleaseLook { 22, false, false };
    LAFs::ButtonLAF expanderLook { 22, false, false };
    LAFs::ButtonLAF sidechainListenLook { 22, true, false };
    LAFs::ButtonLAF linkLook { 22, false, false };
    LAFs::ButtonLAF deltaLook { 23, true, false };
    LAFs::ButtonLAF inputEq1Look { 22, false, false };
    LAFs::ButtonLAF inputEq2Look { 22, false, false };
    LAFs::ButtonLAF sidechainEq1Look { 22, false, false };
    LAFs::ButtonLAF sidechainEq2Look { 22, false, false };
    LAFs::ButtonLAF clipMeterModeLook { 29, false, false };
    LAFs::ButtonLAF soloMidSideLook { 31, true, false };
    LAFs::ButtonLAF meterPositionLeftLook { 32, false, false };
    LAFs::ButtonLAF meterPositionRightLook { 33, false, false };
    LAFs::ButtonLAF saveSizeLook { 34, false, true };
    LAFs::ButtonLAF kneeTypeLook { 22, false, false };

    // Buttons and sliders built with a ParamID carry their parameter's ID as their constructor
    // argument; those built with an empty one act through buttonClicked instead.
    MToggleButton phaseFlipButton { ParamID::phaseflip };
    MToggleButton mixedPhaseFlipButton { ParamID::mixedphaseflip };
    MToggleButton bypassButton { ParamID::bypss };
    MToggleButton sidechainButton { ParamID::sidechain };
    MToggleButton modButton { ParamID::modvin };
    MToggleButton meterResetButton { {} };
    // Its toggle state is read on every refresh tick to choose between peak and RMS levels, so the
    // readouts follow it without being told of a click.
    MToggleButton meterModeButton { meterModeID };
    MToggleButton autoAttackButton { ParamID::autoat };
    MToggleButton autoReleaseButton { ParamID::autorl };
    MToggleButton expanderButton { ParamID::expbtn };
    MToggleButton sidechainListenButton { ParamID::scbtn };
    MToggleButton linkButton { ParamID::link };
    MToggleButton deltaButton { ParamID::delta };
    MToggleButton inputEq1Button { ParamID::ineq1onoff };
    MToggleButton inputEq2Button { ParamID::ineq2onoff };
    MToggleButton sidechainEq1Button { ParamID::sceq1onoff };
    MToggleButton sidechainEq2Button { ParamID::sceq2onoff };
    MToggleButton clipMeterModeButton { {} };
    MToggleButton soloMidSideButton { ParamID::solomidsidebtn };
    // This button and the next are two faces of one switch. A click on either copies its state to
    // the other, and the readouts look at the left one only, so code that sets one has to set
    // both.
    MToggleButton meterPositionLeftButton { {} };
    MToggleButton meterPositionRightButton { {} };
    MToggleButton saveSizeButton { {} };
    MToggleButton kneeTypeButton { ParamID::ca_q27_kneetype_btn };

    LAFs::ButtonLAF brickwallLook { 30, false, false };
    MToggleButton brickwallButton { ParamID::brickbtn };

    LabelSliderLAF brickwallThresholdLook { " dB" };
    // Shown only while the brickwall switch is on, together with the release slider and the
    // brickwall meter.
    juce::Slider brickwallThresholdSlider { ParamID::brickthreshold };
    LabelSliderLAF brickwallReleaseLook { " ms" };
    juce::Slider brickwallReleaseSlider { ParamID::ca_q27_bwrls_sldr };

    Q27SoulSliderLAF soulLook;

    // Each slider has a look of its own even where the arguments are equal, because a look holds
    // per-control state: the frame last drawn, the number of frames and a forced frame.
    LAFs::SliderLAF clipperLook { 4, false };
    LAFs::SliderLAF clipperReleaseLook { 3, false };
    LAFs::SliderLAF inputTrimLook { 3, false };
    LAFs::SliderLAF outputTrimLook { 3, false };
    LAFs::SliderLAF thresholdLook { 1, false };
    LAFs::SliderLAF ratioLook { 1, false };
    LAFs::SliderLAF kneeLook { 1, false };
    LAFs::SliderLAF attackLook { 1, false };
    LAFs::SliderLAF releaseLook { 1, false };
    LAFs::SliderLAF sidechainHpfLook { 1, false };
    LAFs::SliderLAF inputLowBellFreqLook { 1, false };
    LAFs::SliderLAF inputHighBellFreqLook { 1, false };
    LAFs::SliderLAF sidechainLowBellFreqLook { 1, false };
    LAFs::SliderLAF sidechainHighBellFreqLook { 1, false };
    LAFs::SliderLAF o2Look { 1, false };
    LAFs::SliderLAF masterOutLook { 1, false };
    LAFs::SliderLAF inputTransformerLook { 1, false };
    LAFs::SliderLAF outputTransformerLook { 1, false };
    LAFs::SliderLAF grLimitLook { 5, false };
    LAFs::SliderLAF inputLowBellGainLook { 5, false };
    LAFs::SliderLAF inputHighBellGainLook { 5, false };
    LAFs::SliderLAF sidechainLowBellGainLook { 5, false };
    LAFs::SliderLAF sidechainHighBellGainLook { 5, false };
    LAFs::SliderLAF mixLook { 4, false };
    LAFs::SliderLAF pressureLook { 4, false };
    LAFs::SliderLAF eqPageLook { 11, true };
    LAFs::SliderLAF inputBand1TypeLook { 7, true };
    LAFs::SliderLAF inputBand2TypeLook { 8, true };
    LAFs::SliderLAF sidechainBand1TypeLook { 9, true };
    LAFs::SliderLAF sidechainBand2TypeLook { 10, true };
    LAFs::SliderLAF inputClassLook { 12, true };
    LAFs::SliderLAF outputClassLook { 12, true };
    LAFs::SliderLAF clipPositionLook { 13, true };
    LAFs::SliderLAF midSideLook { 14, true };
    LAFs::SliderLAF mixPositionLook { 17, true };
    LAFs::SliderLAF sidechainFilterOrderLook { 16, true };
    LAFs::SliderLAF tempLowshelfBellFreqLook { 1, false };
    LAFs::SliderLAF tempHighshelfBellFreqLook { 1, false };
    LAFs::SliderLAF tempLowshelfBellGainLook { 5, false };
    LAFs::SliderLAF tempHighshelfBellGainLook { 5, false };
    LAFs::SliderLAF autoAttackSpeedRatioLook { 1, false };
    LAFs::SliderLAF autoReleaseSpeedRatioLook { 1, false };
    LAFs::SliderLAF tempAutoAttackSpeedRatioLook { 1, false };
    LAFs::SliderLAF tempAutoReleaseSpeedRatioLook { 1, false };
    LAFs::SliderLAF mixingRuleLook { 1, false };
    LAFs::SliderLAF o2PositionLook { 17, true };
    LAFs::SliderLAF transformerHpfLook { 6, true };
    LAFs::SliderLAF linkAmountLook { 18, false };

    MSlider clipperSlider { ParamID::clipper };
    MSlider clipperReleaseSlider { ParamID::ca_q27_clipperrls_sldr };
    MSlider inputTrimSlider { ParamID::intrim };
    MSlider outputTrimSlider { ParamID::outtrim };
    juce::Slider thresholdSlider { ParamID::trshld };
    juce::Slider ratioSlider { ParamID::ratio };
    juce::Slider kneeSlider { ParamID::knee };
    juce::Slider attackSlider { ParamID::attck };
    juce::Slider releaseSlider { ParamID::rls };
    juce::Slider sidechainHpfSlider { ParamID::hpass };
    juce::Slider inputLowBellFreqSlider { ParamID::inlpbellfreq };
    juce::Slider inputHighBellFreqSlider { ParamID::inhpbellfreq };
    juce::Slider sidechainLowBellFreqSlider { ParamID::sclpbellfreq };
    juce::Slider sidechainHighBellFreqSlider { ParamID::schpbellfreq };
    juce::Slider o2Slider { ParamID::o2 };
    juce::Slider masterOutSlider { ParamID::masvol };
    juce::Slider inputTransformerSlider { ParamID::invol };
    juce::Slider outputTransformerSlider { ParamID::outvol };
    juce::Slider grLimitSlider { ParamID::gainrl };
    juce::Slider inputLowBellGainSlider { ParamID::inlpbellgain };
    juce::Slider inputHighBellGainSlider { ParamID::inhpbellgain };
    juce::Slider sidechainLowBellGainSlider { ParamID::sclpbellgain };
    juce::Slider sidechainHighBellGainSlider { ParamID::schpbellgain };
    juce::Slider mixSlider { ParamID::mix };
    juce::Slider pressureSlider { ParamID::pressure };
    // Value 1 is the input EQ and 0 the side-chain EQ. Any other value leaves the visible page as
    // it is.
    juce::Slider eqPageSlider { ParamID::schsw };
    juce::Slider inputBand1TypeSlider { ParamID::inbandsw1 };
    juce::Slider inputBand2TypeSlider { ParamID::inbandsw2 };
    juce::Slider sidechainBand1TypeSlider { ParamID::scbandsw1 };
    juce::Slider sidechainBand2TypeSlider { ParamID::scbandsw2 };
    juce::Slider inputClassSlider { ParamID::inclass };
    juce::Slider outputClassSlider { ParamID::outclass };
    juce::Slider clipPositionSlider { ParamID::clipposbtn };
    juce::Slider midSideSlider { ParamID::msbtn };
    juce::Slider soulSlider { ParamID::soul };
    juce::Slider mixPositionSlider { ParamID::mixpos };
    juce::Slider sidechainFilterOrderSlider { ParamID::scfilterorder };
    juce::Slider tempLowshelfBellFreqSlider { "tempLowshelfBellFreqSlider" };
    juce::Slider tempHighshelfBellFreqSlider { "tempHighshelfBellFreqSlider" };
    juce::Slider tempLowshelfBellGainSlider { "tempLowshelfBellGainSlider" };
    juce::Slider tempHighshelfBellGainSlider { "tempHighshelfBellGainSlider" };
    juce::Slider autoAttackSpeedRatioSlider { "autoAttackSpeedRatioSlider" };
    juce::Slider autoReleaseSpeedRatioSlider { "autoReleaseSpeedRatioSlider" };
    juce::Slider tempAutoAttackSpeedRatioSlider { "tempAutoAttackSpeedRatioSlider" };
    juce::Slider tempAutoReleaseSpeedRatioSlider { "tempAutoReleaseSpeedRatioSlider" };
    juce::Slider mixingRuleSlider { ParamID::mixingrule };
    juce::Slider o2PositionSlider { ParamID::o2pos };
    juce::Slider transformerHpfSlider { ParamID::ca_q27_k614hpf };
    juce::Slider linkAmountSlider { ParamID::link };

    // These run in the sliders' own units, from the value on the page being left to the value on
    // the page coming in.
    juce::SmoothedValue<float> lowFreqRamp, highFreqRamp, lowGainRamp, highGainRamp;
    // These run in frame numbers of the knob images, not in attack or release values, because the
    // two knobs they join can have different ranges.
    juce::SmoothedValue<float> attackFrameRamp, releaseFrameRamp;

    LAFs::SliderLAF themeSelectorLook { 2, true };
    // Visible only while the global theme setting holds the word "preset"; the refresh tick checks
    // this.
    juce::Slider themeSelector;

    PresetManagerGui presetBar;
    GRLimitLEDComponent grLimitLed;
    // Makes view switches take effect at once, without a glide. The attack and release switches
    // read it but leave it set, while an EQ page switch clears it, so the EQ page has to come last
    // when all three are to change instantly.
    bool instantViewSwitch = false;
    juce::TextButton meterColourButton;
    // Hides the base class's member of the same name, which has the general AudioProcessor type,
    // so that the panel can reach the plug-in's own settings and flags without a cast.
    PluginProcessor& processor;

    meters::IOMeter inputMeterLeft, inputMeterRight, outputMeterLeft, outputMeterRight;
    meters::GainReductionMeter grMeter;
    meters::ClipMeter clipMeter;
    meters::BrickwallLimiterGRMeter brickwallMeter;
    juce::Image grMeterBoxImage;

    juce::Label clipReadout, inputLevelReadout, outputLevelReadout, grReadout, leftLevelReadout, rightLevelReadout;

    CircleLEDComponent thresholdRing, o2Ring;

    LAFs::ButtonLAF attackGrooveLook { 5, false, false };
    LAFs::ButtonLAF releaseGrooveLook { 5, false, false };
    MToggleButton attackGrooveButton { ParamID::ca_q27_attackgroove_btn };
    MToggleButton releaseGrooveButton { ParamID::ca_q27_releasegroove_btn };

    // Built from references to the sliders, so these have to stay below the sliders they join. The
    // two transformer movements share masterOutSlider as their second control.
    CrossMovement trimMovement { inputTrimSlider, outputTrimSlider, true };
    CrossMovement inputTransformerMovement { inputTransformerSlider, masterOutSlider, false };
    CrossMovement outputTransformerMovement { outputTransformerSlider, masterOutSlider, false };

private:
    // One control bound to its parameter; the attachment is a button's or a slider's
    struct Binding
    {
        // Kept beside the control so that a component can be traced back to its parameter, which
        // the attachment itself doesn't offer.
        juce::String parameterID;
        // Not owned: the controls are members of the panel, and only the attachments are owned
        // here. The owning pointers also make a Binding movable but not copyable.
        juce::Component* control;
        std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> buttonAttachment;
        std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> sliderAttachment;
    };

    std::vector<Binding> bindControls();
    ValueSource levelSource (bool isOutput, int channel);
    ValueSource peakSource (bool isOutput, int channel);
    ValueSource positionSource (juce::Slider& slider);

    // Construction steps
    void setUpSlider (juce::Slider& slider, LAFs::SliderLAF& look);
    void setUpTextSlider (juce::Slider& slider, juce::LookAndFeel& look);
    void setUpButton (MToggleButton& button, LAFs::ButtonLAF& look);
    void readSettings();
    void setUpChildren();
    void bringViewsIntoLine();

    // Layout
    void placeLabelSlider (artwork::CentredRect r, juce::Slider& slider, LabelSliderLAF& look);
    void placeSoulSlider (artwork::CentredRect r, juce::Slider& slider, Q27SoulSliderLAF& look);
    void placeLabel (artwork::CentredRect r, juce::Label& label, float fontHeight);

    // Events
    void cycleMeterColour();
    // Tells the next refresh tick that settings have changed and marks the preset as modified. It
    // belongs after the setting has been stored.
    void setFlags();
    // One routine serves both attack and release, so the caller has to pass a matching set of
    // knobs, looks, ramp and timer id. A mixed set would move one view's knob with the other's
    // ramp.
    void switchAutoTimeView (juce::Button& button, juce::Slider& plain, juce::Slider& autoSpeed,
                             juce::Slider& temporary, LAFs::SliderLAF& plainLook, LAFs::SliderLAF& autoSpeedLook,
                             LAFs::SliderLAF& temporaryLook, juce::SmoothedValue<float>& ramp, int timerID);
    void animateAutoTimeView (juce::Button& button, juce::Slider& plain, juce::Slider& autoSpeed,
                              juce::Slider& temporary, LAFs::SliderLAF& temporaryLook,
                              juce::SmoothedValue<float>& ramp, int timerID);
    void switchEqPage (int page);
    // Takes the page to start from, which is the one being left and not the one coming in.
    void loadEqRampsFromPage (int page);
    void showEqPage (int page);
    // One step of the glide. It relies on switchEqPage having set the targets beforehand.
    void animateEqPage();
    void selectThemeFromSelector();
    void refreshReadouts();

    // A member added below this one would be destroyed while the attachments still exist, so new
    // controls and looks go above it.
    std::vector<Binding> bindings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Q27GUI)
};
