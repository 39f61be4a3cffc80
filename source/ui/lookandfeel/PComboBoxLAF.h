#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The preset list's box and pop-up: flat rows in one of two greys with black text and black
// outlines, laid out in columns when there are many presets. Drawing a row of the list raises
// presetNavigated, which the preset bar reads.
class PComboBoxLAF : public juce::LookAndFeel_V4
{
public:
    PComboBoxLAF() = default;

    // 0 dark and 2 grey: dark rows with light grey highlighted text; otherwise light rows with white
    void setTheme (int theme);

    // The list's column count for a number of items: one more per twenty, at most nine
    static int columnsFor (int numItems);

    // juce::PopupMenu::LookAndFeelMethods
    void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
    void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                            bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                            const juce::String& shortcutKeyText, const juce::Drawable* icon,
                            const juce::Colour* textColour) override;

    // juce::ComboBox::LookAndFeelMethods
    void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                       int buttonW, int buttonH, juce::ComboBox&) override;
    juce::PopupMenu::Options getOptionsForComboBoxPopupMenu (juce::ComboBox&, juce::Label&) override;

    static constexpr int maxColumns = 9;

    int presetNavigated = 0;
    const juce::Colour lightColour { 0xffc9c9c9 };
    const juce::Colour darkColour { 0xff797979 };
    juce::Colour backgroundColour = lightColour;
    juce::Colour highlightTextColour { 0xffffffff };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PComboBoxLAF)
};
