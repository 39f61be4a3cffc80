#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Couples two sliders for gain compensation: while one is pressed with Shift (and not Ctrl)
// and dragged, the other moves by the same amount the other way, so their sum stays. A link
// works both ways or only from the first slider to the second. The follower is moved ten times
// a second, not on every change.
//
// Never shown; it only listens to the two sliders' mouse events, and stops listening when it
// is destroyed. Either slider may go first: the link then does nothing.
class CrossMovement : public juce::Component,
                      public juce::MultiTimer
{
public:
    CrossMovement (juce::Slider& sliderA, juce::Slider& sliderB, bool bothWays);
    ~CrossMovement() override;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void timerCallback (int timerId) override;

    // Starts a link for a press on the given component, when Shift is held and Ctrl is not
    void startLinking (const juce::Component& pressed);

    // Moves the follower against the driver's change since the last update, while the driver
    // is the slider pressed; returns whether it moved it
    bool followLinkedSlider (juce::Slider& driver, juce::Slider& follower);

    bool isLinking() const noexcept { return linking; }

    static constexpr int linkTimerId = 11;
    static constexpr int linkIntervalMs = 100;

private:
    bool linking = false;
    double lastDriverValue = 0.0;
    double lastFollowerValue = 0.0;
    juce::String activeSliderName { "empty" };
    juce::Component::SafePointer<juce::Slider> sliderA, sliderB;
    const bool bothWays;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (CrossMovement)
};
