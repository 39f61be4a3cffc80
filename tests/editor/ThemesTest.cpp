// The theme and meter settings of the state, as the editor applies them when it opens.

#include "EditorFixture.h"

#include "BinaryData.h"

namespace
{
    // JUCE's cache hands out the same shared image for the same data address while it is in use,
    // and comparing two images compares what they share. Equality in these tests therefore means
    // the very same embedded picture, not similar pixels.
    juce::Image cached (const char* data, int size) { return juce::ImageCache::getFromMemory (data, size); }

    // Theme index 0 is dark and 2 is grey; any other index gives bright, the default.
    juce::Image background (int theme)
    {
        if (theme == 0) return cached (BinaryData::_Q27_BKG_dark_png, BinaryData::_Q27_BKG_dark_pngSize);
        if (theme == 2) return cached (BinaryData::_Q27_BKG_grey_png, BinaryData::_Q27_BKG_grey_pngSize);
        return cached (BinaryData::_Q27_BKG_bright_png, BinaryData::_Q27_BKG_bright_pngSize);
    }
}

using Themes = EditorTest;

TEST_F (Themes, followTheGlobalThemeOrElseThePresetsOwnWithTheMeterSettings)
{
    // The first six fields are stored settings, where null means the setting is absent. The rest
    // is what the panel should show for them.
    struct Case
    {
        const char* globalTheme;
        const char* theme;
        const char* colour;
        const char* clipMode;
        const char* meterMode;
        const char* position;

        int themeIndex;
        double selectorValue;
        bool selectorVisible;
        const char* box;
        int boxSize;
        bool clipPeak, meterPeak, positionOut;
    };

    // A known global theme wins over the preset's and hides the selector: "Grey" over "dark" gives
    // index 2. With "preset" the preset's own theme counts and the selector shows. Unknown words
    // fall back to bright and to the black box. Index and selector number the themes differently:
    // dark is index 0 but selector value 1, bright is index 1 but value 0, and grey is 2 in both.
    const Case cases[] {
        { nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
          1, 0.0, false, BinaryData::Q27_VU_BOX_bright_BLK_png, BinaryData::Q27_VU_BOX_bright_BLK_pngSize, true, false, true },
        { "Grey", "dark", nullptr, nullptr, nullptr, nullptr,
          2, 0.0, false, BinaryData::Q27_VU_BOX_grey_BLK_png, BinaryData::Q27_VU_BOX_grey_BLK_pngSize, true, false, true },
        { "preset", "GREY", "yellow", nullptr, nullptr, nullptr,
          2, 2.0, true, BinaryData::Q27_VU_BOX_grey_YLW_png, BinaryData::Q27_VU_BOX_grey_YLW_pngSize, true, false, true },
        { "preset", "dark", "blue", "rms", "peak", "in",
          0, 1.0, true, BinaryData::Q27_VU_BOX_dark_BLU_png, BinaryData::Q27_VU_BOX_dark_BLU_pngSize, false, true, false },
        { "DARK", "bright", "Yellow", "peak", "rms", "out",
          0, 0.0, false, BinaryData::Q27_VU_BOX_dark_YLW_png, BinaryData::Q27_VU_BOX_dark_YLW_pngSize, true, false, true },
        { "something", "nonsense", "purple", nullptr, nullptr, nullptr,
          1, 0.0, false, BinaryData::Q27_VU_BOX_bright_BLK_png, BinaryData::Q27_VU_BOX_bright_BLK_pngSize, true, false, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.globalTheme != nullptr ? c.globalTheme : "-") + "/" + (c.theme != nullptr ? c.theme : "-"));
        // Renews the fixture for each case, so settings stored by one case cannot reach the next.
        // The order matters, because the test framework has already set the fixture up once before
        // the body runs.
        TearDown();
        SetUp();

        const std::pair<const juce::String*, const char*> entries[] { { &globalThemeKey, c.globalTheme }, { &themeKey, c.theme },
                                                                      { &clipMeterColourKey, c.colour }, { &clipMeterModeKey, c.clipMode },
                                                                      { &meterModeKey, c.meterMode }, { &vuMeterLRPosKey, c.position } };

        // A null entry is skipped rather than stored as empty text, so the case meets a setting
        // that does not exist.
        for (auto [key, value] : entries)
            if (value != nullptr)
                processor->setExtraSetting (juce::String (value), *key, extraType);

        open();
        // Run by hand, so that anything the panel leaves to its refresh timer is done before the
        // checks.
        panel().timerCallback (Q27GUI::refreshTimer);

        EXPECT_EQ (panel().themeIndex, c.themeIndex);
        EXPECT_EQ (panel().themeSelector.getValue(), c.selectorValue);
        EXPECT_EQ (panel().themeSelector.isVisible(), c.selectorVisible);
        EXPECT_TRUE (panel().backgroundImage == background (c.themeIndex));
        EXPECT_TRUE (panel().grMeterBoxImage == cached (c.box, c.boxSize));
        EXPECT_EQ (panel().clipMeterModeButton.getToggleState(), c.clipPeak);
        EXPECT_EQ (panel().meterModeButton.getToggleState(), c.meterPeak);
        EXPECT_EQ (panel().meterPositionLeftButton.getToggleState(), c.positionOut);
        EXPECT_EQ (panel().meterPositionRightButton.getToggleState(), c.positionOut);
        // The position reads back as "out" even in the cases that stored none, so the default is
        // visible in the setting as well as on the buttons.
        EXPECT_EQ (setting (vuMeterLRPosKey), c.positionOut ? "out" : "in");
        close();
    }
}

TEST_F (Themes, theSelectorWritesThePresetsThemeAndEveryThemedPartFollows)
{
    // Needed for the selector to have a say: with a fixed global theme it is hidden and the
    // preset's theme is ignored.
    processor->setExtraSetting ("preset", globalThemeKey, extraType);
    open();

    // Starts with dark because the panel opens on bright, value 0. A JUCE slider sends no
    // notification when set to the value it already has, so starting with 0 would test nothing.
    const std::pair<double, const char*> choices[] { { 1.0, "dark" }, { 2.0, "grey" }, { 0.0, "bright" } };

    for (auto [value, word] : choices)
    {
        SCOPED_TRACE (word);
        // The synchronous notification runs the panel's handler before this call returns, so the
        // checks can follow directly.
        panel().themeSelector.setValue (value, juce::sendNotificationSync);
        // Turns the selector's value into the theme index, where dark and bright swap numbers: 1
        // becomes 0, 0 becomes 1, and 2 stays.
        const auto theme = value == 1.0 ? 0 : value == 2.0 ? 2 : 1;

        EXPECT_EQ (setting (themeKey), word);
        EXPECT_EQ (panel().themeIndex, theme);
        EXPECT_TRUE (panel().backgroundImage == background (theme));
        EXPECT_TRUE (processor->guiRefreshPending.load());
    }
}
