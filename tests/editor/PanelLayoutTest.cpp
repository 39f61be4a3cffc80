// Where the panel puts its children at the design size and at twice it.

#include "EditorFixture.h"

using PanelLayout = EditorTest;

// The same panel goes through both sizes in turn, so the second case also shows that a resize
// leaves nothing behind from the layout before it.
TEST_F (PanelLayout, placesControlsFromTheDesignGridsAtAnySize)
{
    open();

    struct Case
    {
        int width, height;
        juce::Rectangle<int> threshold;
        int thresholdDrag;
        juce::Rectangle<int> grMeter, presetBar;
        float readoutFont;
    };

    // The second row is not the first one doubled: a left edge of 41 becomes 83 and a top of 90
    // becomes 179. The rectangles are therefore rounded from exact positions at the size in hand,
    // and scaling a rounded design rectangle would miss by a pixel.
    const Case cases[] {
        { 1167, 346, { 41, 75, 72, 85 }, 180, { 518, 90, 130, 59 }, { 423, 3, 315, 19 }, 11.0f },
        { 2334, 692, { 83, 150, 144, 170 }, 360, { 1036, 179, 260, 118 }, { 845, 5, 630, 38 }, 22.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.width);
        panel().setSize (c.width, c.height);

        EXPECT_EQ (panel().thresholdSlider.getBounds(), c.threshold);
        EXPECT_EQ (panel().thresholdSlider.getMouseDragSensitivity(), c.thresholdDrag);
        EXPECT_EQ (panel().grMeter.getBounds(), c.grMeter);
        EXPECT_EQ (panel().presetBar.getBounds(), c.presetBar);
        EXPECT_FLOAT_EQ (panel().clipReadout.getFont().getHeight(), c.readoutFont);

        // Controls that share a rectangle sit exactly on each other
        EXPECT_EQ (panel().attackSlider.getBounds(), panel().autoAttackSpeedRatioSlider.getBounds());
        EXPECT_EQ (panel().inputLowBellFreqSlider.getBounds(), panel().sidechainLowBellFreqSlider.getBounds());
    }
}

TEST_F (PanelLayout, keepsTheMeterColourAreaTransparentAndTheTinyFontClamped)
{
    open();
    // Set to opaque first, so that the zero below can come from nothing but the layout.
    panel().meterColourButton.setAlpha (1.0f);
    panel().setSize (1200, 356);
    EXPECT_EQ (panel().meterColourButton.getAlpha(), 0.0f);

    // A font of 11 at height 346, as the clip readout has, would shrink to about 0.095 at height
    // 3, just under the floor of 0.1.
    panel().setSize (10, 3);
    EXPECT_FLOAT_EQ (panel().grReadout.getFont().getHeight(), 0.1f);
}

TEST_F (PanelLayout, placesTheEditorsTopBarAndTheAboutBox)
{
    open();
    editor->setSize (1167, 346);

    EXPECT_EQ (editor->settingsMenuButton.getBounds(), juce::Rectangle<int> (1133, 3, 31, 19));
    EXPECT_EQ (editor->compareButton.getBounds(), juce::Rectangle<int> (752, 3, 48, 19));
    EXPECT_EQ (editor->aboutBox.getBounds(), juce::Rectangle<int> (233, 35, 700, 276));
}
