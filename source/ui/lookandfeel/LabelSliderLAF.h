#pragma once

#include "TextSliderLAF.h"

// The limiter's threshold and release sliders: a plain bar that fills from the right, the value
// with one decimal in its window at the left and the unit right-aligned after it.
class LabelSliderLAF : public TextSliderLAF
{
public:
    explicit LabelSliderLAF (const juce::String& suffix);

    // Where the unit is drawn, for the current knob size
    juce::Rectangle<int> suffixRectangle() const;

    const juce::String suffix;

private:
    void drawAfterReadout (juce::Graphics&) override;
};
