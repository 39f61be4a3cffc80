// The preset list's look: columns for many presets, row colours by theme, and the flag that
// drawing the list raises.

#include "ui/lookandfeel/PComboBoxLAF.h"

#include <gtest/gtest.h>

namespace
{
    // Draws one row into a clear 120 x 20 image through the look's own drawPopupMenuItem, so no
    // real pop-up is needed. Tick, submenu, shortcut, icon and text colour are fixed, so two
    // results can differ only through the three flags, the text or the state of the look.
    juce::Image drawItem (PComboBoxLAF& look, bool separator, bool active, bool highlighted,
                          const juce::String& text = "Preset")
    {
        juce::Image image (juce::Image::ARGB, 120, 20, true);
        juce::Graphics g (image);
        look.drawPopupMenuItem (g, image.getBounds(), separator, active, highlighted, false, false, text, {},
                                nullptr, nullptr);
        return image;
    }

    // The darkest red inside the row's outline: the black text's strongest ink on the grey
    int darkest (const juce::Image& image)
    {
        int lowest = 255;

        // Two pixels on each side are skipped because the row's outline is black: counted in, it
        // would give 0 for active and inactive text alike.
        for (int y = 2; y < image.getHeight() - 2; ++y)
            for (int x = 2; x < image.getWidth() - 2; ++x)
                lowest = juce::jmin (lowest, (int) image.getPixelAt (x, y).getRed());

        return lowest;
    }
}

TEST (PComboBoxLAF, TheListOpensInAColumnPerTwentyPresetsAndNeverMoreThanNine)
{
    // The expected count is items / 20 + 1 in whole numbers, held at 9: 19 gives 0 + 1 = 1, 20
    // gives 2, 160 gives 9, and 180 would give 10 but stays at 9.
    const std::pair<int, int> cases[] { { 0, 1 }, { 19, 1 }, { 20, 2 }, { 39, 2 }, { 40, 3 }, { 160, 9 }, { 180, 9 }, { 200, 9 } };

    PComboBoxLAF look;

    for (auto [items, columns] : cases)
    {
        juce::ComboBox box;
        box.setSize (315, 19);

        for (int i = 1; i <= items; ++i)
            box.addItem ("Preset " + juce::String (i), i);

        // An empty box gets id 0, which JUCE takes as nothing selected, and the others get item 3.
        // This is why the item ids above start at 1.
        box.setSelectedId (juce::jmin (items, 3), juce::dontSendNotification);

        juce::Label label;
        // Box and label differ in width and height so that the checks below can tell them apart:
        // the minimum width of 315 is the box's, the row height of 17 the label's.
        label.setSize (280, 17);

        const auto options = look.getOptionsForComboBoxPopupMenu (box, label);
        EXPECT_EQ (options.getMinimumNumColumns(), columns) << items << " presets";
        EXPECT_EQ (options.getMaximumNumColumns(), 9);
        EXPECT_LE (options.getMinimumNumColumns(), options.getMaximumNumColumns());
        EXPECT_EQ (options.getMinimumWidth(), 315);
        EXPECT_EQ (options.getStandardItemHeight(), 17);
        EXPECT_EQ (options.getTargetComponent(), &box);
        EXPECT_EQ (options.getItemThatMustBeVisible(), box.getSelectedId());
        EXPECT_EQ (options.getPreferredPopupDirection(), juce::PopupMenu::Options::PopupDirection::downwards);
        // Asking for the options also changes the box: this look is not installed on it, so the
        // colour found here is the one the call has put on the box itself.
        EXPECT_EQ (box.findColour (juce::ComboBox::backgroundColourId), look.backgroundColour);
    }
}

TEST (PComboBoxLAF, RowsTakeTheirGreyFromTheThemeAndTheHighlightItsText)
{
    struct Case
    {
        int theme;
        juce::Colour row, highlightedText;
    };

    // Themes 0 and 2 share the darker grey; 7, outside the range 0 to 2, gets the same colours as
    // 1.
    const Case cases[] {
        { 2, juce::Colour (0xff797979), juce::Colour (0xffc9c9c9) },
        { 0, juce::Colour (0xff797979), juce::Colour (0xffc9c9c9) },
        { 1, juce::Colour (0xffc9c9c9), juce::Colour (0xffffffff) },
        { 7, juce::Colour (0xffc9c9c9), juce::Colour (0xffffffff) },
    };

    for (auto& c : cases)
    {
        PComboBoxLAF look;
        look.setTheme (c.theme);
        EXPECT_EQ (look.highlightTextColour, c.highlightedText);

        // The text is empty so that no glyph can cover the middle pixel that is compared with the
        // row's colour.
        const auto row = drawItem (look, false, true, false, {});
        EXPECT_EQ (row.getPixelAt (60, 10), c.row) << "theme " << c.theme;
        EXPECT_EQ (row.getPixelAt (0, 10), juce::Colour (0xff000000));   // the outline
        EXPECT_EQ (row.getPixelAt (60, 19), juce::Colour (0xff000000));

        juce::Image background (juce::Image::ARGB, 10, 10, true);
        juce::Graphics g (background);
        look.drawPopupMenuBackground (g, 10, 10);
        EXPECT_EQ (background.getPixelAt (5, 5), c.row);

        const auto highlighted = drawItem (look, false, true, true, {});
        EXPECT_EQ (highlighted.getPixelAt (60, 10), look.findColour (juce::PopupMenu::highlightedBackgroundColourId));
    }
}

TEST (PComboBoxLAF, InactiveRowsHaveHalfInkAndASeparatorIsAThinLineInTheMiddle)
{
    PComboBoxLAF look;
    const auto active = drawItem (look, false, true, false, "WWWW");
    const auto inactive = drawItem (look, false, false, false, "WWWW");

    // black ink on 0xc9 grey: full ink gets near black, half ink stays near half way
    EXPECT_LT (darkest (active), 40);
    // The grey 0xc9 is 201, so black at half opacity leaves about 100; the limits of 80 and 130
    // give room for the edges of the glyphs.
    EXPECT_GT (darkest (inactive), 80);
    EXPECT_LT (darkest (inactive), 130);

    const auto separator = drawItem (look, true, false, false);
    // For a row of 20 pixels this is 9.5, rounded to 10. The checks then read y = 10 on the line,
    // 8 above it and 12 below it.
    const auto line = juce::roundToInt (20.0f * 0.5f - 0.5f);   // rows removed from the top
    EXPECT_NE (separator.getPixelAt (60, line), separator.getPixelAt (60, line - 2));
    EXPECT_EQ (separator.getPixelAt (60, line + 2), juce::Colour (0xffc9c9c9));
    EXPECT_EQ (separator.getPixelAt (3, line), juce::Colour (0xffc9c9c9)); // 5 pixels in from each side
}

TEST (PComboBoxLAF, DrawingTheListRaisesTheNavigationFlagForGood)
{
    PComboBoxLAF look;
    EXPECT_EQ (look.presetNavigated, 0);

    juce::ComboBox box;
    box.setSize (100, 19);
    juce::Image image (juce::Image::ARGB, 100, 19, true);
    juce::Graphics g (image);
    // Painting the closed box must leave the flag alone; it is the rows of the open list that
    // raise it.
    look.drawComboBox (g, 100, 19, false, 0, 0, 100, 19, box);
    EXPECT_EQ (look.presetNavigated, 0);

    // A single separator row is enough to raise the flag, and neither a theme change nor another
    // row lowers it again.
    drawItem (look, true, false, false);
    EXPECT_EQ (look.presetNavigated, 1);
    look.setTheme (0);
    drawItem (look, false, true, true);
    EXPECT_EQ (look.presetNavigated, 1);
}

TEST (PComboBoxLAF, TheBoxIsFlatWithBlackTextAndADimArrowWhenDisabled)
{
    PComboBoxLAF look;
    look.setTheme (0);

    // Measures how far the arrow's tip stands out from the flat box: the red and green distances
    // to darkColour added up, where 0 would mean that no arrow shows at that pixel.
    const auto arrowInk = [&look] (bool enabled)
    {
        juce::ComboBox box;
        box.setSize (100, 20);
        box.setEnabled (enabled);
        juce::Image image (juce::Image::ARGB, 100, 20, true);
        juce::Graphics g (image);
        look.drawComboBox (g, 100, 20, false, 0, 0, 100, 20, box);

        EXPECT_EQ (box.findColour (juce::ComboBox::textColourId), juce::Colour (0xff000000));
        EXPECT_EQ (image.getPixelAt (50, 10), look.darkColour);

        // the arrow's lowest point, at (width - 15, height / 2 + 3)
        const auto arrow = image.getPixelAt (85, 13);
        return std::abs (arrow.getRed() - look.darkColour.getRed()) + std::abs (arrow.getGreen() - look.darkColour.getGreen());
    };

    const auto enabledInk = arrowInk (true);
    const auto disabledInk = arrowInk (false);
    EXPECT_GT (enabledInk, 0);
    // The disabled arrow must have less than a third of the enabled ink. Multiplying avoids the
    // rounding of a whole-number division: with 300 enabled, 99 passes and 100 does not.
    EXPECT_LT (disabledInk * 3, enabledInk);
}

// The framework hands in the box's own label, which a colour change on the box replaces: the
// list must take its row height from it before the theme's colour goes on
TEST (PComboBoxLAF, TheListTakesItsRowHeightFromTheBoxsOwnLabelAcrossAThemeChange)
{
    for (const auto theme : { 0, 1, 2 })
    {
        PComboBoxLAF look;
        look.setTheme (theme);

        juce::ComboBox box;
        box.setLookAndFeel (&look);
        // The green makes the theme's colour a real change later on. JUCE does not report a colour
        // set to the value it already has, and the label would then stay in place.
        box.setColour (juce::ComboBox::backgroundColourId, juce::Colour (0xff008000));
        box.addItem ("Default", 1);
        box.setSize (315, 19);

        // Fetched after the colour and size are set, since an earlier colour change would have
        // replaced the label and left this pointer dangling.
        auto* label = dynamic_cast<juce::Label*> (box.getChildComponent (0));
        ASSERT_NE (label, nullptr);
        // Copied out now because the call below may destroy the label; after it, the pointer must
        // not be used again.
        const auto labelHeight = label->getHeight();
        ASSERT_GT (labelHeight, 0);

        const auto options = look.getOptionsForComboBoxPopupMenu (box, *label);
        EXPECT_EQ (options.getStandardItemHeight(), labelHeight) << "theme " << theme;
        EXPECT_EQ (box.findColour (juce::ComboBox::backgroundColourId), look.backgroundColour);
        EXPECT_NE (box.getChildComponent (0), nullptr);

        box.setLookAndFeel (nullptr);
    }
}
