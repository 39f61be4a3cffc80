#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A slider that can take the mouse only on its knob and its value box, so that clicks on the
// transparent corners of a knob image reach what lies beneath.
class MSlider : public juce::Slider
{
public:
    // The name is the parameter ID the slider edits
    explicit MSlider (const juce::String& name);

    bool hitTest (int x, int y) override;

    // Circle centre as factors of half the width and half the height; radius as a factor of
    // the smaller half-size (in whole pixels)
    float circleCentreX = 0.0f;
    float circleCentreY = 0.0f;
    float circleRadius = 0.0f;

    // 2 takes the mouse in the circle or the value box; any other mode everywhere
    int hitMode = 0;

    // The value box as fractions of the width (x, w) and of the height (y, h)
    juce::Rectangle<float> textBoxFractions { 0.1f, 0.8f, 0.8f, 0.2f };

    static constexpr int circleAndBoxMode = 2;
};
