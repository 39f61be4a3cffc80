/*
 * On a press with Shift held, stores both slider values and starts a repeating timer. Each tick
 * compares the pressed slider with its stored value, shifts the other by the opposite amount and
 * stores both again; the release stops the timer. The pressed slider is recognised by component
 * name, so the two sliders need different names.
 */
#include "CrossMovement.h"

CrossMovement::CrossMovement (juce::Slider& a, juce::Slider& b, bool linkBothWays)
    : sliderA (&a), sliderB (&b), bothWays (linkBothWays)
{
    // With true the events of child components arrive too, such as those of a slider's value box.
    a.addMouseListener (this, true);
    b.addMouseListener (this, true);
}

CrossMovement::~CrossMovement()
{
    for (auto* s : { sliderA.getComponent(), sliderB.getComponent() })
        if (s != nullptr)
            s->removeMouseListener (this);
}

void CrossMovement::mouseDown (const juce::MouseEvent& e)
{
    if (e.eventComponent != nullptr)
        startLinking (*e.eventComponent);
}

void CrossMovement::startLinking (const juce::Component& pressed)
{
    const auto mods = juce::ModifierKeys::currentModifiers;

    if (! mods.isShiftDown() || mods.isCtrlDown() || sliderA == nullptr || sliderB == nullptr)
        return;

    // a press on an unnamed part of a slider (its value box) links nothing until the release
    activeSliderName = pressed.getName();
    linking = true;
    startTimer (linkTimerId, linkIntervalMs);

    // Stored as A and B even when B was pressed, because the follower's target uses only their
    // sum. With A at 3 and B at -1, dragging B to 0 sends A to 3 - 0 + -1 = 2.
    lastDriverValue = sliderA->getValue();
    lastFollowerValue = sliderB->getValue();
}

void CrossMovement::mouseUp (const juce::MouseEvent&)
{
    stopTimer (linkTimerId);
    activeSliderName = "empty";
    linking = false;
}

void CrossMovement::timerCallback (int timerId)
{
    if (timerId != linkTimerId)
        return;

    if (sliderA == nullptr || sliderB == nullptr)
    {
        stopTimer (linkTimerId);
        linking = false;
        return;
    }

    if (! followLinkedSlider (*sliderA, *sliderB) && bothWays)
        followLinkedSlider (*sliderB, *sliderA);
}

bool CrossMovement::followLinkedSlider (juce::Slider& driver, juce::Slider& follower)
{
    if (! linking || ! driver.getName().equalsIgnoreCase (activeSliderName))
        return false;

    const auto driverValue = driver.getValue();

    if (driverValue == lastDriverValue)
        return false;

    // the follower's range limits it; the next step starts from where it stopped
    follower.setValue (lastDriverValue - driverValue + lastFollowerValue, juce::sendNotificationAsync);
    lastDriverValue = driver.getValue();
    lastFollowerValue = follower.getValue();
    return true;
}
