// A few hundred random actions of a person's hand on the editor in a real window, with audio
// running: clicks, drags, key presses and resizes over the whole panel, the preset list,
// the menus and the dialogs, with the editor closed and opened again now and then, and the
// plug-in released at the end with whatever is open. It finds what the planned tests do not
// reach: lifetimes that end in the wrong order, most of all in the sanitizer trees.
//
// Q27_RANDOM_SEED repeats a run; the seed is printed first, so even a run that ends the process
// tells it. Q27_RANDOM_ACTIONS sets the number of actions.

#include "EditorWindowFixture.h"

#include <cstdio>

namespace
{
    juce::int64 seedForThisRun()
    {
        const auto given = juce::SystemStats::getEnvironmentVariable ("Q27_RANDOM_SEED", {});
        return given.isNotEmpty() ? given.getLargeIntValue() : juce::Time::currentTimeMillis();
    }

    int actionsForThisRun()
    {
        return juce::SystemStats::getEnvironmentVariable ("Q27_RANDOM_ACTIONS", "300").getIntValue();
    }

    // Keys a person types into the panel, the value boxes and the dialogs. Nothing here moves
    // a dialog's focus away from its name box or names another folder: the save dialog only
    // ever saves into the folders under the preset folder, which lie in the test's home.
    const char* const keys[] { "a", "q", "z", "m", "1", "5", "0", "space", "BackSpace", "Return", "Escape", "Up", "Down" };
    const char* const modifiers[] { "Shift_L", "Control_L", "Alt_L" };

    // A dialog taller than this is the save dialog: clicks go to its bottom strip only, the name
    // box and the buttons, never to the folder list or the path above it
    constexpr int tallestMenuOrMessage = 300;
    constexpr int saveDialogStrip = 80;

    class RandomInputTest : public EditorWindowTest
    {
    protected:
        juce::Point<int> anywhereOnThePanel()
        {
            const auto area = window->screenBounds();
            return { random.nextInt (area.getWidth()), random.nextInt (area.getHeight()) };
        }

        // Mostly the top bar, where the preset bar, the menus and the switches are
        juce::Point<int> somewhereToClick()
        {
            auto point = anywhereOnThePanel();

            if (random.nextInt (3) == 0)
                point.y = random.nextInt (24);

            return point;
        }

        // A point of the topmost other window, in the editor window's coordinates
        std::optional<juce::Point<int>> insideTheTopmostOtherWindow()
        {
            const auto others = window->otherWindows();

            if (others.empty())
                return std::nullopt;

            auto area = others.back();

            if (area.getHeight() > tallestMenuOrMessage)
                area = area.removeFromBottom (saveDialogStrip);

            const juce::Point<int> onScreen { area.getX() + random.nextInt (juce::jmax (1, area.getWidth())),
                                              area.getY() + random.nextInt (juce::jmax (1, area.getHeight())) };
            return onScreen - window->screenBounds().getPosition();
        }

        void drag()
        {
            window->moveMouse (somewhereToClick());
            window->holdButton (true);

            for (int step = random.nextInt (4); step >= 0; --step)
            {
                window->moveMouse (anywhereOnThePanel());
                PluginHost::pumpMessages (10);
            }

            window->holdButton (false);
        }

        void clickWithModifier()
        {
            const auto* modifier = modifiers[random.nextInt ((int) std::size (modifiers))];
            window->holdKey (modifier, true);

            if (random.nextBool())
                window->click (somewhereToClick());
            else
                drag();

            window->holdKey (modifier, false);
        }

        // Ctrl and Alt held over the panel bypass the section under the mouse while they are
        void holdCtrlAltAndMove()
        {
            window->holdKey ("Control_L", true);
            window->holdKey ("Alt_L", true);
            window->moveMouse (anywhereOnThePanel());
            PluginHost::pumpMessages (60);
            window->moveMouse (anywhereOnThePanel());
            PluginHost::pumpMessages (60);
            window->holdKey ("Alt_L", false);
            window->holdKey ("Control_L", false);
        }

        void doubleClick()
        {
            const auto at = somewhereToClick();
            window->click (at);
            window->click (at);
        }

        void clickTheTopmostOtherWindow()
        {
            if (const auto at = insideTheTopmostOtherWindow())
                window->click (*at);
            else
                window->click (somewhereToClick());
        }

        void resize()
        {
            window->setEditorSize (900 + random.nextInt (2200), 250 + random.nextInt (700));
        }

        void closeAndOpenAgain()
        {
            if (! window->otherWindows().empty())
                ++closedWithAWindowOpen;

            window.reset();
            openWindow();
        }

        // One action; returns what it was, for the trace
        juce::String act()
        {
            const auto roll = random.nextInt (100);

            if (roll < 25) { window->click (somewhereToClick()); return "click"; }
            if (roll < 30) { window->click (somewhereToClick(), 3); return "right click"; }
            if (roll < 34) { doubleClick(); return "double click"; }
            if (roll < 46) { drag(); return "drag"; }
            if (roll < 51) { clickWithModifier(); return "click or drag with a modifier"; }
            if (roll < 62) { window->pressKey (keys[random.nextInt ((int) std::size (keys))]); return "key"; }
            if (roll < 64) { holdCtrlAltAndMove(); return "Ctrl+Alt over the panel"; }
            if (roll < 80) { clickTheTopmostOtherWindow(); return "click in the topmost window"; }
            if (roll < 84) { window->click (presetList); return "preset list"; }
            if (roll < 87) { window->click (saveAsButton); return "save as"; }
            if (roll < 91) { window->click (settingsButton); return "settings menu"; }
            if (roll < 95) { window->moveMouse (anywhereOnThePanel()); return "move"; }
            if (roll < 98) { resize(); return "resize"; }

            closeAndOpenAgain();
            return "close and open again";
        }

        juce::Random random;
        int actedWithAWindowOpen = 0, closedWithAWindowOpen = 0;
    };
}

TEST_F (RandomInputTest, aPersonsRandomHandNeitherCrashesNorStopsTheHostsAudio)
{
    const auto seed = seedForThisRun();
    const auto actions = actionsForThisRun();
    std::fprintf (stderr, "random input: seed %lld, %d actions (Q27_RANDOM_SEED=%lld repeats it)\n",
                  (long long) seed, actions, (long long) seed);
    std::fflush (stderr);
    SCOPED_TRACE ("Q27_RANDOM_SEED=" + juce::String (seed));
    random.setSeed (seed);

    openWindow();
    juce::StringArray lastActions;

    for (int i = 0; i < actions; ++i)
    {
        if (! window->otherWindows().empty())
            ++actedWithAWindowOpen;

        const auto blocksBefore = playback->blocksProcessed();
        lastActions.add (juce::String (i) + ": " + act());

        if (lastActions.size() > 8)
            lastActions.remove (0);

        PluginHost::pumpMessages (30 + random.nextInt (50));

        // The host's audio goes on through every action
        ASSERT_TRUE (pumpUntil ([&] { return playback->blocksProcessed() > blocksBefore; }))
            << "the audio stopped after " << lastActions.joinIntoString (", ");
    }

    keepSnapshot (EditorWindow::captureScreen(), "random-input-end");
    std::fprintf (stderr, "random input: %d actions with another window open, %d closings with one open, %d left open, "
                          "%d audio blocks\n",
                  actedWithAWindowOpen, closedWithAWindowOpen, (int) window->otherWindows().size(), playback->blocksProcessed());
    EXPECT_EQ (playback->nonFiniteOutputSamples(), 0) << "whatever the hand set, the host only ever got numbers";

    // The host closes the project with whatever is open, then carries on
    window.reset();
    playback.reset();
    host.reset();
    EXPECT_TRUE (pumpUntilNoWindowIsLeft()) << lastActions.joinIntoString (", ");

    host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    playback = std::make_unique<Playback> (host->plugin(), noise (2, 48000), true);
    openWindow();
    EXPECT_TRUE (window->otherWindows().empty());
}
