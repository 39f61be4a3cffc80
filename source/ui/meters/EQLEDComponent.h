#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A two-state lamp the owner switches directly: green for an input EQ band, yellow for a
// side-chain band. The owner sets it many times a second, so a call that changes nothing
// repaints nothing.
class EQLEDComponent : public juce::Component
{
public:
    // The dark theme's green lamp, lit
    EQLEDComponent();

    // theme 0 dark, 1 bright, 2 grey; colour 0 green, 1 yellow; state 0 lit, 1 unlit, any other
    // value draws nothing. Repaints when any of the three changed.
    void setState (int theme, int colour, int state);

    void paint (juce::Graphics& g) override;
    void resized() override;

    // The frame that paint draws, -1 for none
    int currentFrame() const;

protected:
    virtual void requestRepaint();

private:
    int theme = 0;
    int colour = 0;
    int state = 0;
    int lastState = 0;
    juce::Array<juce::Image> ledFrames;
    juce::Rectangle<float> imageBounds;
    int numFrames = 2;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EQLEDComponent)
};
