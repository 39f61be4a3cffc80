/*
 * Drives the preset bar over a real processor and real preset files, and checks what ends up
 * selected, loaded, stored and written. A test writes its files first, because the bar lists the
 * folder as it opens, then opens the bar and picks items or clicks buttons. Selection changes are
 * posted, so the message loop has to run before their results can be checked. Each preset has a
 * threshold of its own, which tells which file was loaded, while a counter on the processor's
 * state tells how often. Dialogs, questions and alerts go to a recording notifier, and the test
 * answers them in the user's place.
 */
#include "PresetFolderTest.h"
#include "common/ProcessorAccess.h"
#include "common/RecordingNotifier.h"
#include "common/TestHome.h"
#include "presets/PresetManagerGui.h"

namespace
{
    // Counts the loads of whole states: every restore replaces the tree the processor holds
    struct StateLoadCounter : public juce::ValueTree::Listener
    {
        explicit StateLoadCounter (juce::ValueTree& watched) : tree (watched) { tree.addListener (this); }
        ~StateLoadCounter() override { tree.removeListener (this); }

        // Called when the watched tree object is made to refer to another tree, not when a
        // property inside it changes, so editing a parameter adds nothing to the count.
        void valueTreeRedirected (juce::ValueTree&) override { ++loads; }

        // A reference to the processor's own tree object, since a copy would not be redirected
        // along with it. The counter must therefore be destroyed before the processor.
        juce::ValueTree& tree;
        int loads = 0;
    };

    juce::String param (const juce::String& id, float value)
    {
        return "<PARAM id=\"" + id + "\" value=\"" + juce::String (value) + "\"/>";
    }
}

// A preset folder, a processor that started from it and the bar of a freshly opened editor
class PresetBar : public PresetFolderTest
{
protected:
    void TearDown() override
    {
        // The bar and the processor go before the base fixture cleans up, so neither is alive
        // while that runs.
        closeAll();
        PresetFolderTest::TearDown();
    }

    void closeAll()
    {
        // The order matters: the counter deregisters from a tree inside the processor, and the bar
        // refers to the processor, so the processor goes last.
        loads.reset();
        bar.reset();
        processor.reset();
    }

    // A preset holding a threshold of its own, so the test can tell which one is loaded
    juce::File preset (const juce::String& name, float threshold, const juce::String& storedName = {})
    {
        // Every file written here says index 0, wherever it stands in the list. A stored index
        // other than 0 after a load therefore did not come from the file.
        return writePreset (name, param (ParamID::trshld, threshold)
                                      + entry (presetNameKey, storedName.isEmpty() ? name : storedName)
                                      + entry (presetIndexKey, "0") + entry (redDotStateKey, "0"));
    }

    void startProcessor()
    {
        // Called on its own by tests that put settings into the processor before the bar opens;
        // openBar() then keeps that processor.
        processor = std::make_unique<PluginProcessor>();
    }

    void openBar()
    {
        if (processor == nullptr)
            startProcessor();

        bar = std::make_unique<PresetManagerGui> (*processor);
        bar->setNotifier (notifier);
        // The layout test's rectangles assume this size.
        bar->setSize (630, 19);
        // Attached last, so the count begins after the bar's construction. Anything construction
        // itself loaded would show only in the parameter values.
        loads = std::make_unique<StateLoadCounter> (processor->getValueTreeState().state);
    }

    // The bar opened, and the change its opening posted delivered
    void open()
    {
        openBar();
        deliver();
    }

    // Presets holding these thresholds, and the bar opened on them
    void openOn (std::initializer_list<std::pair<const char*, float>> presets)
    {
        // Written before the bar opens, since files added later are not in its list. Files the
        // test has already written stay and are listed too.
        for (const auto& [name, value] : presets)
            preset (name, value);

        open();
    }

    // Lets the message loop deliver what the bar posted
    static void deliver (int milliseconds = 30)
    {
        // Runs the loop for the whole time given, on the calling thread. Tests that look for a
        // load repeating itself pass a longer time, to give the repeat a chance to show.
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    // The user picks an item from the open list
    void pick (const juce::String& name)
    {
        bar->presetBoxLAF.presetNavigated = 1;

        // Items are found by their text and selected by the id they carry, because an id need not
        // be the position plus one when a file has no item. A name that is not listed selects
        // nothing, and the test then fails on its own checks.
        for (int i = 0; i < bar->presetBox.getNumItems(); ++i)
            if (bar->presetBox.getItemText (i) == name)
                bar->presetBox.setSelectedId (bar->presetBox.getItemId (i), juce::sendNotificationAsync);

        deliver();
    }

    float threshold() { return rawValue (*processor, ParamID::trshld); }
    // The setting may be held as a number or as text such as "3.0"; the conversion gives 3 for
    // either.
    int storedIndex() { return (int) processor->getExtraSetting (presetIndexKey, extraType); }
    juce::String shown() const { return bar->presetBox.getText(); }
    int markerValue() { return processor->getExtraSetting (redDotStateKey, extraType).toString().getIntValue(); }

    void setMarker()
    {
        // The marker lives in two places, the stored setting and the processor's flag. Saving or
        // loading has to clear both, which is why the tests check both.
        processor->setExtraSetting (1, redDotStateKey, extraType);
        processor->presetModified = true;
    }

    std::vector<std::pair<juce::File, juce::MemoryBlock>> folderContents() const
    {
        std::vector<std::pair<juce::File, juce::MemoryBlock>> contents;

        // Subfolders are not entered. Two results compare equal only when the same files hold the
        // same bytes, so a before and after pair shows any write, new file or deletion.
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false))
            contents.push_back ({ file, contentsOf (file) });

        return contents;
    }

    // Five presets: Default, A, B, C, D
    void fivePresets()
    {
        // The bar lists Default first and then the others by name: Default has index 0 and item id
        // 1, B has index 2 and id 3, D has index 4 and id 5.
        preset ("Default", -1.0f);
        preset ("A", -10.0f);
        preset ("B", -20.0f);
        preset ("C", -30.0f);
        preset ("D", -40.0f);
    }

    // Members are destroyed in reverse order: the counter, the bar, the processor, then the
    // notifier the bar was given. Keep the order when adding one.
    RecordingNotifier notifier;
    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PresetManagerGui> bar;
    std::unique_ptr<StateLoadCounter> loads;
};

//==============================================================================
TEST_F (PresetBar, listsThePresetsAndLaysOutTheStrip)
{
    fivePresets();
    openBar();

    ASSERT_EQ (bar->presetBox.getNumItems(), 5);

    for (int i = 0; i < 5; ++i)
    {
        // Ids start at 1 because a combo box uses 0 for "nothing selected".
        EXPECT_EQ (bar->presetBox.getItemId (i), i + 1);
        EXPECT_EQ (bar->presetBox.getItemText (i), presetNameOf (bar->listedFiles[i]));
    }

    // The parts stand 4 pixels apart and fill the width: 56 + 4 = 60, 60 + 26 + 4 = 90, 90 + 450 +
    // 4 = 544, 544 + 26 + 4 = 574, and 574 + 56 = 630.
    EXPECT_EQ (bar->saveButton.getBounds(), juce::Rectangle<int> (0, 0, 56, 19));
    EXPECT_EQ (bar->previousButton.getBounds(), juce::Rectangle<int> (60, 0, 26, 19));
    EXPECT_EQ (bar->presetBox.getBounds(), juce::Rectangle<int> (90, 0, 450, 19));
    EXPECT_EQ (bar->nextButton.getBounds(), juce::Rectangle<int> (544, 0, 26, 19));
    EXPECT_EQ (bar->saveAsButton.getBounds(), juce::Rectangle<int> (574, 0, 56, 19));
    EXPECT_EQ (bar->saveButtonLAF.releaseDelayMs, 100);
    EXPECT_EQ (bar->nextButtonLAF.releaseDelayMs, 100);
}

// Opening the editor restores the selection and loads nothing; the stored name then corrects
// an index that went stale.
TEST_F (PresetBar, openingSelectsTheStoredPresetWithoutLoadingIt)
{
    // The id before delivery follows from the stored index alone, the id after it from the stored
    // name as well. For the stale index, 3 first selects id 4 (C), then the name A moves the
    // selection to id 2. A name that is no item clears the selection, while one stored as "FALSE"
    // leaves the index's choice alone.
    const struct { const char* what; juce::var index; juce::String storedName; int idBeforeDelivery, idAfter; }
    cases[] = {
        { "index 3 of 5", 3, "C", 4, 4 },
        { "a stale index", 3, "A", 4, 2 },
        { "an index beyond the list", 9, "C", 0, 0 },
        { "an index saved as text", "3.0", "C", 4, 4 },
        { "a name that is no item", 3, "Ghost", 4, 0 },
        { "a name stored as false", 3, "FALSE", 4, 4 },
    };

    fivePresets();

    for (const auto& c : cases)
    {
        startProcessor();
        processor->setExtraSetting (c.index, presetIndexKey, extraType);
        processor->setExtraSetting (c.storedName, presetNameKey, extraType);
        // The marker is switched on so that a hidden load, which would clear it, gets noticed.
        processor->setExtraSetting (1, redDotStateKey, extraType);
        const auto before = threshold();

        openBar();
        EXPECT_EQ (bar->presetBox.getSelectedId(), c.idBeforeDelivery) << c.what;

        deliver();
        EXPECT_EQ (bar->presetBox.getSelectedId(), c.idAfter) << c.what;
        EXPECT_EQ (loads->loads, 0) << c.what;
        EXPECT_EQ (threshold(), before) << c.what;
        EXPECT_EQ (markerValue(), 1) << c.what << ": the marker stays";
        EXPECT_EQ (bar->presetSaved, 0) << c.what;

        // A settled selection also corrects the stored index: the stale 3 becomes 1 once A is
        // selected.
        if (c.idAfter > 0)
        {
            EXPECT_EQ (storedIndex(), c.idAfter - 1) << c.what;
        }

        // The next round replaces the processor, which the bar and the counter still refer to, so
        // both have to go first.
        closeAll();
    }
}

TEST_F (PresetBar, anIndexBeyondTheListShowsTheNothingSelectedText)
{
    fivePresets();
    startProcessor();
    processor->setExtraSetting (9, presetIndexKey, extraType);
    open();

    EXPECT_EQ (bar->presetBox.getSelectedId(), 0);
    EXPECT_TRUE (shown().isEmpty());
    EXPECT_EQ (bar->presetBox.getTextWhenNothingSelected(), "\t  Default");
    // The index that could not be used is left as it was, not reset to 0.
    EXPECT_EQ (storedIndex(), 9);
}

TEST_F (PresetBar, theStoredNameIsReadFromTheStateTree)
{
    // Two different results stand for "no name": "Empty" when the tree has no settings entry of
    // the expected type, "false" when it has some but none under the name key. Both the key and
    // the entry type are matched by letter case.
    const struct { const char* what; juce::String children; juce::String expected; } cases[] = {
        { "a name entry", entry (themeKey, "grey") + entry (presetNameKey, "Lead"), "Lead" },
        { "a name stored as FALSE", entry (presetNameKey, "FALSE"), "FALSE" },
        { "no settings at all", param (ParamID::trshld, -3.0f), "Empty" },
        { "settings without a name", entry (themeKey, "grey"), "false" },
        { "the key in other letter case", entry (presetNameKey.toUpperCase(), "Lead"), "false" },
        { "only a lower-case entry type", "<extra id=\"" + presetNameKey + "\" value=\"Lead\"/>", "Empty" },
    };

    openOn ({ { "Default", -1.0f } });

    for (const auto& c : cases)
    {
        // The whole state is replaced under the open bar, and the name is read at once without
        // running the message loop, so it has to come from the tree and not from the selection.
        setState (*processor, presetBytes (c.children));
        EXPECT_EQ (bar->getPresetNameFromState(), c.expected) << c.what;
    }
}

//==============================================================================
TEST_F (PresetBar, aPickedPresetIsLoadedAndStaysSelected)
{
    fivePresets();

    // A preset saved from a changed state, marker on
    {
        // A separate processor overwrites the B that fivePresets() wrote. The threshold of -25
        // instead of -20 shows that this file was loaded, and none of its values were ever set on
        // the processor under test.
        PluginProcessor source;
        setRaw (source, ParamID::trshld, -25.0f);
        setRaw (source, ParamID::ratio, 6.0f);
        source.setExtraSetting ("grey", themeKey, extraType);
        source.setExtraSetting ("B", presetNameKey, extraType);
        source.setExtraSetting (1, redDotStateKey, extraType);
        writeFile ("B" + presetFileExtension, stateOf (source));
    }

    open();
    // Lowered here and still expected to be down at the end: picking a preset does not request the
    // refresh that saving under a new name does.
    processor->guiRefreshPending = false;
    pick ("B");

    EXPECT_EQ (loads->loads, 1);
    EXPECT_EQ (shown(), "B");
    EXPECT_EQ (bar->presetBox.getSelectedId(), 3);
    EXPECT_EQ (storedIndex(), 2);

    // Every parameter and every setting of the file, but the marker, which the load clears
    const auto file = readState (folder.getChildFile ("B" + presetFileExtension));
    ASSERT_NE (file, nullptr);

    for (auto* child : file->getChildIterator())
    {
        const auto id = child->getStringAttribute ("id");

        const auto value = child->getStringAttribute ("value");

        if (child->hasTagName ("PARAM") && child->hasAttribute ("value"))
        {
            EXPECT_FLOAT_EQ (rawValue (*processor, id), value.getFloatValue()) << id;
        }
        else if (! child->hasTagName (extraType))
        {
            // Children that are neither a parameter with a value nor a setting are not compared.
            continue;
        }
        else if (id == presetIndexKey)
        {
            // Compared as a number, because the file may spell the index differently, such as
            // "2.0" for 2.
            EXPECT_EQ (storedIndex(), value.getIntValue());
        }
        else if (id != redDotStateKey)
        {
            EXPECT_EQ (processor->getExtraSetting (id, extraType).toString(), value) << id;
        }
    }

    EXPECT_EQ (threshold(), -25.0f);
    EXPECT_EQ (rawValue (*processor, ParamID::ratio), 6.0f);
    EXPECT_EQ (processor->getExtraSetting (themeKey, extraType).toString(), "grey");
    EXPECT_EQ (markerValue(), 0);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ (bar->presetSaved, 1);
    EXPECT_FALSE (processor->guiRefreshPending.load());
}

// A file renamed or copied outside the program keeps the name it was saved under; loading it
// must neither jump to the item of that name nor bounce between two such files.
TEST_F (PresetBar, aLoadedFileHoldingAnotherItemsNameStaysSelected)
{
    preset ("Default", -1.0f);
    preset ("Lead", -10.0f);
    // This file holds the name of another item, and the next two hold each other's. Following the
    // stored names would lead from Pad to Strings and back to Pad without end.
    preset ("Lead copy", -11.0f, "Lead");
    preset ("Pad", -20.0f, "Strings");
    preset ("Strings", -30.0f, "Pad");
    open();

    pick ("Lead copy");
    EXPECT_EQ (shown(), "Lead copy");
    EXPECT_EQ (threshold(), -11.0f);

    loads->loads = 0;
    pick ("Pad");
    // The longer wait lets a bounce between the two files run up the count, which may reach 2 at
    // most.
    deliver (200);
    EXPECT_LE (loads->loads, 2);
    EXPECT_EQ (shown(), "Pad");
    EXPECT_EQ (threshold(), -20.0f);

    loads->loads = 0;
    // The list reads Default, Lead, Lead copy, Pad, Strings, so the item after Pad is Strings.
    bar->buttonClicked (&bar->nextButton);
    deliver (200);
    EXPECT_LE (loads->loads, 2);
    EXPECT_EQ (shown(), "Strings");
    EXPECT_EQ (threshold(), -30.0f);
}

// A file whose name is empty has no item, and every other item still stands for its own file.
TEST_F (PresetBar, anUnnamedFileShiftsNoOtherItem)
{
    preset ("Default", -1.0f);
    // The file's name consists of the extension alone.
    writePreset ("", param (ParamID::trshld, -5.0f));
    openOn ({ { "A", -10.0f }, { "B", -20.0f } });

    ASSERT_EQ (bar->presetBox.getNumItems(), 3);
    // Four files but three items: the unnamed file keeps its place among the listed files without
    // being shown.
    ASSERT_EQ (bar->listedFiles.size(), 4);

    pick ("A");
    EXPECT_EQ (threshold(), -10.0f);
    // The stored index counts listed files, not visible items, so it must lead to A's own file
    // even with the unnamed one in the list.
    EXPECT_EQ (bar->listedFiles[storedIndex()].getFileName(), "A" + presetFileExtension);

    // Stepping back from A goes straight to Default. Loading the unnamed file would leave a
    // threshold of -5.
    bar->buttonClicked (&bar->previousButton);
    deliver();
    EXPECT_EQ (shown(), "Default");
    EXPECT_EQ (threshold(), -1.0f);

    bar->buttonClicked (&bar->nextButton);
    deliver();
    EXPECT_EQ (shown(), "A");
    EXPECT_EQ (threshold(), -10.0f);
}

// Another instance adds a preset while this editor is open: the bar goes on loading and saving
// the files it shows.
TEST_F (PresetBar, aPresetAddedMeanwhileChangesNoItemsFile)
{
    openOn ({ { "Default", -1.0f }, { "B", -20.0f }, { "C", -30.0f } });

    // In a fresh listing A would stand between Default and B and push B from index 1 to 2. A bar
    // that read the folder again and used index 1 would load, and then overwrite, A instead of B.
    const auto added = preset ("A", -10.0f);
    const auto addedBytes = contentsOf (added);

    pick ("B");
    EXPECT_EQ (threshold(), -20.0f);

    setRaw (*processor, ParamID::trshld, -22.0f);
    bar->buttonClicked (&bar->saveButton);

    EXPECT_EQ (contentsOf (added), addedBytes);
    EXPECT_EQ (contentsOf (folder.getChildFile ("B" + presetFileExtension)), stateOf (*processor));
}

TEST_F (PresetBar, previousAndNextStepThroughTheList)
{
    // A threshold of 0 means that nothing was loaded: the parameter is set to 0 before each step
    // and no file holds that value. With nothing selected the index is -1, so next goes to item 0,
    // Default, while previous has nowhere to go.
    const struct { const char* what; juce::String start; bool next; juce::String end; float threshold; } cases[] = {
        { "previous on the first", "Default", false, "Default", 0.0f },
        { "next on the last", "B", true, "B", 0.0f },
        { "next in the middle", "A", true, "B", -20.0f },
        { "previous in the middle", "A", false, "Default", -1.0f },
        { "next with nothing selected", {}, true, "Default", -1.0f },
        { "previous with nothing selected", {}, false, {}, 0.0f },
    };

    openOn ({ { "Default", -1.0f }, { "A", -10.0f }, { "B", -20.0f } });

    for (const auto& c : cases)
    {
        // Text that matches no item leaves the box without a selection, though it still displays
        // the text.
        if (c.start.isEmpty())
            bar->presetBox.setText ("Ghost", juce::dontSendNotification);
        else
            bar->presetBox.setText (c.start, juce::dontSendNotification);

        setRaw (*processor, ParamID::trshld, 0.0f);
        loads->loads = 0;

        bar->buttonClicked (c.next ? &bar->nextButton : &bar->previousButton);
        deliver();

        // Without a selection the box would still return "Ghost", so an empty string takes its
        // place in the comparison.
        EXPECT_EQ (bar->presetBox.getSelectedItemIndex() < 0 ? juce::String() : shown(), c.end) << c.what;
        EXPECT_EQ (threshold(), c.threshold) << c.what;
        EXPECT_EQ (loads->loads > 0, c.threshold != 0.0f) << c.what;
        EXPECT_LE (loads->loads, 2) << c.what;
    }
}

// Choosing the item already shown sends no change; its action reloads it, even after the bar
// is gone without touching it.
TEST_F (PresetBar, theShownItemCarriesAnActionThatReloadsIt)
{
    openOn ({ { "Default", -1.0f }, { "A", -10.0f }, { "B", -20.0f } });
    pick ("A");

    std::function<void()> action;

    // Only the shown item may carry an action. On any other item it would run in addition to the
    // change that picking the item already sends.
    for (juce::PopupMenu::MenuItemIterator it (*bar->presetBox.getRootMenu()); it.next();)
    {
        if (it.getItem().itemID == bar->presetBox.getSelectedId())
            action = it.getItem().action;
        else
            EXPECT_TRUE (it.getItem().action == nullptr) << it.getItem().text;
    }

    ASSERT_TRUE (action != nullptr);

    // The threshold moves away from A's -10 and the marker goes on, so the reload has something to
    // undo.
    setRaw (*processor, ParamID::trshld, -3.0f);
    setMarker();
    juce::MessageManager::callAsync (action);
    deliver();

    EXPECT_EQ (threshold(), -10.0f);
    EXPECT_EQ (markerValue(), 0);

    // The test holds its own copy of the action, which therefore outlives the bar and its menu.
    bar.reset();
    action();
    SUCCEED() << "an action outliving its bar does nothing";
}

//==============================================================================
TEST_F (PresetBar, saveWritesExactlyTheStateIntoTheSelectedFile)
{
    fivePresets();
    open();
    pick ("C");

    setRaw (*processor, ParamID::trshld, -33.0f);
    setMarker();
    // Picking C has already set this to 1, so it is cleared to show that the save sets it.
    bar->presetSaved = 0;
    bar->buttonClicked (&bar->saveButton);

    const auto saved = folder.getChildFile ("C" + presetFileExtension);
    // The state is taken after the save, so the file must already hold the cleared marker;
    // clearing it only after writing would make the two differ.
    EXPECT_EQ (contentsOf (saved), stateOf (*processor));
    EXPECT_EQ (entryValues (saved, presetNameKey), juce::StringArray ("C"));
    EXPECT_EQ (entryValues (saved, redDotStateKey), juce::StringArray ("0"));
    EXPECT_EQ (markerValue(), 0);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ (bar->presetSaved, 1);
    EXPECT_TRUE (notifier.alerts.empty());
    EXPECT_TRUE (notifier.saveRequests.empty());
}

// No item selected means no file to save over: nothing changes until the user picks one.
TEST_F (PresetBar, saveWithNothingSelectedAsksForAFile)
{
    fivePresets();
    open();
    bar->presetBox.setText ("Ghost", juce::dontSendNotification);
    setRaw (*processor, ParamID::trshld, -33.0f);
    setMarker();
    // C is a listed preset, so a save that went by the stored name instead of the selection would
    // overwrite its file and change the folder.
    processor->setExtraSetting ("C", presetNameKey, extraType);

    const auto before = folderContents();
    bar->buttonClicked (&bar->saveButton);

    EXPECT_EQ (folderContents(), before);
    EXPECT_EQ (markerValue(), 1);
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (processor->getExtraSetting (presetNameKey, extraType).toString(), "C");
    EXPECT_EQ (bar->presetSaved, 0);
    EXPECT_EQ (notifier.saveRequests.size(), 1u);

    // An empty file stands for a cancelled dialog.
    notifier.answerSave ({});
    EXPECT_EQ (folderContents(), before);
    EXPECT_EQ (markerValue(), 1);
}

// As root a read-only file is still written; a folder in the file's place fails the write.
TEST_F (PresetBar, aSaveThatCannotWriteSaysSoAndKeepsTheMarker)
{
    fivePresets();
    open();
    pick ("C");

    const auto target = folder.getChildFile ("C" + presetFileExtension);
    target.deleteFile();
    // Creating a file inside the target's path turns the target itself into a folder, which cannot
    // be written as a file.
    target.getChildFile ("inside").create();

    setRaw (*processor, ParamID::trshld, -33.0f);
    setMarker();
    bar->presetSaved = 0;
    bar->buttonClicked (&bar->saveButton);

    ASSERT_EQ (notifier.alerts.size(), 1u);
    EXPECT_EQ (notifier.alerts[0].title, "Error whilst saving");
    EXPECT_EQ (notifier.alerts[0].text, "Couldn't write to the specified file!");
    EXPECT_TRUE (target.isDirectory());
    // The changes are still unsaved, so both halves of the marker stay on.
    EXPECT_EQ (markerValue(), 1);
    EXPECT_TRUE (processor->presetModified.load());
    EXPECT_EQ (bar->presetSaved, 0);
}

//==============================================================================
TEST_F (PresetBar, saveAsAsksForAFileInThePresetFolder)
{
    openOn ({ { "Default", -1.0f } });

    bar->buttonClicked (&bar->saveAsButton);

    // The click only records a request; nothing is written until the test answers it.
    ASSERT_EQ (notifier.saveRequests.size(), 1u);
    EXPECT_EQ (notifier.saveRequests[0].title, "Save Current Preset");
    EXPECT_EQ (notifier.saveRequests[0].startFolder, folder);
    EXPECT_EQ (notifier.saveRequests[0].pattern, "*" + presetFileExtension);

    setRaw (*processor, ParamID::trshld, -44.0f);
    notifier.answerSave (folder.getChildFile ("New" + presetFileExtension));

    EXPECT_TRUE (folder.getChildFile ("New" + presetFileExtension).existsAsFile());
    EXPECT_EQ (shown(), "New");
}

TEST_F (PresetBar, saveAsIntoTheFolderListsLoadsAndSelectsTheNewPreset)
{
    fivePresets();
    open();
    pick ("D");

    setRaw (*processor, ParamID::trshld, -44.0f);
    setMarker();
    processor->guiRefreshPending = false;
    bar->presetSaved = 0;
    loads->loads = 0;

    // "1 Bass" is listed after Default and before A, so the new preset should get index 1 and item
    // id 2, and D moves from index 4 to 5.
    const auto chosen = folder.getChildFile ("1 Bass" + presetFileExtension);
    EXPECT_TRUE (bar->savePresetAs (chosen));
    deliver (100);

    EXPECT_EQ (bar->presetBox.getNumItems(), 6);
    EXPECT_EQ (shown(), "1 Bass");
    EXPECT_EQ (bar->listedFiles[bar->presetBox.getSelectedId() - 1], chosen);
    EXPECT_EQ (storedIndex(), 1);
    // The file spells the index as a decimal number, although it reads back as 1.
    EXPECT_EQ (entryValues (chosen, presetIndexKey), juce::StringArray ("1.0"));
    EXPECT_EQ (entryValues (chosen, presetNameKey), juce::StringArray ("1 Bass"));
    EXPECT_EQ (threshold(), -44.0f);
    // The new preset is loaded back once. It holds the state just saved, so the threshold stays at
    // -44.
    EXPECT_EQ (loads->loads, 1);
    EXPECT_TRUE (processor->guiRefreshPending.load());
    EXPECT_EQ (markerValue(), 0);
    EXPECT_FALSE (processor->presetModified.load());
    EXPECT_EQ (bar->presetSaved, 1);
    EXPECT_EQ (processor->getExtraSetting (presetNameKey, extraType).toString(), "1 Bass");
}

// A file outside the folder bearing a listed preset's name is not that preset.
TEST_F (PresetBar, saveAsOutsideTheFolderLoadsNothing)
{
    openOn ({ { "Default", -1.0f }, { "Lead", -10.0f }, { "Pad", -20.0f } });
    pick ("Pad");

    const auto folderLead = folder.getChildFile ("Lead" + presetFileExtension);
    const auto folderLeadBytes = contentsOf (folderLead);
    // The folder's own Lead holds -10, so a bar that matched the chosen file by name alone would
    // change this threshold.
    setRaw (*processor, ParamID::trshld, -33.0f);
    setMarker();
    loads->loads = 0;
    bar->presetSaved = 0;

    // Lies outside the preset folder and is removed by the test itself at the end.
    const auto desktop = testHome().getChildFile ("Desktop");
    desktop.createDirectory();
    const auto chosen = desktop.getChildFile ("Lead" + presetFileExtension);
    EXPECT_TRUE (bar->savePresetAs (chosen));
    deliver (100);

    EXPECT_EQ (contentsOf (chosen), stateOf (*processor));
    EXPECT_EQ (contentsOf (folderLead), folderLeadBytes);
    EXPECT_EQ (loads->loads, 0);
    EXPECT_EQ (threshold(), -33.0f);
    EXPECT_EQ (shown(), "Pad");
    EXPECT_EQ (markerValue(), 0);
    EXPECT_EQ (bar->presetSaved, 1);

    desktop.deleteRecursively();
}

// The framework's own dialog hands back a typed name as it stands: the preset is saved under
// the name with the extension, so the list shows it
TEST_F (PresetBar, aNameChosenWithoutTheExtensionIsSavedWithItAndListed)
{
    // "Twelve chars" is exactly as long as the extension, ".Brumepreset". The ".v2" counts as part
    // of the name and stays, while an extension in other letter case is replaced by the usual
    // spelling, not followed by a second one.
    const struct { const char* typed; const char* fileName; const char* shownName; } cases[] = {
        { "Warm Lead.Brumepreset", "Warm Lead.Brumepreset", "Warm Lead" },
        { "Vocal Glue", "Vocal Glue.Brumepreset", "Vocal Glue" },
        { "Twelve chars", "Twelve chars.Brumepreset", "Twelve chars" },
        { "Mix.v2", "Mix.v2.Brumepreset", "Mix.v2" },
        { "Loud.brumepreset", "Loud.Brumepreset", "Loud" },
    };

    openOn ({ { "Default", -1.0f } });
    auto value = -10.0f;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        // Every case saves a threshold of its own, -11 for the first and -12 for the second, so a
        // preset left over from an earlier case cannot pass for the new one.
        setRaw (*processor, ParamID::trshld, value -= 1.0f);
        bar->buttonClicked (&bar->saveAsButton);
        notifier.answerSave (folder.getChildFile (c.typed));
        deliver();

        const auto saved = folder.getChildFile (c.fileName);
        EXPECT_TRUE (saved.existsAsFile());
        EXPECT_EQ (entryValues (saved, presetNameKey), juce::StringArray (c.shownName));
        EXPECT_EQ (threshold(), value) << "loaded back from the list";
        EXPECT_EQ (bar->listedFiles[bar->presetBox.getSelectedId() - 1], saved);
        EXPECT_EQ (shown(), c.shownName);

        if (juce::String (c.typed) != c.fileName)
        {
            EXPECT_FALSE (folder.getChildFile (c.typed).exists());
        }
    }

    // None of the files existed before its save, so there was nothing to ask about.
    EXPECT_TRUE (notifier.questions.empty());
}

// The dialog asks nothing; the bar asks once, about the file the save writes, and only when that
// file exists. A plain file under the typed name (from before typed names got the extension) is
// another file, and is never touched.
TEST_F (PresetBar, replacingAPresetIsAskedOnceAboutTheFileTheSaveWrites)
{
    // The plain file alone must bring no question, and the preset must bring exactly one, whether
    // the name was typed without the extension, with it, or with it in other letter case.
    const struct { const char* typed; bool plainExists, presetExists; } cases[] {
        { "Vocal Glue", false, true },
        { "Vocal Glue", true, false },
        { "Vocal Glue", true, true },
        { "Vocal Glue.Brumepreset", false, true },
        { "Vocal Glue.brumepreset", false, true },
    };

    openOn ({ { "Default", -1.0f } });
    const auto plain = folder.getChildFile ("Vocal Glue");
    const auto target = folder.getChildFile ("Vocal Glue" + presetFileExtension);
    auto value = -10.0f;

    for (const auto& c : cases)
        for (const auto agree : { false, true })
        {
            SCOPED_TRACE (testing::Message() << c.typed << (c.plainExists ? ", a plain file exists" : "")
                                             << (c.presetExists ? ", the preset exists" : "") << (agree ? ", agreed" : ", declined"));
            // Earlier rounds may have written either file, so both are removed and only those the
            // case calls for are put back.
            target.deleteFile();
            plain.deleteFile();

            if (c.plainExists)
                plain.replaceWithText ("not a preset");

            if (c.presetExists)
                target.replaceWithText ("an older preset");

            const auto before = contentsOf (target);
            setRaw (*processor, ParamID::trshld, value -= 1.0f);
            notifier.questions.clear();
            bar->buttonClicked (&bar->saveAsButton);
            notifier.answerSave (folder.getChildFile (c.typed));

            if (c.presetExists)
            {
                ASSERT_EQ (notifier.questions.size(), 1u);
                EXPECT_EQ (notifier.questions[0].title, "File already exists");
                EXPECT_TRUE (notifier.questions[0].text.contains (target.getFullPathName()));
                EXPECT_EQ (notifier.questions[0].confirmButtonText, "Overwrite");
                // Checked between the question and its answer, the one moment when a save that
                // wrote too early could be told from an agreed one.
                EXPECT_EQ (contentsOf (target), before) << "nothing is written before the answer";
                notifier.answer (agree);
            }

            deliver();
            EXPECT_EQ (notifier.questions.size(), c.presetExists ? 1u : 0u) << "asked once, and only about the preset";

            // Without an existing preset there is no question to decline, so the save goes through
            // in both rounds, whatever agree says.
            const auto written = agree || ! c.presetExists;
            EXPECT_EQ (contentsOf (target) != before, written);

            if (written)
            {
                EXPECT_EQ (shown(), "Vocal Glue");
            }

            // Nothing but the preset was written
            juce::StringArray names;

            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
                names.add (file.getFileName());

            // Sorted because the order a folder is read in is not fixed. The preset is in both
            // expected lists, as it was either there before or written by the save.
            names.sort (false);
            EXPECT_EQ (names.joinIntoString ("|"), c.plainExists ? "Default.Brumepreset|Vocal Glue|Vocal Glue.Brumepreset"
                                                                 : "Default.Brumepreset|Vocal Glue.Brumepreset");

            if (c.plainExists)
            {
                EXPECT_EQ (plain.loadFileAsString(), "not a preset");
            }
        }
}

TEST_F (PresetBar, aFailedSaveAsSaysSoAndLeavesTheLiveStateAsItWas)
{
    openOn ({ { "Default", -1.0f }, { "A", -10.0f } });
    pick ("A");

    const auto chosen = folder.getChildFile ("Blocked" + presetFileExtension);
    // As in the failing save above, a folder takes the place of the file.
    chosen.getChildFile ("inside").create();
    setMarker();
    bar->presetSaved = 0;

    EXPECT_FALSE (bar->savePresetAs (chosen));

    ASSERT_EQ (notifier.alerts.size(), 1u);
    EXPECT_EQ (notifier.alerts[0].title, "Error whilst saving");
    EXPECT_EQ (notifier.alerts[0].text, "Couldn't write to the specified file!");
    EXPECT_EQ (markerValue(), 1);
    // The name to be saved must not stay behind in the live state when the write fails, so A is
    // still the stored name.
    EXPECT_EQ (processor->getExtraSetting (presetNameKey, extraType).toString(), "A");
    EXPECT_EQ (bar->presetBox.getNumItems(), 2);
    EXPECT_EQ (shown(), "A");
    EXPECT_EQ (bar->presetSaved, 0);

    // An empty file means the dialog was cancelled: the result is false as well, but the single
    // alert from the failed write stays the only one.
    EXPECT_FALSE (bar->savePresetAs ({}));
    EXPECT_EQ (notifier.alerts.size(), 1u) << "cancelling is no failure";
}

// A dialog or a question answered after the editor closed writes nothing
TEST_F (PresetBar, aSaveDialogAnsweredAfterTheBarIsGoneWritesNothing)
{
    openOn ({ { "Default", -1.0f }, { "Late", -10.0f } });
    const auto existing = folder.getChildFile ("Late" + presetFileExtension);
    const auto before = contentsOf (existing);

    bar->buttonClicked (&bar->saveAsButton);
    // The bar goes while its dialog is still open, so the answer arrives at a callback whose bar
    // no longer exists.
    bar.reset();

    const auto chosen = folder.getChildFile ("Later" + presetFileExtension);
    notifier.answerSave (chosen);
    EXPECT_FALSE (chosen.exists());

    // Opens a second bar on the same processor, to cover the later step where the question is
    // already on screen.
    open();
    bar->buttonClicked (&bar->saveAsButton);
    // The typed name gets the extension and so means the existing preset, which is what brings up
    // the question.
    notifier.answerSave (folder.getChildFile ("Late"));
    ASSERT_EQ (notifier.questions.size(), 1u);
    bar.reset();

    notifier.answer (true);
    EXPECT_EQ (contentsOf (existing), before);
}

//==============================================================================
TEST_F (PresetBar, theMarkerShowsAParameterChangeUntilTheNextSave)
{
    openOn ({ { "Default", -1.0f }, { "A", -10.0f } });
    pick ("A");

    // Draws the bar into an image and reads one pixel inside the save button's area, so the test
    // sees what is painted and not just the value behind it.
    const auto dotPixel = [this]
    {
        return bar->createComponentSnapshot (bar->getLocalBounds()).getPixelAt (6, 6);
    };

    // The timer callbacks are called directly, so the test depends on no real timer interval.
    bar->timerCallback (PresetManagerGui::markerPollTimer);
    EXPECT_EQ (bar->lastMarkerValue, 0);
    EXPECT_NE (dotPixel(), juce::Colour (0xffff0000));

    setRaw (*processor, ParamID::trshld, -3.0f);
    EXPECT_TRUE (processor->presetModified.load());
    // A change reaches the screen in two steps: the processor's timer turns its flag into the
    // stored marker, then the bar's timer reads the marker. Calling them the other way round would
    // leave the bar one step behind.
    processor->timerCallback (PluginProcessor::modifiedMarkerTimer);
    EXPECT_EQ (markerValue(), 1);

    bar->timerCallback (PresetManagerGui::markerPollTimer);
    EXPECT_EQ (bar->lastMarkerValue, 1);
    EXPECT_EQ (dotPixel(), juce::Colour (0xffff0000));

    bar->buttonClicked (&bar->saveButton);
    // Run once more after the save: had the save left the processor's flag up, this call would
    // switch the marker on again.
    processor->timerCallback (PluginProcessor::modifiedMarkerTimer);
    bar->timerCallback (PresetManagerGui::markerPollTimer);
    EXPECT_EQ (bar->lastMarkerValue, 0);
    EXPECT_NE (dotPixel(), juce::Colour (0xffff0000));
}
