// The settings menu: its items and ticks, and what each choice does.

#include "EditorFixture.h"

#include "presets/PresetList.h"

namespace
{
    // One choosable entry of the menu, with the names of its parent menus joined by slashes.
    struct Item
    {
        juce::String path;
        int id;
        bool ticked;
    };

    // Walks the menu depth first, so entries come out in the order they are shown. An entry with a
    // submenu is not recorded itself; its name becomes the prefix, as in "User Guide/Print
    // Mode/English".
    void collect (const juce::PopupMenu& menu, const juce::String& path, std::vector<Item>& items)
    {
        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            const auto name = path.isEmpty() ? item.text : path + "/" + item.text;

            if (item.subMenu != nullptr)
                collect (*item.subMenu, name, items);
            else
                items.push_back ({ name, item.itemID, item.isTicked });
        }
    }

    // The result holds copies of text, id and tick, so it stays valid after a temporary menu
    // passed in has gone.
    std::vector<Item> itemsOf (const juce::PopupMenu& menu)
    {
        std::vector<Item> items;
        collect (menu, {}, items);
        return items;
    }
}

using SettingsMenu = EditorTest;

TEST_F (SettingsMenu, holdsEveryItemUnderItsIdWithTheTicksOfTheState)
{
    // Value 2 is the third mixing rule, which has id 28 + 2 = 30 and should carry the tick below.
    setParameter (ParamID::mixingrule, 2.0f);
    open();

    // Listed in menu order because the comparison goes by index. The ids do not follow that order
    // and have gaps, such as 2 and 10.
    const std::pair<const char*, int> expected[] {
        { "About", 1 },
        { "User Guide/Print Mode/English", 11 }, { "User Guide/Print Mode/German", 12 }, { "User Guide/Print Mode/Japanese", 15 },
        { "User Guide/Dark Mode/Chinese", 3 }, { "User Guide/Dark Mode/English", 4 }, { "User Guide/Dark Mode/German", 5 },
        { "User Guide/Dark Mode/Spanish", 6 }, { "User Guide/Dark Mode/Italian", 7 }, { "User Guide/Dark Mode/Japanese", 8 },
        { "User Guide/Dark Mode/French", 9 },
        { "Preset Guide/English", 17 }, { "Preset Guide/German", 18 }, { "Preset Guide/Spanish", 19 }, { "Preset Guide/Italian", 20 },
        { "Set Default Size", 23 },
        { "Mixing Rule/Linear", 28 }, { "Mixing Rule/Balanced", 29 }, { "Mixing Rule/Sin3dB", 30 }, { "Mixing Rule/Sin6dB", 31 },
        { "Theme Settings/Bright", 24 }, { "Theme Settings/Dark", 25 }, { "Theme Settings/Grey", 26 }, { "Theme Settings/Preset", 27 },
    };

    const auto items = itemsOf (editor->createSettingsMenu());
    // Must stop the test on a mismatch, or the loop could read past the end of the expected list.
    ASSERT_EQ (items.size(), std::size (expected));

    for (size_t i = 0; i < items.size(); ++i)
    {
        EXPECT_EQ (items[i].path, expected[i].first);
        EXPECT_EQ (items[i].id, expected[i].second);
        // Two ticks are expected: 30 for the mixing rule set above, and 27 because this test has
        // stored no global theme yet, which counts as following the preset.
        EXPECT_EQ (items[i].ticked, items[i].id == 30 || items[i].id == 27) << items[i].path;
    }

    // Stored in capitals to show that the word is matched regardless of case. The menu is then
    // built anew, and the tick moves to 26 without reopening the editor.
    processor->setExtraSetting ("GREY", globalThemeKey, extraType);

    for (const auto& item : itemsOf (editor->createSettingsMenu()))
        if (item.path.startsWith ("Theme"))
            EXPECT_EQ (item.ticked, item.id == 26) << item.path;
}

TEST_F (SettingsMenu, opensAnInstalledManualAndWarnsAboutAMissingOne)
{
    open();
    const auto manual = getCommonDocumentsFolder().getChildFile ("Corvalen Audio/Q27 Brume/User Guides/Q27 Brume User Guide-EN_D.pdf");
    ASSERT_TRUE (manual.create());

    // Three outcomes in one go: 4 is the English dark-mode guide created above and opens, 12 is a
    // guide that was not created, and 20 is a preset guide that is announced for later. The
    // warnings are recorded in the order of these calls.
    editor->handleSettingsMenuResult (4);
    editor->handleSettingsMenuResult (12);
    editor->handleSettingsMenuResult (20);

    ASSERT_EQ (notifier.openedDocuments.size(), 1u);
    EXPECT_EQ (notifier.openedDocuments[0], manual);
    ASSERT_EQ (notifier.warnings.size(), 2u);

    for (size_t i = 0; i < 2; ++i)
        EXPECT_EQ (notifier.warnings[i].title, "WARNING");

    EXPECT_EQ (notifier.warnings[0].text, "File does not exist!");
    EXPECT_EQ (notifier.warnings[1].text, "Coming Soon!");
    // Two levels above the file is the folder that holds the guides' folder, so both go with the
    // file, while the folder one level higher stays.
    manual.getParentDirectory().getParentDirectory().deleteRecursively();
}

TEST_F (SettingsMenu, setsTheDefaultSizeTheGlobalThemeAndTheMixingRule)
{
    open();
    editor->setSize (1400, 415);

    // The default size is taken from the editor as it stands, goes into the settings as text, and
    // marks the preset as modified.
    editor->handleSettingsMenuResult (23);
    EXPECT_EQ (setting (widthKey), "1400");
    EXPECT_EQ (setting (heightKey), "415");
    EXPECT_TRUE (processor->presetModified.load());

    // The choice must also reach the default preset on disk, which is what the next lines read
    // back and decode from its binary form.
    const auto defaultPreset = getPresetFolder().getChildFile ("Default" + presetFileExtension);
    juce::MemoryBlock bytes;
    ASSERT_TRUE (defaultPreset.loadFileAsData (bytes));
    const auto stored = parseBinaryState (bytes.getData(), (int) bytes.getSize());
    ASSERT_NE (stored, nullptr);
    EXPECT_TRUE (stored->toString().contains ("1400"));

    // Each choice differs from the one before it, so an id that wrote nothing would leave the
    // previous word in place and fail.
    const std::pair<int, const char*> themes[] { { 26, "grey" }, { 25, "dark" }, { 24, "bright" }, { 27, "preset" } };

    for (auto [id, word] : themes)
    {
        editor->handleSettingsMenuResult (id);
        EXPECT_EQ (setting (globalThemeKey), word);
    }

    // The loop ended on "preset", so choosing dark is a real change, and the open panel has to
    // take it up at once as index 0.
    editor->handleSettingsMenuResult (25);
    EXPECT_EQ (panel().themeIndex, 0);

    // The parameter's value is the distance from id 28, so 28 to 31 give 0 to 3.
    for (int id = 28; id <= 31; ++id)
    {
        editor->handleSettingsMenuResult (id);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (20);   // the slider tells its attachment later
        EXPECT_EQ (parameterValue (ParamID::mixingrule), (float) (id - 28));
    }
}

TEST_F (SettingsMenu, aDismissedMenuOrAnUnknownIdChangesNothing)
{
    open();
    // The whole saved state is compared byte by byte, which catches a change in a parameter or
    // setting that no single check here would name.
    const auto before = juce::MemoryBlock ([this] { juce::MemoryBlock b; processor->getStateInformation (b); return b; }());

    // JUCE reports a dismissed menu as 0. The ids 2 and 10 fall in the gaps between real items,
    // and 99 and -1 lie outside the range.
    for (auto id : { 0, 99, -1, 2, 10 })
        editor->handleSettingsMenuResult (id);

    juce::MemoryBlock after;
    processor->getStateInformation (after);
    EXPECT_EQ (before, after);
    EXPECT_TRUE (notifier.warnings.empty());
}

TEST_F (SettingsMenu, theAboutItemOpensTheBoxOverTheEditorAndAClickOutsideItsLinkClosesIt)
{
    open();
    // The event names the target as the component it came from, which is how the editor can tell
    // the link from the rest of the box. The tick follows because opening and closing are checked
    // after the housekeeping timer has run.
    const auto clickOn = [this] (juce::Component& target)
    {
        const juce::MouseEvent event (juce::Desktop::getInstance().getMainMouseSource(), {}, {}, 1.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                                      &target, &target, juce::Time::getCurrentTime(), {}, juce::Time::getCurrentTime(), 1, false);
        editor->mouseDown (event);
        editor->timerCallback (PluginEditor::housekeepingTimer);
    };

    // This tick comes before the request so that what the next one changes is due to the menu
    // choice.
    editor->timerCallback (PluginEditor::housekeepingTimer);
    editor->handleSettingsMenuResult (1);
    editor->timerCallback (PluginEditor::housekeepingTimer);
    EXPECT_TRUE (editor->aboutBox.isVisible());
    EXPECT_FALSE (panel().isVisible());
    EXPECT_FALSE (editor->settingsMenuButton.isVisible());
    // The box lies over a blurred picture of the editor, which must exist by the time the panel is
    // hidden.
    EXPECT_TRUE (editor->blurredSnapshot.isValid());

    clickOn (editor->aboutBox.link);
    EXPECT_TRUE (editor->aboutBox.isVisible());

    clickOn (editor->aboutBox);
    EXPECT_FALSE (editor->aboutBox.isVisible());
    EXPECT_TRUE (panel().isVisible());
    // Closing must not simply show everything again: this slider belongs on screen just while its
    // button is on.
    EXPECT_EQ (editor->oversamplingTypeSlider.isVisible(), editor->oversamplingButton.getToggleState());
}
