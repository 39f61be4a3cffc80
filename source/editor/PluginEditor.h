#pragma once

#include "editor/Q27GUI.h"
#include "editor/VersionWindowGui.h"
#include "ui/Notifier.h"

#include <functional>
#include <map>

class PluginProcessor;

// What the editor reads of the machine around it. Headless there are no displays and no
// mouse, so tests hand in their own.
struct EditorSurroundings
{
    // The bounding box of every display's user area
    std::function<juce::Rectangle<int>()> displayArea;

    // Whether the mouse is over the component itself (its children not counted) or dragging it
    std::function<bool (juce::Component&)> isUnderMouse;

    // Null for the editor's own, whose windows close with the editor
    Notifier* notifier = nullptr;

    static EditorSurroundings ofThisMachine();

    // These, with this machine's own for whatever is left out
    EditorSurroundings completedByThisMachine() const;
};

// The plug-in's window: the main panel, the top-bar buttons it does not hold (settings menu,
// A/B, oversampling), the about box, sizing, and the timers that keep the window in line with
// the processor.
class PluginEditor : public juce::AudioProcessorEditor,
                     public juce::Button::Listener,
                     public juce::Slider::Listener,
                     public juce::MultiTimer,
                     public juce::KeyListener
{
public:
    explicit PluginEditor (PluginProcessor& processor, EditorSurroundings surroundings = EditorSurroundings::ofThisMachine());
    ~PluginEditor() override;

    void paint (juce::Graphics& g) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override;
    int getControlParameterIndex (juce::Component& component) override;
    void mouseDown (const juce::MouseEvent& event) override;
    void mouseMove (const juce::MouseEvent&) override {}
    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void buttonClicked (juce::Button* button) override;
    void sliderValueChanged (juce::Slider*) override {}
    void timerCallback (int timerID) override;
    bool keyPressed (const juce::KeyPress&, juce::Component*) override { return false; }

    // Brings the panel in line with a state the preset bar has just loaded or saved; the paint
    // that follows such a load runs it
    void synchroniseAfterPresetLoad();

    void setUpToggleButton (juce::ToggleButton& button, LAFs::ButtonLAF& look);
    void restoreWindowSize();
    void setResizeLimitsFromDisplay();
    void setControlsVisible (bool visible);
    void stampVersion();
    void dimSectionWhileModifiersHeld (juce::Component& a, juce::Component& b);
    void restoreSection (juce::Component& a, juce::Component& b);
    void applyTheme();

    // Settings menu and manuals
    void initialiseGuideFiles();
    juce::PopupMenu createSettingsMenu();
    void handleSettingsMenuResult (int id);
    void openFileOrWarn (const juce::File& file, const juce::String& message);

    // A/B comparison and about box
    void switchComparedSlot();
    void copyToOtherSlot();
    void showAboutBox();

    // Timer ids of the MultiTimer base
    static constexpr int housekeepingTimer = 0;
    static constexpr int markerHandOverTimer = 2;

    //==============================================================================
    // First, so it outlives the panel and the preset bar that open windows through it; the
    // windows close with the editor
    Notifier desktopNotifier;
    Q27GUI mainPanel;
    LAFs::ButtonLAF settingsButtonLook { 13, false, true };
    juce::ToggleButton settingsMenuButton;
    PluginProcessor& processor;
    juce::Image blurredSnapshot;
    juce::Colour veilColour { 0xff232323 };
    VersionWindowGui aboutBox;
    LAFs::ButtonLAF compareButtonLook { 37, false, false };
    LAFs::ButtonLAF copyButtonLook { 36, false, true };
    juce::ToggleButton compareButton;
    juce::ToggleButton copyToOtherSlotButton;
    std::map<int, juce::File> guideFiles;
    juce::String userGuidePrefix { "Corvalen Audio/Q27 Brume/User Guides/Q27 Brume User Guide-" };
    juce::String presetGuidePrefix { "Corvalen Audio/Q27 Brume/Preset Guides/Q27 Brume Preset Guide-" };
    LAFs::ButtonLAF oversamplingButtonLook { 35, false, false };
    LAFs::SliderLAF oversamplingTypeLook { 15, true };
    juce::ToggleButton oversamplingButton;
    juce::Slider oversamplingTypeSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment> oversamplingButtonAttachment;
    std::unique_ptr<juce::SliderParameterAttachment> oversamplingTypeAttachment;

private:
    void switchSection (juce::Component& component, bool on);
    void followSampleRate();
    void applyAboutBoxRequest();

    EditorSurroundings surroundings;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginEditor)
};
