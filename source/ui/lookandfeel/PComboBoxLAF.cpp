/*
 * Paints a combo box and its pop-up list and chooses the list's layout. setTheme stores two
 * colours, and the later paint and options calls read them, so it has to run before the list opens
 * for the list to match. Painting a row, separators included, also sets presetNavigated to 1, and
 * nothing in this class sets it back to 0.
 */
#include "PComboBoxLAF.h"

void PComboBoxLAF::setTheme (int theme)
{
    // Any number other than 0 or 2 gives the light look. Nothing is repainted here, so a visible
    // box keeps its old colours until its next paint.
    const auto darkRows = theme == 0 || theme == 2;
    backgroundColour = darkRows ? darkColour : lightColour;
    highlightTextColour = darkRows ? lightColour : juce::Colour (0xffffffff);
}

int PComboBoxLAF::columnsFor (int numItems)
{
    // Integer division moves the steps to exact multiples: 19 items give 1 column, 20 give 2, and
    // 160 or more stay at 9.
    return juce::jmin (numItems / 20 + 1, maxColumns);
}

void PComboBoxLAF::drawPopupMenuBackground (juce::Graphics& g, int width, int height)
{
    g.setColour (backgroundColour);
    g.fillRect (0, 0, width, height);
}

void PComboBoxLAF::drawPopupMenuItem (juce::Graphics& g, const juce::Rectangle<int>& area, bool isSeparator,
                                      bool isActive, bool isHighlighted, bool isTicked, bool hasSubMenu,
                                      const juce::String& text, const juce::String& shortcutKeyText,
                                      const juce::Drawable* icon, const juce::Colour*)
{
    g.setColour (backgroundColour);
    g.fillRect (area);
    g.setColour (juce::Colour (0xff000000));
    // The outline starts at 0, 0 and not at the area's corner, so it fits only an area whose
    // origin is 0, 0.
    g.drawRect (0, 0, area.getWidth(), area.getHeight(), 1);

    // opening the list counts as navigating the presets
    presetNavigated = 1;

    if (isSeparator)
    {
        auto r = area.reduced (5, 0);
        // Leaves the one-pixel line in the middle: a row 11 high drops 5 pixels, draws the sixth
        // and leaves 5 below.
        r.removeFromTop (juce::roundToInt ((float) r.getHeight() * 0.5f - 0.5f));
        g.setColour (findColour (juce::PopupMenu::textColourId).withAlpha (0.3f));
        g.fillRect (r.removeFromTop (1));
        return;
    }

    // One pixel in on each side, so the highlight fill leaves the black outline visible.
    auto r = area.reduced (1);

    // The colour set in either branch also paints the tick, arrow, text and shortcut below. A
    // disabled row never highlights.
    if (isActive && isHighlighted)
    {
        g.setColour (findColour (juce::PopupMenu::highlightedBackgroundColourId));
        g.fillRect (r);
        g.setColour (highlightTextColour);
    }
    else
    {
        g.setColour (juce::Colour (0xff000000).withAlpha (isActive ? 1.0f : 0.5f));
    }

    // Narrow rows get a smaller side margin: 60 pixels wide gives 3, and 100 or more gives 5.
    r.reduce (juce::jmin (5, area.getWidth() / 20), 0);

    auto font = getPopupMenuFont();

    if (font.getHeight() > (float) r.getHeight())
        font = font.withHeight ((float) r.getHeight());

    g.setFont (font);

    // Taken even without an icon or tick, so ticked and unticked texts start at the same x. An
    // icon wins over a tick and pushes its text further right.
    auto iconArea = r.removeFromLeft (juce::jmin (r.getHeight() - 5, r.getWidth())).toFloat();

    if (icon != nullptr)
    {
        icon->drawWithin (g, iconArea, juce::RectanglePlacement::centred | juce::RectanglePlacement::onlyReduceInSize, 1.0f);
        r.removeFromLeft (juce::roundToInt ((float) r.getHeight() * 0.5f));
    }
    else if (isTicked)
    {
        const auto tick = getTickShape (1.0f);
        g.fillPath (tick, tick.getTransformToScaleToFit (iconArea.reduced (iconArea.getWidth() / 5.0f, 0.0f), true));
    }

    if (hasSubMenu)
    {
        // Sized from the menu font, not the one shrunk to the row.
        const auto arrowHeight = 0.6f * getPopupMenuFont().getAscent();
        const auto x = (float) r.removeFromRight ((int) arrowHeight).getX();
        const auto centreY = (float) r.getCentreY();

        juce::Path arrow;
        arrow.startNewSubPath (x, centreY - arrowHeight * 0.5f);
        arrow.lineTo (x + arrowHeight * 0.6f, centreY);
        arrow.lineTo (x, centreY + arrowHeight * 0.5f);
        g.strokePath (arrow, juce::PathStrokeType (2.0f));
    }

    r.removeFromRight (3);
    g.drawFittedText (text, r, juce::Justification::centredLeft, 1);

    if (shortcutKeyText.isNotEmpty())
    {
        g.setFont (font.withHeight (font.getHeight() * 0.75f).withHorizontalScale (0.95f));
        g.drawText (shortcutKeyText, r, juce::Justification::centredRight, true);
    }
}

void PComboBoxLAF::drawComboBox (juce::Graphics& g, int width, int height, bool, int, int, int, int,
                                 juce::ComboBox& box)
{
    const auto cornerSize = box.findParentComponentOfClass<juce::ChoicePropertyComponent>() != nullptr ? 0.0f : 3.0f;

    g.setColour (backgroundColour);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) width, (float) height, cornerSize);

    // the box's label shows black text
    box.setColour (juce::ComboBox::textColourId, juce::Colour (0xff000000));

    g.setColour (box.findColour (juce::ComboBox::outlineColourId));
    // The half-pixel offset puts the one-pixel stroke on whole pixels, and jmax keeps a zero-sized
    // box from giving a negative size.
    g.drawRoundedRectangle (0.5f, 0.5f, (float) juce::jmax (width - 1, 0), (float) juce::jmax (height - 1, 0),
                            cornerSize, 1.0f);

    const auto centreY = (float) (height / 2);
    juce::Path arrow;
    // Placed from the right edge, ignoring the button rectangle passed in: 14 pixels wide and 5
    // tall at any box size.
    arrow.startNewSubPath ((float) width - 22.0f, centreY - 2.0f);
    arrow.lineTo ((float) width - 15.0f, centreY + 3.0f);
    arrow.lineTo ((float) width - 8.0f, centreY - 2.0f);

    g.setColour (box.findColour (juce::ComboBox::arrowColourId).withAlpha (box.isEnabled() ? 0.9f : 0.2f));
    g.strokePath (arrow, juce::PathStrokeType (2.0f));
}

juce::PopupMenu::Options PComboBoxLAF::getOptionsForComboBoxPopupMenu (juce::ComboBox& box, juce::Label& label)
{
    // A colour change makes the box build a new label and delete the one handed in: everything
    // read from it is read first
    const auto itemHeight = label.getHeight();
    box.setColour (juce::ComboBox::backgroundColourId, backgroundColour);

    // The count sets only the minimum: 45 items start at 3 columns, and the menu may use up to 9.
    return juce::PopupMenu::Options().withTargetComponent (&box)
                                     .withItemThatMustBeVisible (box.getSelectedId())
                                     .withMinimumWidth (box.getWidth())
                                     .withMinimumNumColumns (columnsFor (box.getNumItems()))
                                     .withMaximumNumColumns (maxColumns)
                                     .withStandardItemHeight (itemHeight)
                                     .withPreferredPopupDirection (juce::PopupMenu::Options::PopupDirection::downwards);
}
