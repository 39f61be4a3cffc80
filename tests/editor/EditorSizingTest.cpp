// The window's size: restored from the settings, kept between the minimum and 90 % of the
// displays, at a fixed aspect ratio, and never stored by a mere resize.

#include "EditorFixture.h"

namespace
{
    // Divided as float and widened afterwards. The constrainer's ratio is compared with this
    // exactly, so the same division in double would not match.
    constexpr double aspect = (double) (1167.0f / 346.0f);

    void expectAtAspect (juce::Rectangle<int> bounds)
    {
        // Width and height are whole pixels, so the height may be off by up to one from the exact
        // ratio.
        EXPECT_NEAR ((double) bounds.getWidth() / aspect, (double) bounds.getHeight(), 1.0) << bounds.toString();
    }
}

using EditorSizing = EditorTest;

TEST_F (EditorSizing, opensAtTheStoredSizeWithinTheDisplays)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> displays;
        int storedWidth, storedHeight;
        int maxWidth, maxHeight;
    };

    // The limits are 90 % of the display: 1920 x 1080 gives 1728 x 972. For a width of 1296 that
    // is 1166.4, less than the minimum, so 1167 wins.
    const Case cases[] {
        { "nothing stored", { 0, 0, 3840, 2160 }, 0, 0, 1167, 346 },
        { "a stored size", { 0, 0, 3840, 2160 }, 1400, 415, 1400, 415 },
        { "too big for one full-HD display", { 0, 0, 1920, 1080 }, 3000, 3000, 1728, 972 },
        { "a display hardly wider than the minimum", { 0, 0, 1296, 1000 }, 2000, 600, 1167, 900 },
        { "no display at all", {}, 2000, 600, 1167, 346 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // All cases share one test body, so the processor is rebuilt by hand; otherwise a stored
        // size would carry over into the next case. SetUp leaves displays alone, so it is set for
        // each case.
        TearDown();
        SetUp();
        displays = c.displays;

        // A width of 0 means the settings are left unwritten, as in a new instance.
        if (c.storedWidth > 0)
        {
            processor->setExtraSetting (c.storedWidth, widthKey, extraType);
            processor->setExtraSetting (c.storedHeight, heightKey, extraType);
        }

        const auto bounds = open().getLocalBounds();
        EXPECT_GE (bounds.getWidth(), 1167);
        EXPECT_GE (bounds.getHeight(), 346);
        EXPECT_LE (bounds.getWidth(), c.maxWidth);
        EXPECT_LE (bounds.getHeight(), c.maxHeight);
        expectAtAspect (bounds);

        auto* constrainer = editor->getConstrainer();
        ASSERT_NE (constrainer, nullptr);
        EXPECT_EQ (constrainer->getFixedAspectRatio(), aspect);
        EXPECT_EQ (constrainer->getMinimumWidth(), 1167);
        EXPECT_EQ (constrainer->getMaximumWidth(), juce::jmax (1167, (int) (0.9f * (float) c.displays.getWidth())));
    }
}

TEST_F (EditorSizing, aResizeIsConstrainedAndNotStored)
{
    displays = { 0, 0, 1920, 1080 };
    processor->setExtraSetting (1400, widthKey, extraType);
    processor->setExtraSetting (415, heightKey, extraType);
    open();

    const std::pair<const char*, juce::Rectangle<int>> asked[] {
        { "below the minimum", { 0, 0, 500, 100 } },
        { "beyond the maximum", { 0, 0, 4000, 1500 } },
        { "off the aspect ratio", { 0, 0, 1500, 900 } },
    };

    for (auto [what, bounds] : asked)
    {
        SCOPED_TRACE (what);
        editor->setBoundsConstrained (bounds);
        EXPECT_GE (editor->getWidth(), 1167);
        // 1728 is 90 % of the 1920 pixels set above.
        EXPECT_LE (editor->getWidth(), 1728);
        expectAtAspect (editor->getLocalBounds());
        EXPECT_EQ (panel().getLocalBounds(), editor->getLocalBounds());
    }

    close();
    // The reopened editor takes the stored 1400 x 415 and not the size of the last resize, which
    // shows that none of them was written.
    EXPECT_EQ (open().getWidth(), 1400);
    EXPECT_EQ (editor->getHeight(), 415);
}
