// The built bundle's editor in a real window on an X display, driven by real pointer input as a
// person would, while the host's audio thread runs. These tests need a display: scripts/test runs
// them under Xvfb, one at a time, and they skip where there is none. Set Q27_SNAPSHOT_DIR to keep
// the snapshots they take.

#include "EditorWindowFixture.h"

TEST_F (EditorWindowTest, opensAndClosesTwentyTimesWhileAudioAndAutomationRun)
{
    Automation automation (host->plugin());

    for (int i = 0; i < 20; ++i)
    {
        EditorWindow opened (host->plugin());
        ASSERT_NE (opened.editor(), nullptr);
        PluginHost::pumpMessages (60);
        EXPECT_FALSE (opened.screenBounds().isEmpty());
    }

    EXPECT_GT (playback->blocksProcessed(), 0);
    EXPECT_GT (automation.rounds.load(), 0);
}

TEST_F (EditorWindowTest, keepsItsSizeBetweenTheLimitsAtItsAspectRatio)
{
    openWindow();
    EXPECT_EQ (window->screenBounds().getWidth(), 1167);
    EXPECT_EQ (window->screenBounds().getHeight(), 346);

    struct Case
    {
        const char* what;
        int width, height;
    };

    const Case cases[] { { "below the minimum", 500, 100 }, { "above the maximum", 5000, 5000 }, { "off the aspect ratio", 1500, 900 } };
    const auto screen = juce::Desktop::getInstance().getDisplays().getTotalBounds (true);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto before = window->screenBounds();
        window->setEditorSize (c.width, c.height);
        pumpUntil ([&] { return window->screenBounds() != before; }, 2000);
        PluginHost::pumpMessages (200);

        const auto size = window->screenBounds();
        EXPECT_GE (size.getWidth(), 1167);
        EXPECT_GE (size.getHeight(), 346);
        EXPECT_LE (size.getWidth(), (int) (0.9f * (float) screen.getWidth()));
        EXPECT_NEAR ((double) size.getWidth() / (double) (1167.0f / 346.0f), (double) size.getHeight(), 1.0);
    }
}

TEST_F (EditorWindowTest, aClickOnASwitchReachesTheHost)
{
    openWindow();
    auto* bypass = host->findParameter ("bypss");
    ASSERT_NE (bypass, nullptr);
    ASSERT_EQ (bypass->getValue(), 0.0f);

    window->click ({ 18, 12 });
    EXPECT_TRUE (pumpUntil ([bypass] { return bypass->getValue() == 1.0f; }));

    window->click ({ 18, 12 });
    EXPECT_TRUE (pumpUntil ([bypass] { return bypass->getValue() == 0.0f; }));
}

TEST_F (EditorWindowTest, aClickStepsASwitchDisplayAndDraggingItDoesNoMore)
{
    openWindow();
    auto* position = host->findParameter ("clipposbtn");
    ASSERT_NE (position, nullptr);
    const auto start = position->getValue();

    // The clipper position display in the top bar: each click moves it one position on
    const juce::Point<int> display { 191, 12 };
    window->click (display);
    EXPECT_TRUE (pumpUntil ([&] { return position->getValue() != start; }));
    const auto stepped = position->getValue();

    // A press steps it once more, and dragging on from there moves it no further
    window->moveMouse (display);
    window->holdButton (true);
    window->moveMouse (display.translated (0, 40));
    window->moveMouse (display.translated (0, -10));
    window->holdButton (false);
    PluginHost::pumpMessages (400);
    EXPECT_FLOAT_EQ (position->getValue(), stepped + (stepped - start));
}

TEST_F (EditorWindowTest, eachThemeChosenFromTheMenuShowsItsPanel)
{
    openWindow();

    const std::pair<int, const char*> themes[] { { 1, "dark" }, { 2, "grey" }, { 0, "bright" } };
    std::vector<juce::Colour> faces;

    for (auto [item, name] : themes)
    {
        SCOPED_TRACE (name);
        const auto before = colourAt (panelFace);
        chooseTheme (item);
        EXPECT_TRUE (pumpUntil ([&] { return colourAt (panelFace) != before; }));
        PluginHost::pumpMessages (300);
        keepSnapshot (window->capture(), juce::String ("theme-") + name);
        faces.push_back (colourAt (panelFace));
    }

    EXPECT_GT (faces[2].getBrightness(), 0.6f);                      // bright
    EXPECT_LT (faces[0].getBrightness(), 0.45f);                     // dark navy
    EXPECT_GT (faces[0].getFloatBlue(), faces[0].getFloatRed());
    EXPECT_LT (faces[1].getBrightness(), 0.3f);                      // grey, near black
    EXPECT_NE (faces[0], faces[1]);
}

TEST_F (EditorWindowTest, theAboutBoxOpensFromTheMenuAndAClickDismissesIt)
{
    openWindow();
    const juce::Point<int> centre { 583, 150 };
    const auto closedColour = colourAt (centre);

    const auto menu = openSettingsMenu();
    ASSERT_TRUE (menu.has_value());
    window->click (itemCentre (*menu, aboutItem, topLevelItems));
    EXPECT_TRUE (pumpUntil ([&] { return colourAt (centre) != closedColour; }));
    PluginHost::pumpMessages (300);
    keepSnapshot (window->capture(), "about-box");

    window->click (centre);
    EXPECT_TRUE (pumpUntil ([&] { return colourAt (centre) == closedColour; }));
}

TEST_F (EditorWindowTest, closingTheWindowWithTheSettingsMenuOpenIsSafe)
{
    openWindow();
    ASSERT_TRUE (openSettingsMenu().has_value());

    window.reset();
    PluginHost::pumpMessages (400);

    // The host carries on, and a new window opens as usual
    openWindow();
    EXPECT_FALSE (window->screenBounds().isEmpty());
}

// A theme changes the list's colours, and with them the framework rebuilds the box's label
TEST_F (EditorWindowTest, thePresetListOpensAndPicksAfterEachThemeChange)
{
    openWindow();

    for (const auto theme : { 1, 2, 0 })
    {
        SCOPED_TRACE (theme);
        chooseTheme (theme);

        const auto before = window->otherWindows();
        window->click (presetList);
        const auto list = awaitNewWindow (before);
        ASSERT_TRUE (list.has_value());
        keepSnapshot (window->capture(), "preset-list-" + juce::String (theme));

        // The first row, "Default"
        clickOnScreen ({ list->getX() + 20, list->getY() + 8 });
        EXPECT_TRUE (pumpUntil ([this, &before] { return window->otherWindows().size() == before.size(); }));
    }
}

TEST_F (EditorWindowTest, closingTheWindowWithTheSaveDialogOpenClosesTheDialog)
{
    openWindow();
    ASSERT_TRUE (openSaveDialog().has_value());

    window.reset();
    EXPECT_TRUE (pumpUntilNoWindowIsLeft());

    openWindow();
    EXPECT_TRUE (window->otherWindows().empty());
}

// As a host does when the project closes: the editor goes, then the plug-in, with nothing
// delivered in between
TEST_F (EditorWindowTest, releasingThePluginWithTheSaveDialogOpenIsSafe)
{
    openWindow();
    ASSERT_TRUE (openSaveDialog().has_value());

    window.reset();
    playback.reset();
    host.reset();
    EXPECT_TRUE (pumpUntilNoWindowIsLeft());

    host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    openWindow();
    EXPECT_TRUE (openSaveDialog().has_value());
}

// The framework's dialog hands back a typed name as it stands; the preset gets its extension,
// and the bar lists, loads and selects it
TEST_F (EditorWindowTest, aNameTypedWithoutTheExtensionIsSavedAsAListedPreset)
{
    openWindow();
    const auto dialog = openSaveDialog();
    ASSERT_TRUE (dialog.has_value());

    clickOnScreen (nameBoxOf (*dialog));
    window->typeText ("Vocal Glue");
    PluginHost::pumpMessages (200);
    keepSnapshot (EditorWindow::captureScreen(), "save-dialog-typed");
    window->pressKey ("Return");

    const auto saved = getPresetFolder().getChildFile ("Vocal Glue" + presetFileExtension);
    EXPECT_TRUE (pumpUntil ([&] { return saved.existsAsFile() && window->otherWindows().empty(); }));
    EXPECT_FALSE (getPresetFolder().getChildFile ("Vocal Glue").exists());

    // Listed: the bar loaded it back and stored its place in the list, after "Default"
    EXPECT_TRUE (pumpUntil ([this] { return storedSetting (presetIndexKey) == "1"; }));
    EXPECT_EQ (storedSetting (presetNameKey), "Vocal Glue");
}

// The framework's dialog asks nothing itself. A plain file under the typed name (from before
// typed names got the extension) is another file: nothing is asked about it, and it stays. When
// the preset the save writes exists, one question comes, about that preset.
TEST_F (EditorWindowTest, aTypedNameIsAskedAboutOnceAndOnlyWhenItsPresetExists)
{
    const auto plain = getPresetFolder().getChildFile ("Vocal Glue");
    const auto saved = getPresetFolder().getChildFile ("Vocal Glue" + presetFileExtension);
    ASSERT_TRUE (plain.replaceWithText ("not a preset"));
    openWindow();

    // Types the name into a new save dialog and presses Return; the windows open just before
    const auto typeAndSave = [this]
    {
        const auto dialog = openSaveDialog();
        EXPECT_TRUE (dialog.has_value());

        if (dialog.has_value())
        {
            clickOnScreen (nameBoxOf (*dialog));
            window->typeText ("Vocal Glue");
            PluginHost::pumpMessages (200);
        }

        const auto before = window->otherWindows();
        window->pressKey ("Return");
        return before;
    };

    typeAndSave();
    EXPECT_TRUE (pumpUntil ([&] { return saved.existsAsFile() && window->otherWindows().empty(); }));
    PluginHost::pumpMessages (500);
    EXPECT_TRUE (window->otherWindows().empty()) << "nothing asked";

    const auto firstSave = saved.loadFileAsString();
    ASSERT_TRUE (host->setParameterFromText ("trshld", "-31"));
    const auto question = awaitNewWindow (typeAndSave());
    ASSERT_TRUE (question.has_value());
    keepSnapshot (EditorWindow::captureScreen(), "replace-question");

    // Return is the question's "Overwrite"; no second question follows
    window->pressKey ("Return");
    EXPECT_TRUE (pumpUntil ([&] { return saved.loadFileAsString() != firstSave && window->otherWindows().empty(); }));
    PluginHost::pumpMessages (500);
    EXPECT_TRUE (window->otherWindows().empty()) << "asked once";
    EXPECT_EQ (plain.loadFileAsString(), "not a preset");
}
