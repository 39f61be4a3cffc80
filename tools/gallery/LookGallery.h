#pragma once

#include "ui/lookandfeel/ButtonLAF.h"
#include "ui/lookandfeel/SliderLAF.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

// What the pages of the looks share: the panel artwork a control is placed on as the panel will
// place it, and sheets of captioned pictures.
namespace gallery
{
    // The panel at its full size (2334 x 692) with the theme's artwork behind its children
    class PanelBackdrop : public juce::Component
    {
    public:
        explicit PanelBackdrop (int theme);

        void paint (juce::Graphics&) override;

        // What the panel shows around a rectangle, children included
        juce::Image snapshot (juce::Rectangle<int> area, int margin = 16);

    private:
        juce::Image background;
    };

    // Rows of captioned pictures under a title, on a neutral ground
    class Sheet
    {
    public:
        explicit Sheet (const juce::String& title);

        void startRow (const juce::String& heading);
        void add (const juce::String& caption, const juce::Image& picture);

        juce::Image render() const;

    private:
        struct Cell
        {
            juce::String caption;
            juce::Image picture;
        };

        struct Row
        {
            juce::String heading;
            std::vector<Cell> cells;
        };

        juce::String title;
        std::vector<Row> rows;
    };

    // A slider and its look set up and placed as the panel does it
    void placeSlider (PanelBackdrop&, juce::Slider&, LAFs::SliderLAF&, juce::Rectangle<int> bounds);

    // A toggle and its look set up and placed as the panel does it
    void placeButton (PanelBackdrop&, juce::Button&, LAFs::ButtonLAF&, juce::Rectangle<int> bounds);

    // The value box as the mouse leaves it over the slider: faded in
    void hover (LAFs::SliderLAF&, juce::Slider&);

    // A mouse event on a component, from the main mouse source
    juce::MouseEvent mouseEvent (juce::Component&, juce::ModifierKeys mods = {}, int clicks = 1);

    // What a mouse press and release with the modifiers reaches: the control, then the look
    void click (juce::Component& control, juce::MouseListener& look, juce::ModifierKeys mods);
}
