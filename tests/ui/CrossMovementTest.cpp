// Linked sliders: a Shift-drag on one moves the other the opposite way, ten times a second.

#include "LookTestSupport.h"
#include "ui/controls/CrossMovement.h"

#include <gtest/gtest.h>

namespace
{
    // Drives the link by hand: press and release stand in for the mouse, drag for a slider move
    // followed by a timer tick.
    struct LinkedPair
    {
        explicit LinkedPair (bool bothWays, const char* nameA = "intrim", const char* nameB = "outtrim")
            : a (nameA), b (nameB), link (a, b, bothWays)
        {
            // An interval of 0 makes the sliders continuous, so values such as 4.5 are not
            // snapped.
            for (auto* s : { &a, &b })
                s->setRange (-12.0, 12.0, 0.0);
        }

        void press (juce::Component& on, juce::ModifierKeys mods)
        {
            // Must exist before the event is built, because the event is given the current
            // modifiers.
            const looktest::ScopedModifiers held (mods.withFlags (juce::ModifierKeys::leftButtonModifier));
            link.mouseDown (looktest::mouseEvent (on, juce::ModifierKeys::currentModifiers));
        }

        void release (juce::Component& on) { link.mouseUp (looktest::mouseEvent (on)); }

        // the driver moves, then the link's timer ticks
        void drag (juce::Slider& driver, double to)
        {
            // No listener is told of the move, so the follower can react only when the timer
            // callback compares the values.
            driver.setValue (to, juce::dontSendNotification);
            link.timerCallback (CrossMovement::linkTimerId);
        }

        juce::Slider a, b;
        CrossMovement link;
    };
}

TEST (CrossMovement, AShiftDragOnTheFirstMovesTheSecondTheOtherWayUntilTheRelease)
{
    LinkedPair p (true);
    p.b.setValue (4.0);

    p.press (p.a, looktest::shift);
    ASSERT_TRUE (p.link.isTimerRunning (CrossMovement::linkTimerId));
    EXPECT_EQ (p.link.getTimerInterval (CrossMovement::linkTimerId), 100);

    // The follower takes the driver's change with its sign reversed: 0 to 3 takes it from 4 to 1,
    // and 3 back to 2 takes it from 1 to 2.
    p.drag (p.a, 3.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 1.0);
    p.drag (p.a, 2.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 2.0);

    // an idle tick changes nothing
    p.link.timerCallback (CrossMovement::linkTimerId);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 2.0);

    p.release (p.a);
    EXPECT_FALSE (p.link.isTimerRunning (CrossMovement::linkTimerId));
    EXPECT_FALSE (p.link.isLinking());
    // drag calls the callback although the timer has stopped, so this also proves that a late tick
    // moves nothing.
    p.drag (p.a, 6.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 2.0);
}

TEST (CrossMovement, ALinkBothWaysFollowsTheSecondSliderToo)
{
    LinkedPair p (true);
    p.a.setValue (-1.0);
    p.b.setValue (5.0);

    p.press (p.b, looktest::shift);
    p.link.timerCallback (CrossMovement::linkTimerId);  // the first tick settles the remembered pair
    EXPECT_DOUBLE_EQ (p.a.getValue(), -1.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 5.0);

    // The second slider rises by 2, so the first falls from -1 to -3; the drop of 2.5 that follows
    // lifts it to -0.5.
    p.drag (p.b, 7.0);
    EXPECT_DOUBLE_EQ (p.a.getValue(), -3.0);
    p.drag (p.b, 4.5);
    EXPECT_DOUBLE_EQ (p.a.getValue(), -0.5);
    p.release (p.b);
}

TEST (CrossMovement, AOneWayLinkIgnoresTheSecondSlider)
{
    LinkedPair p (false, "invol", "masvol");
    p.a.setValue (2.0);

    p.press (p.b, looktest::shift);
    p.drag (p.b, 6.0);
    p.drag (p.b, 9.0);
    EXPECT_DOUBLE_EQ (p.a.getValue(), 2.0);
    p.release (p.b);

    p.press (p.a, looktest::shift);
    // The first slider rises by 3, from 2 to 5, so the second falls from 9 to 6. Its own moves
    // before this were not passed on.
    p.drag (p.a, 5.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 6.0);
}

TEST (CrossMovement, TheFollowerStopsAtTheEndOfItsRangeAndComesBackFromThere)
{
    LinkedPair p (true);
    p.b.setValue (10.0);

    p.press (p.a, looktest::shift);
    // The follower would go to 15 but is held at 12. The next move of 2 counts from 12 and gives
    // 10, so the overshoot is not remembered.
    p.drag (p.a, -5.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 12.0);
    p.drag (p.a, -3.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 10.0);
}

TEST (CrossMovement, WithoutShiftOrWithCtrlNothingIsLinked)
{
    // Plain, Shift with Ctrl, and Ctrl alone: Ctrl cancels the link even while Shift is held.
    for (auto mods : { juce::ModifierKeys(), looktest::shift.withFlags (juce::ModifierKeys::ctrlModifier), looktest::ctrl })
    {
        LinkedPair p (true);
        p.press (p.a, mods);
        EXPECT_FALSE (p.link.isTimerRunning (CrossMovement::linkTimerId));
        p.drag (p.a, 3.0);
        EXPECT_DOUBLE_EQ (p.b.getValue(), 0.0);
    }
}

TEST (CrossMovement, AShiftPressOnAnUnnamedPartOfASliderLinksNothing)
{
    LinkedPair p (true);
    juce::Label valueBox;
    p.a.addAndMakeVisible (valueBox);

    // The event comes from the label, which has no name and is neither slider. The timer starts
    // all the same, but its ticks find no driver and both sliders keep the values they were set
    // to.
    p.press (valueBox, looktest::shift);
    EXPECT_TRUE (p.link.isTimerRunning (CrossMovement::linkTimerId));
    p.drag (p.a, 3.0);
    p.drag (p.b, 3.0);
    EXPECT_DOUBLE_EQ (p.a.getValue(), 3.0);
    EXPECT_DOUBLE_EQ (p.b.getValue(), 3.0);

    p.release (valueBox);
    EXPECT_FALSE (p.link.isTimerRunning (CrossMovement::linkTimerId));
}
