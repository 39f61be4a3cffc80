/*
 * Runs the plug-in's window around the main panel: sizes it, places the top-bar buttons and keeps
 * what is shown in line with the processor. Clicks arrive in buttonClicked, while a 100 ms timer
 * polls the sample rate, the about box request and the Ctrl+Alt section switching, and a
 * one-second timer fires once to hand the changed-preset marker back to the processor. Requests
 * such as openRequested and presetSaved are flags, acted on by a later tick or paint and not where
 * they are set. Which A/B slot is live is kept in the processor, so a reopened window picks it up.
 */
#include "PluginEditor.h"

#include "engine/PluginProcessor.h"

namespace layout = artwork::layout;

namespace
{
    // Both the lower resize limit and the size of a window with no stored one. aspectRatio below
    // repeats the two numbers, so they have to change together.
    constexpr int minimumWidth = 1167;
    constexpr int minimumHeight = 346;

    // Computed in single precision, as the size limits have always been
    constexpr float aspectRatio = 1167.0f / 346.0f;

    juce::Rectangle<int> boundingBoxOfDisplays()
    {
        // Starts empty, and a union with an empty rectangle gives the other one, so two 1920 by
        // 1080 areas side by side make 3840 by 1080.
        juce::Rectangle<int> area;

        for (const auto& display : juce::Desktop::getInstance().getDisplays().displays)
            area = area.getUnion (display.userArea);

        return area;
    }
}

EditorSurroundings EditorSurroundings::ofThisMachine()
{
    return { boundingBoxOfDisplays,
             [] (juce::Component& c) { return c.isMouseOverOrDragging (false); },
             nullptr };
}

// Chosen field by field, so a test can replace one and keep the rest. The notifier may still be
// null afterwards, as ofThisMachine has none to give.
EditorSurroundings EditorSurroundings::completedByThisMachine() const
{
    auto machine = ofThisMachine();
    return { displayArea != nullptr ? displayArea : machine.displayArea,
             isUnderMouse != nullptr ? isUnderMouse : machine.isUnderMouse,
             notifier != nullptr ? notifier : machine.notifier };
}

//==============================================================================
PluginEditor::PluginEditor (PluginProcessor& p, EditorSurroundings machine)
    : juce::AudioProcessorEditor (p),
      mainPanel (p),
      processor (p),
      aboutBox (p),
      surroundings (machine.completedByThisMachine())
{
    // Nothing the opening itself changes may show as a changed preset: the marker timer starts
    // again one second from now, after the flag is cleared
    processor.stopTimer (PluginProcessor::modifiedMarkerTimer);

    auto& state = processor.getValueTreeState();
    // The attachment sets the button from the parameter at once, so it has to exist before the
    // toggle state is read further down.
    oversamplingButtonAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (state, ParamID::osbtn, oversamplingButton);

    oversamplingTypeSlider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    oversamplingTypeSlider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);

    if (auto* parameter = state.getParameter (ParamID::oversampletype))
        oversamplingTypeAttachment = std::make_unique<juce::SliderParameterAttachment> (*parameter, oversamplingTypeSlider,
                                                                                        &processor.getUndoManager());

    addKeyListener (this);
    // With true the editor also hears clicks on nested children, which mouseDown needs to close
    // the about box from anywhere in the window.
    addMouseListener (this, true);
    // The fallback is a member of this editor, so it can be filled in only here. The dereference
    // below relies on the pointer being set.
    if (surroundings.notifier == nullptr)
        surroundings.notifier = &desktopNotifier;

    mainPanel.presetBar.setNotifier (*surroundings.notifier);

    restoreWindowSize();
    initialiseGuideFiles();
    addAndMakeVisible (mainPanel);

    settingsMenuButton.setLookAndFeel (&settingsButtonLook);
    settingsMenuButton.setClickingTogglesState (true);
    settingsMenuButton.addListener (this);
    addAndMakeVisible (settingsMenuButton);

    addAndMakeVisible (aboutBox);
    aboutBox.setVisible (false);

    setUpToggleButton (compareButton, compareButtonLook);
    setUpToggleButton (copyToOtherSlotButton, copyButtonLook);
    // Sent without notification, since buttonClicked would take it for a switch of slots and swap
    // the live state merely because the window opened.
    compareButton.setToggleState (processor.compareSlot != 0, juce::dontSendNotification);
    copyButtonLook.setAlternateImages (processor.compareSlot != 0);

    oversamplingTypeSlider.setLookAndFeel (&oversamplingTypeLook);
    addAndMakeVisible (oversamplingTypeSlider);
    setUpToggleButton (oversamplingButton, oversamplingButtonLook);
    // The attachment set the button before this editor listened to it, so the slider's visibility
    // has to be brought in line by hand.
    oversamplingTypeSlider.setVisible (oversamplingButton.getToggleState());

    startTimer (housekeepingTimer, 100);
    startTimer (markerHandOverTimer, 1000);

    stampVersion();
    applyTheme();
    // The sizing above already ran this once, before the looks and the theme were in place, so the
    // layout is done again.
    resized();
}

PluginEditor::~PluginEditor()
{
    // Sections switched off while Ctrl+Alt were held come back: with the window gone nothing
    // would show that the sound is still altered
    processor.sidechainHpfSectionOn = true;
    processor.o2SectionOn = true;
    processor.clipperSectionOn = true;
}

// The button does not own its look, which must outlive it: the header declares each look before
// its button, and members are destroyed in reverse order.
void PluginEditor::setUpToggleButton (juce::ToggleButton& button, LAFs::ButtonLAF& look)
{
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);
    button.addListener (this);
    addAndMakeVisible (button);
}

//==============================================================================
void PluginEditor::restoreWindowSize()
{
    const auto stored = [this] (const juce::String& key)
    {
        // A setting never stored reads as 0, which the size test below takes as none.
        return (int) processor.getExtraSettingNumber (key, extraType).value_or (0.0);
    };

    const auto width = stored (widthKey);
    const auto height = stored (heightKey);
    // One bad number drops both: a stored 1400 by 0 opens at 1167 by 346.
    const auto size = width > 0 && height > 0 ? juce::Point<int> (width, height) : juce::Point<int> (minimumWidth, minimumHeight);

    // The first pass sets the limits; the second applies the aspect ratio they bring
    for (int pass = 0; pass < 2; ++pass)
    {
        setBounds (getX(), getY(), size.x, size.y);
        setResizeLimitsFromDisplay();
    }
}

void PluginEditor::setResizeLimitsFromDisplay()
{
    setResizable (true, true);

    const auto displays = surroundings.displayArea();
    // At most nine tenths of the combined display area: 1920 by 1080 allows 1728 by 972.
    setResizeLimits (minimumWidth, minimumHeight, (int) (0.9f * (float) displays.getWidth()),
                     (int) (0.9f * (float) displays.getHeight()));

    if (auto* constrainer = getConstrainer())
        constrainer->setFixedAspectRatio ((double) aspectRatio);
}

void PluginEditor::resized()
{
    const auto w = getWidth();
    const auto h = getHeight();
    // The panel fills the editor from the top left corner, so a position in one is the same
    // position in the other. The buttons placed below are the editor's own children.
    mainPanel.setBounds (0, 0, w, h);

    aboutBox.setBounds (VersionWindowGui::boundsInEditor (w, h));

    mainPanel.placeButton (layout::settingsMenu, settingsMenuButton, settingsButtonLook);
    mainPanel.placeButton (layout::compare, compareButton, compareButtonLook);
    mainPanel.placeButton (layout::copyToOtherSlot, copyToOtherSlotButton, copyButtonLook);
    mainPanel.placeButton (layout::oversampling, oversamplingButton, oversamplingButtonLook);
    mainPanel.placeSlider (layout::oversamplingType, oversamplingTypeSlider, oversamplingTypeLook);
}

void PluginEditor::paint (juce::Graphics& g)
{
    const auto bounds = getLocalBounds().toFloat();

    if (aboutBox.openRequested != 0)
    {
        if (blurredSnapshot.isValid())
            g.drawImage (blurredSnapshot, bounds, juce::RectanglePlacement::stretchToFit);

        g.setColour (veilColour);
        // Has to follow setColour, as it changes the opacity of the current colour: a 20 % veil
        // over the blurred picture.
        g.setOpacity (0.2f);
        g.fillAll();
    }
    else if (mainPanel.backgroundImage.isValid())
    {
        g.drawImage (mainPanel.backgroundImage, bounds, juce::RectanglePlacement::stretchToFit);
    }

    if (mainPanel.presetBar.presetSaved != 0)
        synchroniseAfterPresetLoad();
}

void PluginEditor::synchroniseAfterPresetLoad()
{
    // Cleared so that one load or save is followed by one synchronisation, not one for each later
    // paint.
    mainPanel.presetBar.presetSaved = 0;
    mainPanel.instantViewSwitch = true;
    // The handlers are called directly, so they run even where the load left a control at its old
    // value and no change was sent.
    mainPanel.buttonClicked (&mainPanel.autoAttackButton);
    mainPanel.buttonClicked (&mainPanel.autoReleaseButton);
    mainPanel.sliderValueChanged (&mainPanel.eqPageSlider);
    applyTheme();
    mainPanel.saveWindowSize();
    // The same hand-over as at opening: the marker timer rests for a second, so that what the load
    // itself moves does not count as a change to the preset.
    processor.stopTimer (PluginProcessor::modifiedMarkerTimer);
    startTimer (markerHandOverTimer, 1000);
    stampVersion();
}

void PluginEditor::stampVersion()
{
    processor.setExtraSetting (JucePlugin_VersionString, versionKey, extraType);
}

void PluginEditor::setControlsVisible (bool visible)
{
    for (auto* c : std::initializer_list<juce::Component*> { &compareButton, &copyToOtherSlotButton, &settingsMenuButton,
                                                            &oversamplingButton, &mainPanel })
        c->setVisible (visible);

    // Closing the about box must not bring back the type slider while oversampling is off.
    oversamplingTypeSlider.setVisible (visible && oversamplingButton.getToggleState());
}

//==============================================================================
int PluginEditor::getControlParameterIndex (juce::Component& component)
{
    // The panel is asked first; the two oversampling controls belong to the editor and are matched
    // by hand. -1 tells the host that no parameter lies under the component.
    auto id = mainPanel.parameterIdAttachedTo (&component);

    if (id.isEmpty())
    {
        if (&component == &oversamplingButton || oversamplingButton.isParentOf (&component))
            id = ParamID::osbtn;
        else if (&component == &oversamplingTypeSlider)
            id = ParamID::oversampletype;
    }

    if (auto* parameter = processor.getValueTreeState().getParameter (id))
        return parameter->getParameterIndex();

    return -1;
}

// Only withdraws the request; the next housekeeping tick hides the box and shows the controls
// again.
void PluginEditor::mouseDown (const juce::MouseEvent& event)
{
    // A click anywhere but on the link closes the about box
    if (aboutBox.openRequested != 0 && event.originalComponent != &aboutBox.link)
        aboutBox.openRequested = 0;
}

void PluginEditor::buttonClicked (juce::Button* button)
{
    if (button == &settingsMenuButton && settingsMenuButton.getToggleState())
    {
        // The menu outlives this call, and the editor may be deleted meanwhile: the deletion check
        // dismisses the menu, and the safe pointer is then null in the callback.
        createSettingsMenu().showMenuAsync (juce::PopupMenu::Options().withMousePosition().withDeletionCheck (*this),
                                            [editor = juce::Component::SafePointer<PluginEditor> (this)] (int id)
                                            {
                                                if (editor != nullptr)
                                                    editor->handleSettingsMenuResult (id);
                                            });
    }

    if (button == &compareButton)
        switchComparedSlot();
    else if (button == &copyToOtherSlotButton)
        copyToOtherSlot();

    // The attachment's updates notify too, so the slider also follows a host that automates the
    // parameter.
    if (button == &oversamplingButton)
        oversamplingTypeSlider.setVisible (oversamplingButton.getToggleState());
}

//==============================================================================
void PluginEditor::timerCallback (int timerID)
{
    if (timerID == markerHandOverTimer)
    {
        processor.stopTimer (PluginProcessor::modifiedMarkerTimer);
        // Makes a repeating timer fire once; a preset load starts it again.
        stopTimer (markerHandOverTimer);
        processor.presetModified = false;
        processor.startTimer (PluginProcessor::modifiedMarkerTimer, 400);
        mainPanel.presetBar.resized();
    }
    else if (timerID == housekeepingTimer)
    {
        followSampleRate();
        applyAboutBoxRequest();

        // The pairs let a section span two controls; one with a single control names it twice.
        const std::pair<juce::Component*, juce::Component*> sections[] {
            { &mainPanel.sidechainHpfSlider, &mainPanel.sidechainHpfSlider },
            { &mainPanel.o2Slider, &mainPanel.o2Slider },
            { &mainPanel.clipperSlider, &mainPanel.clipperReleaseSlider },
        };

        for (auto [a, b] : sections)
            dimSectionWhileModifiersHeld (*a, *b);

        for (auto [a, b] : sections)
            restoreSection (*a, *b);
    }
}

// The oversampling type's third choice is drawn faint above 96 kHz, and the low bands' range
// starts at the floor the processor derived from the rate
void PluginEditor::followSampleRate()
{
    const auto rate = (int) processor.getSampleRate();

    if (rate == processor.lastEditorSampleRate)
        return;

    processor.lastEditorSampleRate = rate;
    // At 96 kHz the choice is still drawn in full; at 192 kHz it is drawn at half opacity.
    oversamplingTypeLook.valueTwoOpacity = rate > 96000 ? 0.5f : 1.0f;
    oversamplingTypeSlider.repaint();

    const auto floor = (double) processor.lowBellFrequencyFloor.load();
    auto& input = mainPanel.inputLowBellFreqSlider;
    auto& sidechain = mainPanel.sidechainLowBellFreqSlider;

    // The third slider is not tested but follows the other two. Each keeps its maximum, and the
    // interval 0.0 means no steps.
    if (input.getMinimum() != floor || sidechain.getMinimum() != floor)
        for (auto* slider : { &input, &sidechain, &mainPanel.tempLowshelfBellFreqSlider })
            slider->setRange (floor, slider->getMaximum(), 0.0);
}

void PluginEditor::applyAboutBoxRequest()
{
    const auto open = aboutBox.openRequested != 0 ? 1 : 0;

    // openApplied holds what the window last showed, so the switch and the repaint happen on a
    // change and not ten times a second.
    if (open == aboutBox.openApplied)
        return;

    aboutBox.setVisible (open == 1);
    setControlsVisible (open == 0);
    aboutBox.openApplied = open;
    repaint();
}

//==============================================================================
void PluginEditor::dimSectionWhileModifiersHeld (juce::Component& a, juce::Component& b)
{
    const auto modifiers = juce::ModifierKeys::currentModifiers;

    if (! (modifiers.isCtrlDown() && modifiers.isAltDown()))
        return;

    if (! (surroundings.isUnderMouse (a) || surroundings.isUnderMouse (b)))
        return;

    // Once the section is off, the ticks that follow while the keys stay down have nothing left to
    // do.
    if (! (processor.isSectionOn (a.getName()) || processor.isSectionOn (b.getName())))
        return;

    for (auto* c : { &a, &b })
    {
        switchSection (*c, false);
        c->setAlpha (0.5f);
        c->setEnabled (false);
        c->repaint();
    }
}

void PluginEditor::restoreSection (juce::Component& a, juce::Component& b)
{
    const auto modifiers = juce::ModifierKeys::currentModifiers;

    // Either key still held keeps the section off, wherever the mouse has gone. As dimming needs
    // both keys, one key alone changes nothing in either direction.
    if (modifiers.isCtrlDown() || modifiers.isAltDown())
        return;

    // Without this, each tick with the keys up would enable and repaint the controls again.
    if (processor.isSectionOn (a.getName()) && processor.isSectionOn (b.getName()))
        return;

    for (auto* c : { &a, &b })
    {
        switchSection (*c, true);
        c->setAlpha (1.0f);
        c->setEnabled (true);
        c->repaint();
    }
}

void PluginEditor::switchSection (juce::Component& component, bool on)
{
    // The section is found by component name, so a control's name has to match the parameter ID,
    // in any case; another name switches nothing.
    const auto name = component.getName();

    if (name.equalsIgnoreCase (ParamID::hpass))
        processor.sidechainHpfSectionOn = on;
    else if (name.equalsIgnoreCase (ParamID::o2))
        processor.o2SectionOn = on;
    else if (name.equalsIgnoreCase (ParamID::clipper))
        processor.clipperSectionOn = on;
}

//==============================================================================
void PluginEditor::showAboutBox()
{
    // Taken before the request is set, while the controls are still there to be pictured.
    const auto snapshot = createComponentSnapshot (getLocalBounds(), true, 1.0f);

    // Both calls go by the request as it stood. On a first opening that is still 0, so the box
    // stays hidden until the housekeeping tick sees the 1 set below.
    aboutBox.setVisible (aboutBox.openRequested != 0);
    setControlsVisible (aboutBox.openRequested == 0);
    aboutBox.openRequested = 1;

    // Images share their pixels when assigned; the blur reads one and writes the other, so it
    // needs a real copy.
    blurredSnapshot = snapshot.isValid() ? snapshot.createCopy() : juce::Image();

    if (blurredSnapshot.isValid())
    {
        juce::ImageConvolutionKernel kernel (7);
        kernel.createGaussianBlur (3.0f);
        kernel.applyToImage (blurredSnapshot, snapshot, getLocalBounds());
    }
}

//==============================================================================
// Off: slot A is live; on: slot B is live. The stash of the slot left takes the live state.
void PluginEditor::switchComparedSlot()
{
    mainPanel.instantViewSwitch = true;

    // The click has already flipped the button, so its state names the slot being entered.
    const auto toB = compareButton.getToggleState();
    copyButtonLook.setAlternateImages (toB);
    processor.compareSlot = toB ? 1 : 0;

    auto& leaving = toB ? processor.compareStashA : processor.compareStashB;
    const auto& coming = toB ? processor.compareStashB : processor.compareStashA;
    // The live state is saved before the load replaces it. Going from A to B fills stash A, then
    // loads stash B.
    processor.getStateInformation (leaving);
    processor.setStateInformation (coming.getData(), (int) coming.getSize());

    // The handlers the load ran have switched their views at once; nothing else should
    mainPanel.instantViewSwitch = false;
    copyToOtherSlotButton.repaint();
}

void PluginEditor::copyToOtherSlot()
{
    // With the button on, B is live and stash A is written, the one the next switch will load;
    // both slots then start from the same sound.
    processor.getStateInformation (compareButton.getToggleState() ? processor.compareStashA : processor.compareStashB);
}
