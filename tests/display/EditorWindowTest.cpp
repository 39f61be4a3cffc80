// The built bundle's editor in a real window on an X display, driven by real pointer input as a
// person would, while the host's audio thread runs. These tests need a display: scripts/test runs
// them under Xvfb, one at a time, and they skip where there is none. Set Q27_SNAPSHOT_DIR to keep
// the snapshots they take.

#include "common/HostedBundle.h"
#include "EditorWindow.h"
#include "Playback.h"

#include <atomic>
#include <optional>
#include <thread>

namespace
{
    juce::AudioBuffer<float> noise (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        juce::Random random (5);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        return buffer;
    }

    // Moves every parameter to random values from a thread of its own, as host automation does
    class Automation
    {
    public:
        explicit Automation (juce::AudioProcessor& plugin)
            : thread ([this, &plugin]
                      {
                          juce::Random random (11);
                          const auto parameters = plugin.getParameters();

                          while (! stop.load())
                          {
                              for (auto* parameter : parameters)
                                  parameter->setValueNotifyingHost (random.nextFloat());

                              ++rounds;
                              std::this_thread::yield();
                          }
                      })
        {
        }

        ~Automation()
        {
            stop = true;
            thread.join();
        }

        std::atomic<int> rounds { 0 };

    private:
        std::atomic<bool> stop { false };
        std::thread thread;
    };

    void keepSnapshot (const juce::Image& image, const juce::String& name)
    {
        const auto folder = juce::SystemStats::getEnvironmentVariable ("Q27_SNAPSHOT_DIR", {});

        if (folder.isEmpty() || ! image.isValid())
            return;

        juce::MemoryOutputStream png;
        juce::PNGImageFormat().writeImageToStream (image, png);
        juce::File (folder).getChildFile (name + ".png").replaceWithData (png.getData(), png.getDataSize());
    }

    // The settings-menu button's centre at the design size, a point of the panel's face beside
    // the compressor's controls, and the rows of the menu
    const juce::Point<int> settingsButton { 1148, 12 };
    const juce::Point<int> panelFace { 12, 190 };
    constexpr int topLevelItems = 6;
    constexpr int aboutItem = 0;
    constexpr int themeSettingsItem = 5;
    constexpr int themeItems = 4;

    // Lets the message loop run until the condition holds, for at most a few seconds: a real
    // window answers when it answers, and slower still in the sanitizer trees
    template <typename Condition>
    bool pumpUntil (Condition&& condition, int timeoutMs = 8000)
    {
        for (int waited = 0; waited < timeoutMs; waited += 50)
        {
            if (condition())
                return true;

            PluginHost::pumpMessages (50);
        }

        return condition();
    }

    juce::Point<int> itemCentre (juce::Rectangle<int> menu, int item, int numItems)
    {
        return { menu.getX() + menu.getWidth() / 3, menu.getY() + (int) ((item + 0.5) * menu.getHeight() / numItems) };
    }

    class EditorWindowTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! hasDisplay())
                GTEST_SKIP() << "no X display";

            host = loadBuiltBundle();
            ASSERT_NE (host, nullptr);
            playback = std::make_unique<Playback> (host->plugin(), noise (2, 48000), true);
        }

        void TearDown() override
        {
            window.reset();
            playback.reset();
        }

        EditorWindow& openWindow()
        {
            window = std::make_unique<EditorWindow> (host->plugin());
            EXPECT_NE (window->editor(), nullptr);

            // Painted once the panel's face shows where the host's black was
            EXPECT_TRUE (pumpUntil ([this] { return colourAt (panelFace) != juce::Colours::black; }));
            PluginHost::pumpMessages (200);
            return *window;
        }

        // The window that came up since the list was taken
        std::optional<juce::Rectangle<int>> newWindow (const std::vector<juce::Rectangle<int>>& before) const
        {
            for (const auto& bounds : window->otherWindows())
                if (std::find (before.begin(), before.end(), bounds) == before.end())
                    return bounds;

            return std::nullopt;
        }

        // A new window, once it has stopped moving: a menu is placed and sized after it maps
        std::optional<juce::Rectangle<int>> awaitNewWindow (const std::vector<juce::Rectangle<int>>& before) const
        {
            std::optional<juce::Rectangle<int>> seen;

            pumpUntil ([&]
            {
                const auto now = newWindow (before);
                const auto settled = now.has_value() && now == seen;
                seen = now;
                PluginHost::pumpMessages (100);
                return settled;
            });

            return seen;
        }

        std::optional<juce::Rectangle<int>> openSettingsMenu()
        {
            const auto before = window->otherWindows();
            window->click (settingsButton);
            return awaitNewWindow (before);
        }

        void chooseTheme (int item)
        {
            const auto menu = openSettingsMenu();
            ASSERT_TRUE (menu.has_value());

            const auto before = window->otherWindows();
            window->moveMouse (itemCentre (*menu, themeSettingsItem, topLevelItems));
            const auto submenu = awaitNewWindow (before);
            ASSERT_TRUE (submenu.has_value());

            window->click (itemCentre (*submenu, item, themeItems));
            pumpUntil ([this, &before] { return window->otherWindows().size() < before.size(); });
            PluginHost::pumpMessages (300);
        }

        juce::Colour colourAt (juce::Point<int> at) const { return window->capture().getPixelAt (at.x, at.y); }

        std::unique_ptr<PluginHost> host;
        std::unique_ptr<Playback> playback;
        std::unique_ptr<EditorWindow> window;
    };
}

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
