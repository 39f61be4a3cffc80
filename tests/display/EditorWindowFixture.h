#pragma once

// The built bundle's editor in a real window on an X display, with the host's audio thread
// running, and what a person's hand does to it: the fixture of the display tests.

#include "common/HostedBundle.h"
#include "EditorWindow.h"
#include "Playback.h"
#include "parameters/SharedConstants.h"
#include "presets/PresetList.h"

#include <atomic>
#include <optional>
#include <thread>

inline juce::AudioBuffer<float> noise (int channels, int length)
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

inline void keepSnapshot (const juce::Image& image, const juce::String& name)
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
const juce::Point<int> presetList { 580, 12 };
const juce::Point<int> saveAsButton { 723, 12 };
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

inline juce::Point<int> itemCentre (juce::Rectangle<int> menu, int item, int numItems)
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

    // The save dialog, once it shows
    std::optional<juce::Rectangle<int>> openSaveDialog()
    {
        const auto before = window->otherWindows();
        window->click (saveAsButton);
        return awaitNewWindow (before);
    }

    // The framework's save dialog lays out its name box a fixed distance above its bottom
    static juce::Point<int> nameBoxOf (juce::Rectangle<int> dialog)
    {
        return { dialog.getCentreX(), dialog.getBottom() - 64 };
    }

    void clickOnScreen (juce::Point<int> at) const
    {
        window->click (at - window->screenBounds().getPosition());
    }

    // Once the editor's window is closed: whether every window it opened went with it
    static bool pumpUntilNoWindowIsLeft()
    {
        return pumpUntil ([] { return EditorWindow::windowsOnScreen().empty(); });
    }

    // A settings entry of the state the host would save now
    juce::String storedSetting (const juce::String& key) const
    {
        const auto state = host->getPluginState();

        if (const auto root = parseBinaryState (state.getData(), (int) state.getSize()))
            for (const auto* entry : root->getChildWithTagNameIterator (extraType))
                if (entry->getStringAttribute ("id") == key)
                    return entry->getStringAttribute ("value");

        return {};
    }

    juce::Colour colourAt (juce::Point<int> at) const { return window->capture().getPixelAt (at.x, at.y); }

    std::unique_ptr<PluginHost> host;
    std::unique_ptr<Playback> playback;
    std::unique_ptr<EditorWindow> window;
};
