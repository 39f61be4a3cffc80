// Looks, controls and links destroyed in either order, or parted by setLookAndFeel, with their
// timers still running: nothing may touch what is gone (the sanitizer tree catches it if so).

#include "LookTestSupport.h"
#include "ui/controls/CrossMovement.h"
#include "ui/lookandfeel/ButtonLAF.h"
#include "ui/lookandfeel/LabelSliderLAF.h"
#include "ui/lookandfeel/Q27SoulSliderLAF.h"
#include "ui/lookandfeel/SliderLAF.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
    using looktest::paintOf;
    using L = LAFs::SliderLAF;
    using B = LAFs::ButtonLAF;

    const int sliderTimers[] { L::fadeInTimerId, L::fadeOutTimerId, L::fadeOutCheckTimerId };

    // The caller owns the slider. The panel lists it as a child and the slider does not own its
    // look, so a test can destroy either one first.
    std::unique_ptr<juce::Slider> sliderIn (juce::Component& panel, juce::LookAndFeel& look)
    {
        auto slider = std::make_unique<juce::Slider> ("test");
        slider->setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider->setLookAndFeel (&look);
        panel.addAndMakeVisible (*slider);
        slider->setBounds (0, 0, 72, 85);
        return slider;
    }

    // attached, with every fade timer running
    void hoverAndLeave (L& look, juce::Slider& slider)
    {
        look.setImageBounds (72.0f, 85.0f, 0.0f, 0.0f, 0.0f, 0.0f);
        paintOf (slider);
        looktest::click (slider, { &look }, looktest::left);
        look.mouseEnter (looktest::mouseEvent (slider));
        look.mouseExit (looktest::mouseEvent (slider));
        // Started by hand after the mouse events, so that the three timers run together whatever
        // entering and leaving did to them.
        look.startTimer (L::fadeOutTimerId, 50);

        // A fatal assertion leaves just this helper, so the calling test carries on with the
        // failure recorded.
        for (auto id : sliderTimers)
            ASSERT_TRUE (look.isTimerRunning (id));
    }

    // what reaches a slider's listeners, look and value box
    void exercise (juce::Slider& slider)
    {
        // The synchronous notification runs the listeners inside this call, so one that is gone
        // would be touched here and not in a later message loop. Adding to the current value makes
        // it a real change, as setting an equal value notifies nobody.
        slider.setValue (slider.getValue() + 0.1, juce::sendNotificationSync);
        paintOf (slider);

        for (int i = 0; i < slider.getNumChildComponents(); ++i)
        {
            if (auto* label = dynamic_cast<juce::Label*> (slider.getChildComponent (i)))
            {
                // Opening and closing the editor goes through the box's look and listeners; true
                // discards the text, so the value stays put.
                label->showEditor();
                label->hideEditor (true);
            }
        }
    }

    // The members are initialised in declaration order, look before button, and both before the
    // constructor's body, which can therefore join them. Destruction runs in reverse; the tests
    // reset a pointer by hand to choose another order.
    struct Button
    {
        Button()
        {
            button->setClickingTogglesState (true);
            button->setLookAndFeel (look.get());
            button->setVisible (true);
            button->setSize (40, 40);
            look->setImageBounds (40.0f, 40.0f, 0.0f, 0.0f, 0.0f, 0.0f);
            paintOf (*button);
            // The click has to leave the blink and release timers running, which the tests below
            // build on.
            looktest::click (*button, { look.get() }, looktest::left);
        }

        std::unique_ptr<B> look = std::make_unique<B> (39, true, true);
        std::unique_ptr<juce::ToggleButton> button = std::make_unique<juce::ToggleButton>();
    };
}

TEST (LookLifetime, ASliderLookGoneFirstLeavesTheSliderWorking)
{
    for (auto discrete : { false, true })
    {
        juce::Component panel;
        auto look = std::make_unique<L> (discrete ? 13 : 1, discrete);
        auto slider = sliderIn (panel, *look);
        hoverAndLeave (*look, *slider);

        // Taken while the look is alive and later compared, not followed. The cast picks the
        // LookAndFeel base, whose address can differ from that of the whole object.
        const void* lookAddress = static_cast<juce::LookAndFeel*> (look.get());
        look.reset();

        // A component holds its look through a weak reference, so the lookup falls back to the
        // parent's or the default look.
        EXPECT_NE (static_cast<const void*> (&slider->getLookAndFeel()), lookAddress);
        exercise (*slider);
        looktest::click (*slider, {}, looktest::left);
    }
}

TEST (LookLifetime, ASliderGoneFirstLeavesItsLookIdle)
{
    juce::Component panel;
    auto look = std::make_unique<L> (1, false);
    auto slider = sliderIn (panel, *look);
    hoverAndLeave (*look, *slider);

    slider.reset();

    for (auto id : sliderTimers)
    {
        // Stands for a timer that fires after the slider's end: the callback must notice that the
        // slider is gone and stop its own timer.
        look->timerCallback (id);
        EXPECT_FALSE (look->isTimerRunning (id));
    }

    // A late mouse event has to find no slider either. It is aimed at the panel because an event
    // needs a live component.
    look->mouseDown (looktest::mouseEvent (panel, looktest::left));
    look.reset();
}

TEST (LookLifetime, ASliderPartedFromItsLookKeepsItsNewBoxAsItIs)
{
    for (auto replacement : { 0, 1 })
    {
        juce::Component panel;
        auto look = std::make_unique<L> (1, false);
        // Declared before the slider, so it outlives it even when an assertion ends the test
        // early.
        L other (4, false);
        auto slider = sliderIn (panel, *look);
        hoverAndLeave (*look, *slider);

        // the slider rebuilds its box with the default look, or another one
        slider->setLookAndFeel (replacement == 0 ? nullptr : &other);
        // The rebuild deleted the old box, so the look must have let go of its pointer to it.
        EXPECT_EQ (look->getValueLabel(), nullptr);
        auto* newBox = dynamic_cast<juce::Label*> (slider->getChildComponent (0));
        ASSERT_NE (newBox, nullptr);
        newBox->setAlpha (0.7f);
        // Read back instead of compared with 0.7, because alpha is kept in 8 bits and 0.7 x 255 =
        // 178.5 falls between two steps. A fade of the old look that still reached the new box
        // would move it off this value.
        const auto alpha = newBox->getAlpha();

        for (auto id : sliderTimers)
        {
            look->timerCallback (id);
            EXPECT_FALSE (look->isTimerRunning (id));
        }

        EXPECT_EQ (newBox->getAlpha(), alpha);

        // either order from here
        if (replacement == 0)
        {
            look.reset();
            exercise (*slider);
            slider.reset();
        }
        else
        {
            // Parts the slider from the second look, then destroys it before the first look, the
            // reverse of the branch above.
            slider->setLookAndFeel (nullptr);
            slider.reset();
            look.reset();
        }
    }
}

TEST (LookLifetime, TextLooksAndTheirSlidersGoInEitherOrder)
{
    // The two flags give four runs: either kind of text look, with either side destroyed first.
    for (auto lookFirst : { true, false })
    {
        for (auto soul : { true, false })
        {
            juce::Component panel;
            std::unique_ptr<TextSliderLAF> look;

            if (soul)
                look = std::make_unique<Q27SoulSliderLAF>();
            else
                look = std::make_unique<LabelSliderLAF> (" dB");

            auto slider = sliderIn (panel, *look);
            paintOf (*slider);
            auto* label = look->getValueLabel();
            ASSERT_NE (label, nullptr);
            // The double click opens the editor, so whichever side goes first goes while its text
            // is being edited. The label belongs to the slider and must not be used once that is
            // reset.
            look->mouseDoubleClick (looktest::mouseEvent (*slider, looktest::left, { 1.0f, 1.0f }, 2));
            ASSERT_TRUE (label->isBeingEdited());

            if (lookFirst)
            {
                look.reset();
                exercise (*slider);
                slider.reset();
            }
            else
            {
                slider.reset();
                look->mouseDown (looktest::mouseEvent (panel, looktest::left));
                look->mouseDoubleClick (looktest::mouseEvent (panel, looktest::left));
                look.reset();
            }
        }
    }
}

TEST (LookLifetime, AButtonLookGoneFirstLeavesTheButtonWorking)
{
    Button b;
    // Without both timers running, the reset below would say nothing about timers that are pending
    // when the look goes.
    ASSERT_TRUE (b.look->isTimerRunning (B::blinkTimerId));
    ASSERT_TRUE (b.look->isTimerRunning (B::releaseTimerId));

    b.look.reset();

    // State and toggle changes reach the button's listeners and painting asks for its look, so a
    // link left to the destroyed one would be used here.
    b.button->setState (juce::Button::buttonDown);
    b.button->setState (juce::Button::buttonNormal);
    b.button->setToggleState (false, juce::sendNotificationSync);
    paintOf (*b.button);
}

TEST (LookLifetime, AButtonGoneFirstStopsItsLooksTimers)
{
    Button b;
    b.button.reset();

    for (auto id : { B::blinkTimerId, B::releaseTimerId })
    {
        b.look->timerCallback (id);
        EXPECT_FALSE (b.look->isTimerRunning (id));
    }

    // The look is itself a component, so it can be the event's target now that the button is gone.
    // The release callback is run once more afterwards, as a mouse-up may have set its timer going
    // again.
    b.look->mouseUp (looktest::mouseEvent (*b.look));
    b.look->timerCallback (B::releaseTimerId);
    b.look.reset();
}

TEST (LookLifetime, AButtonPartedFromItsLookStillBlinksSafely)
{
    Button b;
    b.button->setLookAndFeel (nullptr);
    // The button is alive but no longer uses this look. These are the callbacks its timers could
    // still deliver, and the toggle has to read off after them.
    b.look->timerCallback (B::blinkTimerId);
    b.look->timerCallback (B::releaseTimerId);
    EXPECT_FALSE (b.button->getToggleState());
    b.look.reset();
    b.button->setState (juce::Button::buttonDown);
}

TEST (LookLifetime, ALinkAndItsSlidersGoInEitherOrder)
{
    for (auto linkFirst : { true, false })
    {
        auto a = std::make_unique<juce::Slider> ("intrim");
        auto b = std::make_unique<juce::Slider> ("outtrim");
        auto link = std::make_unique<CrossMovement> (*a, *b, true);

        {
            // The modifiers are set globally as well as passed in the event, so the link sees
            // shift and the left button whichever it reads. The inner braces restore them before
            // anything is destroyed.
            const looktest::ScopedModifiers held (looktest::shift.withFlags (juce::ModifierKeys::leftButtonModifier));
            link->mouseDown (looktest::mouseEvent (*a, juce::ModifierKeys::currentModifiers));
        }

        ASSERT_TRUE (link->isTimerRunning (CrossMovement::linkTimerId));

        if (linkFirst)
        {
            link.reset();
            a->setValue (3.0);
            looktest::click (*a, {}, looktest::left);
            a.reset();
            b.reset();
        }
        else
        {
            // Just one of the two sliders is gone at this point, and that alone must make the link
            // stop its timer.
            a.reset();
            link->timerCallback (CrossMovement::linkTimerId);
            EXPECT_FALSE (link->isTimerRunning (CrossMovement::linkTimerId));
            b.reset();
            link.reset();
        }
    }
}
