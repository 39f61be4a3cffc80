#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A toggle button that takes the mouse only inside a rectangle given as fractions of its size,
// such as the lamp of a round lamp button.
class MToggleButton : public juce::ToggleButton
{
public:
    // The name is the parameter ID the button edits
    explicit MToggleButton (const juce::String& name);

    bool hitTest (int x, int y) override;

    // The clickable rectangle as fractions of the width (x, w) and of the height (y, h)
    juce::Rectangle<float> hitRect { 0.0f, 0.0f, 1.0f, 1.0f };
};
