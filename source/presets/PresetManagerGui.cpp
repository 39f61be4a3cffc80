#include "PresetManagerGui.h"

#include "PresetFileRewriting.h"
#include "PresetList.h"
#include "engine/PluginProcessor.h"
#include "parameters/SharedConstants.h"

#include <cstdlib>

namespace
{
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    const juce::String saveErrorTitle { "Error whilst saving" };
    const juce::String saveErrorMessage { "Couldn't write to the specified file!" };
}

PresetManagerGui::PresetManagerGui (PluginProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      processor (&processorToUse),
      presetFolder (processorToUse.presetFolder)
{
    for (auto [button, look] : { std::pair<juce::Button*, LAFs::ButtonLAF*> { &saveButton, &saveButtonLAF },
                                 { &saveAsButton, &saveAsButtonLAF },
                                 { &previousButton, &previousButtonLAF },
                                 { &nextButton, &nextButtonLAF } })
    {
        look->releaseDelayMs = 100;
        setUpButton (*button, *look);
    }

    presetBox.onChange = [this] { armReselectAction(); };
    presetBox.setLookAndFeel (&presetBoxLAF);
    presetBox.addListener (this);
    presetBox.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff008000));
    presetBox.setColour (juce::ComboBox::arrowColourId, juce::Colour (0xff000000));
    presetBox.setTextWhenNothingSelected ("\t  Default");
    presetBox.setJustificationType (juce::Justification::left);
    addAndMakeVisible (presetBox);

    refreshPresetList();
    startTimer (markerPollTimer, 1000);
}

PresetManagerGui::~PresetManagerGui()
{
    stopTimer (markerPollTimer);
    presetBox.removeListener (this);
    presetBox.setLookAndFeel (nullptr);
}

//==============================================================================
void PresetManagerGui::setUpButton (juce::Button& button, LAFs::ButtonLAF& look)
{
    button.setClickingTogglesState (true);
    button.setLookAndFeel (&look);
    addAndMakeVisible (button);
    button.addListener (this);
}

void PresetManagerGui::placeButton (float x, float width, juce::Button& button, LAFs::ButtonLAF& look)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    button.setBounds ((int) (x * 0.5f * w / designWidth), 0,
                      (int) (width * 0.5f * w / designWidth), (int) (h * 19.0f / designHeight));

    const auto bw = (float) button.getWidth();
    const auto bh = (float) button.getHeight();
    look.setImageBounds (bw, bh, bw, bh, bw / 2.0f, bh / 2.0f);
}

void PresetManagerGui::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();

    placeButton (0.0f, 56.0f, saveButton, saveButtonLAF);
    placeButton (60.0f, 26.0f, previousButton, previousButtonLAF);
    presetBox.setBounds ((int) (w * 45.0f / designWidth), 0, (int) (w * 225.0f / designWidth),
                         (int) (h * 19.0f / designHeight));
    placeButton (544.0f, 26.0f, nextButton, nextButtonLAF);
    placeButton (574.0f, 56.0f, saveAsButton, saveAsButtonLAF);
}

//==============================================================================
// The items are replaced only when the files changed, so an unchanged list keeps what it shows.
bool PresetManagerGui::rebuildList()
{
    auto files = stampPresetNames (renumberPresetFiles (sortPresetFilesByName (moveDefaultPresetFirst (
                     scanPresetFiles (processor->presetFolder)))));

    if (files == listedFiles)
        return false;

    presetBox.clear (juce::dontSendNotification);
    addPresetItems (files);
    listedFiles = std::move (files);
    return true;
}

// The selection follows the stored index; the change handler that this selection later
// calls shows the stored name, which corrects an index that went stale.
void PresetManagerGui::refreshPresetList()
{
    repaint();
    rebuildList();

    const auto storedId = (int) processor->getExtraSetting (presetIndexKey, extraType) + 1;
    presetBox.setSelectedId (presetBox.indexOfItemId (storedId) >= 0 ? storedId : 0, juce::sendNotificationAsync);
}

void PresetManagerGui::addPresetItems (juce::Array<juce::File> files)
{
    for (int i = 0; i < files.size(); ++i)
    {
        const auto name = presetNameOf (files.getReference (i));

        if (name.isNotEmpty())
            presetBox.addItem (name, i + 1);
    }
}

juce::File PresetManagerGui::selectedFile() const
{
    return listedFiles[presetBox.getSelectedId() - 1];
}

// Nothing selected when the file is not in the list
void PresetManagerGui::selectListedFile (const juce::File& file)
{
    const auto index = file == juce::File() ? -1 : listedFiles.indexOf (file);
    presetBox.setSelectedId (index + 1, juce::dontSendNotification);
    armReselectAction();
}

//==============================================================================
// A load keeps the item it loaded selected, whatever name the file holds: moving to another
// item of that name would load that one too, and two files holding each other's names would
// load each other for ever.
void PresetManagerGui::comboBoxChanged (juce::ComboBox*)
{
    const auto position = presetBox.getSelectedId() - 1;
    const auto data = loadPresetData (listedFiles, position);

    if (! data.isEmpty())
    {
        const auto loads = presetBoxLAF.presetNavigated != 0;

        if (loads)
            loadPresetState (data);

        // After the load, which brings the index the file was saved with
        processor->setExtraSetting (position, presetIndexKey, extraType);

        if (! loads)
            showStoredName();
    }

    repaint();
}

void PresetManagerGui::loadPresetState (const juce::MemoryBlock& data)
{
    processor->setStateInformation (data.getData(), (int) data.getSize());
    resetModifiedMarker();
    presetSaved = 1;
}

void PresetManagerGui::showStoredName()
{
    const auto name = getPresetNameFromState();

    if (! name.equalsIgnoreCase ("false"))
        presetBox.setText (name, juce::sendNotificationAsync);
}

// Choosing the item already selected sends no change, so that item carries an action that
// reloads it. The action may run after the bar is gone.
void PresetManagerGui::armReselectAction()
{
    const auto selectedId = presetBox.getSelectedId();
    const juce::Component::SafePointer<PresetManagerGui> safeThis (this);

    for (juce::PopupMenu::MenuItemIterator it (*presetBox.getRootMenu()); it.next();)
    {
        auto& item = it.getItem();

        if (selectedId != 0 && item.itemID == selectedId)
            item.setAction ([safeThis]
            {
                if (safeThis != nullptr)
                    safeThis->comboBoxChanged (&safeThis->presetBox);
            });
        else
            item.action = nullptr;
    }
}

//==============================================================================
void PresetManagerGui::buttonClicked (juce::Button* button)
{
    if (button == &saveButton)
    {
        saveOverSelectedPreset();
    }
    else if (button == &saveAsButton)
    {
        repaint();
        askUserToSavePreset ({});
    }
    else if (button == &previousButton)
    {
        stepSelection (-1);
    }
    else if (button == &nextButton)
    {
        stepSelection (1);
    }
}

// Steps over items, not ids, so a file without a shown name is skipped. With nothing
// selected, next goes to the first item and previous does nothing.
void PresetManagerGui::stepSelection (int delta)
{
    const auto current = presetBox.getSelectedItemIndex();
    const auto target = current + delta;

    if ((current < 0 && delta < 0) || ! juce::isPositiveAndBelow (target, presetBox.getNumItems()))
        return;

    presetBoxLAF.presetNavigated = 1;
    presetBox.setSelectedId (presetBox.getItemId (target), juce::sendNotificationAsync);
    comboBoxChanged (&presetBox);
}

// With nothing selected there is no file to save over: the user picks one.
void PresetManagerGui::saveOverSelectedPreset()
{
    const auto target = selectedFile();

    if (target == juce::File())
    {
        askUserToSavePreset ({});
        return;
    }

    if (saveStateInto (target, presetBox.getText()))
        presetSaved = 1;
}

// The dialog lives in the bar until the next one or the bar's end, and closes with it: left open
// past the editor, it would save into a bar that is gone.
void PresetManagerGui::askUserToSavePreset (juce::String fileSuffix)
{
    const juce::Component::SafePointer<PresetManagerGui> safeThis (this);

    // The open dialog, if any, closes before the next one opens
    saveChooser.reset();
    saveChooser = notifier->chooseFileToSave ("Save Current Preset", getLastFile(), "*" + presetFileExtension + fileSuffix,
                                              [safeThis] (const juce::File& chosen)
                                              {
                                                  if (safeThis != nullptr)
                                                      safeThis->savePresetChosen (chosen);
                                              });
}

void PresetManagerGui::savePresetChosen (const juce::File& chosen)
{
    if (chosen == juce::File())
        return;

    const auto target = withPresetExtension (chosen);

    if (! target.existsAsFile())
    {
        savePresetAs (target);
        return;
    }

    // The dialog asks nothing itself: it saw the name as typed, and only this question knows the
    // file the save writes
    const juce::Component::SafePointer<PresetManagerGui> safeThis (this);

    notifier->askToReplace (target, [safeThis, target] (bool replace)
    {
        if (replace && safeThis != nullptr)
            safeThis->savePresetAs (target);
    });
}

bool PresetManagerGui::savePresetAs (const juce::File& chosen)
{
    if (chosen == juce::File())
        return false;

    const auto previouslySelected = selectedFile();

    if (! saveStateInto (chosen, presetNameOf (chosen)))
        return false;

    const auto listChanged = rebuildList();
    const auto position = listedFiles.indexOf (chosen);

    if (position < 0)
    {
        // Saved where the list does not look: the bar goes on showing the preset it showed
        if (listChanged)
        {
            selectListedFile (previouslySelected);

            if (presetBox.getSelectedId() != 0)
                processor->setExtraSetting (presetBox.getSelectedId() - 1, presetIndexKey, extraType);
        }
    }
    else
    {
        const auto data = loadPresetData (listedFiles, position);

        if (! data.isEmpty())
            loadPresetState (data);

        processor->setExtraSetting (position, presetIndexKey, extraType);
        processor->guiRefreshPending = true;
        selectListedFile (chosen);
    }

    presetSaved = 1;
    repaint();
    return true;
}

// The saved file holds the name and a cleared marker. A write that fails is reported and
// leaves the live state as it was, the marker included.
bool PresetManagerGui::saveStateInto (const juce::File& target, const juce::String& name)
{
    const auto wasMarked = isMarkerSet();
    const auto wasModified = processor->presetModified.load();
    const auto previousName = findNameEntry().getProperty (valueProperty);

    setPresetNameInState (name);
    resetModifiedMarker();
    repaint();

    juce::MemoryBlock state;
    processor->getStateInformation (state);

    if (target != juce::File() && ! target.isDirectory() && ! state.isEmpty()
        && target.replaceWithData (state.getData(), state.getSize()))
        return true;

    if (! previousName.isVoid())
        setPresetNameInState (previousName.toString());

    if (wasMarked)
        processor->setExtraSetting (1, redDotStateKey, extraType);

    if (wasModified)
        processor->presetModified = true;

    repaint();
    notifier->showAlert (saveErrorTitle, saveErrorMessage);
    return false;
}

//==============================================================================
juce::ValueTree PresetManagerGui::findNameEntry() const
{
    const juce::ScopedLock lock (processor->getStateLock());

    for (const auto& child : processor->apvts.state)
        if (child.getType().toString().equalsIgnoreCase (extraType) && child.getProperty (idProperty) == juce::var (presetNameKey))
            return child;

    return {};
}

// The name entry is kept in the tree directly. A state without one gets none: the next list
// build stamps the saved file's name into it.
void PresetManagerGui::setPresetNameInState (juce::String name)
{
    const juce::ScopedLock lock (processor->getStateLock());

    if (! processor->apvts.state.getChildWithName (extraType).isValid())
        return;

    if (auto entry = findNameEntry(); entry.isValid())
    {
        entry.setProperty (idProperty, presetNameKey, &processor->undoManager);
        entry.setProperty (valueProperty, name, &processor->undoManager);
    }
}

// "Empty" for a state with no settings at all, "false" for one without a name entry
juce::String PresetManagerGui::getPresetNameFromState()
{
    const juce::ScopedLock lock (processor->getStateLock());
    const auto root = processor->apvts.state;

    if (! root.getChildWithName (extraType).isValid())
        return "Empty";

    if (const auto entry = findNameEntry(); entry.isValid())
        return entry.getProperty (valueProperty).toString();

    return "false";
}

//==============================================================================
void PresetManagerGui::resetModifiedMarker()
{
    processor->setExtraSetting (0, redDotStateKey, extraType);
    processor->presetModified = false;
}

bool PresetManagerGui::isMarkerSet()
{
    return (bool) processor->getExtraSetting (redDotStateKey, extraType);
}

void PresetManagerGui::timerCallback (int timerID)
{
    if (timerID != markerPollTimer)
        return;

    const auto value = std::atoi (processor->getExtraSetting (redDotStateKey, extraType).toString().toRawUTF8());

    if (value != lastMarkerValue)
    {
        lastMarkerValue = value;
        repaint();
    }
}

void PresetManagerGui::paintOverChildren (juce::Graphics& g)
{
    g.setColour (juce::Colour (0xffff0000));

    if (isMarkerSet())
    {
        const auto diameter = (float) getWidth() / 50.0f;
        g.fillEllipse (0.0f, 0.0f, diameter, diameter);
    }
}
