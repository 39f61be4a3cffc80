#pragma once

#include "ui/Notifier.h"
#include "ui/lookandfeel/ButtonLAF.h"
#include "ui/lookandfeel/PComboBoxLAF.h"

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// The preset strip of the main panel: save, previous, the list of presets, next, save as, and
// a red dot while the live state differs from the preset it came from.
//
// Item id n + 1 stands for listedFiles[n] everywhere: the list shows, loads and saves through
// that one mapping, so a file can never be loaded from one list and saved into another.
class PresetManagerGui : public juce::AudioProcessorEditor,
                         public juce::Button::Listener,
                         public juce::ComboBox::Listener,
                         public juce::MultiTimer
{
public:
    explicit PresetManagerGui (PluginProcessor& processorToUse);
    ~PresetManagerGui() override;

    void paint (juce::Graphics&) override {}
    void paintOverChildren (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button* button) override;
    void comboBoxChanged (juce::ComboBox* box) override;
    void timerCallback (int timerID) override;

    void refreshPresetList();
    void addPresetItems (juce::Array<juce::File> files);
    void resetModifiedMarker();
    juce::String getPresetNameFromState();
    void setPresetNameInState (juce::String name);
    void askUserToSavePreset (juce::String fileSuffix);
    juce::File getLastFile() const { return presetFolder; }

    // What the save dialog does with the file the user chose; an empty file means cancelled.
    // A name without the preset extension gets it, and a file that this would replace is
    // replaced only once the user agrees, asked once and about that file.
    void savePresetChosen (const juce::File& chosen);

    // Saves the state into this file, as the save dialog's choice; returns whether it was written
    bool savePresetAs (const juce::File& target);

    // Where messages and the save dialog go; the bar's own unless replaced. The windows it opens
    // close when it goes, so it must outlive the bar.
    void setNotifier (Notifier& notifierToUse) noexcept { notifier = &notifierToUse; }

    static constexpr int markerPollTimer = 0;

    int lastMarkerValue = -1;
    PComboBoxLAF presetBoxLAF;
    juce::ComboBox presetBox;
    int presetSaved = 0;
    LAFs::ButtonLAF saveButtonLAF { 38, false, true };
    LAFs::ButtonLAF saveAsButtonLAF { 39, true, true };
    LAFs::ButtonLAF previousButtonLAF { 40, true, true };
    LAFs::ButtonLAF nextButtonLAF { 41, true, true };
    PluginProcessor* processor;
    juce::ToggleButton saveButton, saveAsButton, previousButton, nextButton;
    juce::File presetFolder;
    juce::Array<juce::File> listedFiles;
    const float designWidth = 315.0f;
    const float designHeight = 19.0f;

private:
    void placeButton (float x, float width, juce::Button& button, LAFs::ButtonLAF& look);
    void setUpButton (juce::Button& button, LAFs::ButtonLAF& look);
    void armReselectAction();

    bool rebuildList();
    juce::File selectedFile() const;
    void selectListedFile (const juce::File& file);
    void stepSelection (int delta);
    void loadPresetState (const juce::MemoryBlock& data);
    void showStoredName();
    void saveOverSelectedPreset();
    bool saveStateInto (const juce::File& target, const juce::String& name);
    juce::ValueTree findNameEntry() const;
    bool isMarkerSet();

    Notifier ownNotifier;
    Notifier* notifier = &ownNotifier;

    // The open save-as dialog, if any, until the next one or the bar's end. Declared after the
    // notifier, which its callback reaches, so that it goes first.
    std::unique_ptr<juce::FileChooser> saveChooser;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManagerGui)
};
