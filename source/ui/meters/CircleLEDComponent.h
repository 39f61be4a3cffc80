#pragma once

#include "ValueSource.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The ring of light around a knob, showing the knob's position: ring type 0 is the blue ring,
// dark at the minimum and fully lit at the maximum; ring type 1 the red ring, fully lit at the
// minimum and dark at the maximum. It repaints only when the shown position changes.
class CircleLEDComponent : public juce::Component,
                           public juce::MultiTimer
{
public:
    // The source returns the knob's position as a proportion 0 .. 1 of its range
    CircleLEDComponent (ValueSource positionSource, int ringType);

    // 0 dark, 1 bright, 2 grey; any other index leaves the ring blank
    void setTheme (int themeIndex);

    void paint (juce::Graphics& g) override;
    void resized() override {}
    void timerCallback (int timerID) override;

    // The frame that paint draws
    int currentFrame() const;

    static constexpr int intervalMs = 30;

protected:
    virtual void requestRepaint();

private:
    int ringType;
    ValueSource positionSource;
    int numFrames = 160;
    float ledValue;
    juce::Array<juce::Image> ringFrames;
    float lastValue = -1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CircleLEDComponent)
};
