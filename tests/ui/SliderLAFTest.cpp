// The slider look: frames for positions and switch values, where the frame is drawn, click
// stepping with its host gestures, the velocity drag, and the value box's layout and fades.

#include "LookTestSupport.h"
#include "engine/PluginProcessor.h"
#include "parameters/SharedConstants.h"
#include "ui/lookandfeel/SliderLAF.h"

#include <gtest/gtest.h>

namespace
{
    using looktest::frameDrawnInto;
    using looktest::paintOf;
    using looktest::samePicture;

    // A slider drawn by a look, set up as the panel does it, inside a panel-sized parent
    struct LookedSlider
    {
        // The order of the steps matters. The panel has its size before the slider joins it,
        // because the value box is measured against the parent, and showValueBox is set before
        // setLookAndFeel, which makes the slider build its box. The default interval of 0 leaves
        // the range continuous, so a fractional value such as 2.7 is not snapped.
        LookedSlider (int style, bool discrete, double lo, double hi, double interval = 0.0,
                      int w = 72, int h = 85, bool showValueBox = true)
            : look (style, discrete)
        {
            panel.setSize (1167, 346);
            look.showValueBox = showValueBox;
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setLookAndFeel (&look);
            slider.setRange (lo, hi, interval);
            panel.addAndMakeVisible (slider);
            slider.setBounds (0, 0, w, h);
        }

        // The slider lets go of the look while both still exist. The members then die in reverse
        // order of declaration: slider, look, panel.
        ~LookedSlider() { slider.setLookAndFeel (nullptr); }

        // the first paint attaches the look
        void attach (float iw = 0.0f, float ih = 0.0f, float cx = 0.0f, float cy = 0.0f)
        {
            // A zero stands for a default: with no width the frame takes the slider's width, and
            // with no x centre it sits in the middle of the slider.
            look.setImageBounds ((float) slider.getWidth(), (float) slider.getHeight(), iw, ih, cx, cy);
            paintOf (slider);
        }

        // Compares the whole slider, not just the frame's rectangle, so it holds only while the
        // value box is faded out or absent. The expected picture comes from the look's current
        // frames and therefore follows a change of theme.
        bool shows (int frame, float opacity = 1.0f)
        {
            // Painted before getImageRect is read below, so the rectangle belongs to the picture
            // it is compared with.
            const auto picture = paintOf (slider);
            return samePicture (picture, frameDrawnInto (slider.getWidth(), slider.getHeight(), look.getFrames()[frame],
                                                         look.getImageRect(), opacity));
        }

        void click (juce::ModifierKeys mods) { looktest::click (slider, { &look }, mods); }

        // Declaration order is part of the teardown: the panel and the look must both outlive the
        // slider that refers to them.
        juce::Component panel;
        LAFs::SliderLAF look;
        juce::Slider slider { "test" };
    };

    // Counts what a host hears of one parameter
    struct HostCounter : juce::AudioProcessorParameter::Listener
    {
        // Registers itself for its own lifetime and keeps a plain reference, so the parameter must
        // outlive the counter.
        explicit HostCounter (juce::AudioProcessorParameter& p) : parameter (p) { parameter.addListener (this); }
        ~HostCounter() override { parameter.removeListener (this); }

        void parameterValueChanged (int, float) override
        {
            ++changes;
            // Counts a change only between a gesture's begin and end. Comparing this with the
            // total number of changes shows whether the order was begin, change, end.
            changesInsideGesture += open > 0 ? 1 : 0;
        }

        void parameterGestureChanged (int, bool starting) override
        {
            starting ? ++begins : ++ends;
            // The balance of begins and ends: 0 means that no gesture is left open, and a value
            // above 0 that one is in progress.
            open += starting ? 1 : -1;
        }

        juce::AudioProcessorParameter& parameter;
        int changes = 0, changesInsideGesture = 0, begins = 0, ends = 0, open = 0;
    };
}

TEST (SliderLAF, AKnobShowsTheFrameOfItsPositionRoundedHalfAwayFromZero)
{
    // With 160 frames the last index is 159, so position 0.5 gives 79.5 and shows frame 80, while
    // 0.25 gives 39.75 and shows frame 40.
    LookedSlider knob (1, false, 0.0, 1.0);
    knob.look.setTheme (0);
    knob.attach (0.0f, 0.0f, 0.0f, knob.slider.getHeight() * 0.42f);
    // Stops the test here if the strip has another length, since the frame numbers below are
    // worked out for 160.
    ASSERT_EQ (knob.look.numFrames, 160);

    const std::pair<double, int> cases[] { { 0.0, 0 }, { 0.5, 80 }, { 1.0, 159 }, { 0.25, 40 } };

    for (auto [position, frame] : cases)
    {
        knob.slider.setValue (position, juce::dontSendNotification);
        EXPECT_TRUE (knob.shows (frame)) << "position " << position;
        EXPECT_EQ (knob.look.lastFrameIndex, frame);
    }

    // The tie at 79.5 must not fall to the lower frame. This also proves that the picture
    // comparison can tell two neighbouring frames apart.
    knob.slider.setValue (0.5, juce::dontSendNotification);
    EXPECT_FALSE (knob.shows (79));
}

TEST (SliderLAF, ImageBoundsKeepTheFrameProportionsAndCentreIt)
{
    struct Case
    {
        int style;
        float w, h, iw, ih, cx, cy;
        // The expected rectangle in slider coordinates. Its y may be negative, as a frame taller
        // than the room around its centre reaches past the slider's edge.
        juce::Rectangle<float> drawnInto;
    };

    // The width decides and the height follows from the frame's proportions; the centre then
    // places the result. For style 13 a width of 64 gives 64 x 38 / 126 = 19.3016, which replaces
    // the 19 asked for, and y is 9.5 - 9.6508 = -0.1508. For style 3 the missing x centre becomes
    // 51 / 2 = 25.5, so x is 25.5 - 7.65 = 17.85.
    const Case cases[] {
        { 1, 100, 100, 0, 0, 0, 42, { 0, -8, 100, 100 } },            // 144 x 144 frames
        { 5, 101, 35, 0, 0, 0, 17.5f, { 0, 0, 101, 35 } },            // 202 x 70: the height follows the width
        { 7, 44, 19, 22, 9.5f, 22, 9.5f, { 11, 4.75f, 22, 9.5f } },   // a switch at half size
        { 13, 64, 19, 64, 19, 32, 9.5f, { 0, -0.150794f, 64, 19.301587f } }, // 126 x 38
        { 3, 51, 32, 15.3f, 0, 0, 9.28f, { 17.85f, 1.63f, 15.3f, 15.3f } },
    };

    for (auto& c : cases)
    {
        // Styles 6 to 17 are built as switches here and the others as knobs. Of the cases above, 7
        // and 13 are switches.
        LookedSlider s (c.style, c.style >= 6 && c.style <= 17, 0.0, 1.0, 0.0, (int) c.w, (int) c.h);
        s.look.setImageBounds (c.w, c.h, c.iw, c.ih, c.cx, c.cy);
        paintOf (s.slider);

        const auto rect = s.look.getImageRect();
        EXPECT_NEAR (rect.getX(), c.drawnInto.getX(), 1.0e-4) << "style " << c.style;
        EXPECT_NEAR (rect.getY(), c.drawnInto.getY(), 1.0e-4) << "style " << c.style;
        EXPECT_NEAR (rect.getWidth(), c.drawnInto.getWidth(), 1.0e-4) << "style " << c.style;
        EXPECT_NEAR (rect.getHeight(), c.drawnInto.getHeight(), 1.0e-4) << "style " << c.style;
        // A new slider rests at its minimum of 0, so frame 0 is the one expected for knobs and
        // switches alike.
        EXPECT_TRUE (s.shows (0)) << "style " << c.style;
    }
}

TEST (SliderLAF, ClicksStepASwitchAndShiftGoesToItsDefault)
{
    struct Case
    {
        // The position that a Shift click goes to; -1 means that the switch has none.
        int style, defaultPosition;
        double value;
        juce::ModifierKeys mods;
        double expected;
    };

    using namespace looktest;
    // A left click steps up and a right click steps down, and both wrap around. Style 13 goes from
    // 4 to 0 although the slider's range reaches 5, so the wrap follows the look's own number of
    // positions and not the range. With a default of 4, Shift and either button lead to 4 from any
    // of the values tried.
    const Case cases[] {
        { 13, 4, 4.0, left, 0.0 },
        { 13, 4, 4.0, right, 3.0 },
        { 13, 4, 4.0, left.withFlags (shift.getRawFlags()), 4.0 },
        { 13, 4, 4.0, right.withFlags (shift.getRawFlags()), 4.0 },
        { 13, 4, 1.0, left.withFlags (shift.getRawFlags()), 4.0 },
        { 13, 4, 0.0, right, 4.0 },
        { 11, -1, 1.0, left, 0.0 },
        { 11, -1, 1.0, right, 0.0 },
        { 11, -1, 0.0, right, 1.0 },
        { 11, -1, 0.0, left.withFlags (shift.getRawFlags()), 1.0 },    // no default: Shift just steps
        { 12, 0, 2.0, left, 0.0 },
        { 12, 0, 1.0, right.withFlags (shift.getRawFlags()), 0.0 },
        { 12, 0, 2.7, left, 0.0 },                                      // a value between steps counts as its whole part
        { 12, 0, 2.7, right, 1.0 },
        { 6, -1, 2.0, left, 3.0 },
        { 6, -1, 2.0, middle, 2.0 },                                    // the middle button does nothing
    };

    for (auto& c : cases)
    {
        // One range of 0 to 5 serves all the styles, and its interval of 0 lets the 2.7 of two
        // cases reach the look unrounded.
        LookedSlider s (c.style, true, 0.0, 5.0, 0.0, 64, 19);
        s.look.defaultPosition = c.defaultPosition;
        s.attach();
        s.slider.setValue (c.value, juce::dontSendNotification);

        s.click (c.mods);
        EXPECT_EQ (s.slider.getValue(), c.expected) << "style " << c.style << " from " << c.value;
    }
}

TEST (SliderLAF, APressSetsTheVelocityDragButAMiddlePressDoesNot)
{
    LookedSlider knob (1, false, 0.0, 1.0);
    knob.attach();
    // Read after the look is attached, so the comparison below isolates the effect of the press
    // itself.
    const auto untouched = knob.slider.getVelocitySensitivity();

    knob.click (looktest::middle);
    EXPECT_EQ (knob.slider.getVelocitySensitivity(), untouched);

    for (auto mods : { looktest::left, looktest::right })
    {
        // A new slider for each button, so the settings left by the first press cannot satisfy the
        // checks for the second.
        LookedSlider pressed (1, false, 0.0, 1.0);
        pressed.attach();
        pressed.click (mods);
        EXPECT_DOUBLE_EQ (pressed.slider.getVelocitySensitivity(), 0.01);
        EXPECT_EQ (pressed.slider.getVelocityThreshold(), 0);
        EXPECT_DOUBLE_EQ (pressed.slider.getVelocityOffset(), 0.1);
        EXPECT_TRUE (pressed.slider.getVelocityModeIsSwappable());
    }
}

TEST (SliderLAF, ASwitchClickIsOneCompleteHostGestureAndDragsChangeNothing)
{
    // The processor is declared first because the parameter, the attachment and the counter all
    // refer to it and have to be destroyed before it.
    PluginProcessor processor;
    auto& parameter = *processor.getValueTreeState().getParameter (ParamID::clipposbtn);
    LookedSlider s (13, true, 0.0, 4.0, 1.0, 64, 19);
    s.look.defaultPosition = 4;
    // Declared after the slider and so destroyed before it, as the attachment removes itself from
    // the slider when it goes.
    juce::AudioProcessorValueTreeState::SliderAttachment attachment (processor.getValueTreeState(), ParamID::clipposbtn,
                                                                    s.slider);
    s.attach();
    // The look disables a switch, which makes the slider ignore the mouse in its own handlers.
    // Stepping is then left to the look.
    EXPECT_FALSE (s.slider.isEnabled());

    HostCounter host (parameter);
    // Sent synchronously so that the attachment has passed the value on before the baseline is
    // taken. It opens no gesture, which is why begins and ends can be checked from zero below.
    s.slider.setValue (2.0, juce::sendNotificationSync);
    const auto changesBefore = host.changes;

    s.click (looktest::left);
    EXPECT_EQ (s.slider.getValue(), 3.0);
    // A click must reach the host as exactly one change. The counts here and below are relative to
    // the baseline, so the setup's own change does not matter.
    EXPECT_EQ (host.changes - changesBefore, 1);
    EXPECT_EQ (host.begins, 1);
    EXPECT_EQ (host.ends, 1);
    EXPECT_EQ (host.changesInsideGesture, 1);

    // Shift with a default: one change, straight to the default
    s.click (looktest::right.withFlags (looktest::shift.getRawFlags()));
    // A plain right click would step from 3 down to 2. Shift overrides the direction, and the
    // single extra change shows that no position in between was sent.
    EXPECT_EQ (s.slider.getValue(), 4.0);
    EXPECT_EQ (host.changes - changesBefore, 2);
    EXPECT_EQ (host.begins, 2);
    EXPECT_EQ (host.ends, 2);
    EXPECT_EQ (host.changesInsideGesture, 2);
    // The parameter holds a normalised value from 0 to 1, so it is converted back before it is
    // compared with the switch position.
    EXPECT_FLOAT_EQ (parameter.convertFrom0to1 (parameter.getValue()), 4.0f);

    // already at the default: nothing to tell the host
    s.click (looktest::left.withFlags (looktest::shift.getRawFlags()));
    EXPECT_EQ (host.changes - changesBefore, 2);
    // Only the balance is checked here: an empty begin and end pair would pass, an unclosed
    // gesture would not.
    EXPECT_EQ (host.begins, host.ends);

    // a drag on the switch moves nothing and opens no gesture
    {
        const looktest::ScopedModifiers held (looktest::left);
        // These calls go to the slider's own handlers and not to the look, so they test that the
        // disabled slider stays still even over a vertical drag of 210 pixels.
        s.slider.mouseDown (looktest::mouseEvent (s.slider, looktest::left, { 10.0f, 10.0f }));
        s.slider.mouseDrag (looktest::mouseEvent (s.slider, looktest::left, { 10.0f, -200.0f }));
        s.slider.mouseUp (looktest::mouseEvent (s.slider, looktest::left, { 10.0f, -200.0f }));
    }

    EXPECT_EQ (s.slider.getValue(), 4.0);
    EXPECT_EQ (host.begins, host.ends);
    EXPECT_EQ (host.open, 0);
}

TEST (SliderLAF, ASwitchDrawsTheFrameOfItsWholeValue)
{
    LookedSlider s (12, true, 0.0, 5.0, 0.0, 36, 19);
    s.attach();

    // The value is cut to its whole part and not rounded: 2.7 shows frame 2, the same rule by
    // which a click counts its steps.
    const std::pair<double, int> cases[] { { 0.0, 0 }, { 1.0, 1 }, { 2.0, 2 }, { 2.7, 2 } };

    for (auto [value, frame] : cases)
    {
        s.slider.setValue (value, juce::dontSendNotification);
        EXPECT_TRUE (s.shows (frame)) << "value " << value;
    }

    // beyond the strip nothing is drawn
    s.slider.setValue (4.0, juce::dontSendNotification);
    // Value 4 is within the slider's range but has no frame in this strip, so the slider stays
    // blank instead of repeating the last frame.
    EXPECT_TRUE (looktest::isBlank (paintOf (s.slider)));
}

TEST (SliderLAF, TheOversamplingSelectorDimsOnlyAtValueTwo)
{
    LookedSlider s (15, true, 0.0, 2.0, 0.0, 46, 34);
    s.look.valueTwoOpacity = 0.5f;
    s.attach();

    for (auto [value, opacity] : { std::pair<double, float> { 0.0, 1.0f }, { 1.0, 1.0f }, { 2.0, 0.5f } })
    {
        s.slider.setValue (value, juce::dontSendNotification);
        EXPECT_TRUE (s.shows ((int) value, opacity)) << "value " << value;
    }

    // The slider still stands at 2 from the last pass of the loop. Without this check, a
    // comparison blind to opacity would let the dimmed case pass.
    EXPECT_FALSE (s.shows (2, 1.0f));
}

TEST (SliderLAF, AForcedFrameShowsWhileTheValueKeepsItsIndex)
{
    LookedSlider knob (1, false, 0.0, 1.0, 0.0, 72, 85, false);
    knob.attach();
    knob.look.forceFrame = true;
    knob.look.forcedFrame = 37;
    knob.slider.setValue (1.0, juce::dontSendNotification);

    EXPECT_TRUE (knob.shows (37));
    // The index keeps following the value, 1.0 x 159 = 159, while frame 37 is on show. Code that
    // reads lastFrameIndex therefore does not see the forced frame.
    EXPECT_EQ (knob.look.lastFrameIndex, 159);

    // an index outside the strip draws nothing
    knob.look.forcedFrame = 160;
    // The valid indices are 0 to 159, so 160 is the first one past the end.
    EXPECT_TRUE (looktest::isBlank (paintOf (knob.slider)));
    knob.look.forcedFrame = -1;
    EXPECT_TRUE (looktest::isBlank (paintOf (knob.slider)));
}

TEST (SliderLAF, AKnobWithAnUnknownThemeDrawsNothingUntilAKnownOneArrives)
{
    LookedSlider knob (1, false, 0.0, 1.0);
    knob.attach();
    knob.look.setTheme (3);
    // An unknown theme keeps the length of the strip, so indices worked out from it stay valid
    // even though nothing is drawn.
    EXPECT_EQ (knob.look.numFrames, 160);
    EXPECT_EQ (knob.look.getFrames().size(), 160);
    EXPECT_TRUE (looktest::isBlank (paintOf (knob.slider)));

    knob.look.setTheme (2);
    knob.slider.setValue (0.5, juce::dontSendNotification);
    EXPECT_TRUE (knob.shows (80));
}

// The box is centred across the slider and may be wider than it, which gives a negative x. For
// style 1 that is 36 - 58 = -22. The y comes from 85 - 6.92 = 78.08, taken as 78, less half the
// box height of 14: 71.
TEST (SliderLAF, TheValueBoxSitsLowOnTheSliderSizedByThePanel)
{
    struct Case
    {
        int style, w, h;
        juce::Rectangle<int> box;
    };

    // panel 1167 x 346: boxes 116 (faders 70) x 14, their middle 6.92 pixels above the slider's foot
    const Case cases[] {
        { 1, 72, 85, { -22, 71, 116, 14 } },
        { 5, 101, 35, { 15, 21, 70, 14 } },
        { 4, 57, 45, { -30, 31, 116, 14 } },
    };

    for (auto& c : cases)
    {
        LookedSlider s (c.style, false, 0.0, 1.0, 0.0, c.w, c.h);
        s.attach();

        auto* box = s.look.getValueLabel();
        ASSERT_NE (box, nullptr);
        // The box is the slider's first child, and the look hands out that same label and not a
        // copy.
        EXPECT_EQ (box, s.slider.getChildComponent (0));
        EXPECT_EQ (box->getBounds(), c.box) << "style " << c.style;
        // The font is sized by the panel's height of 346 and not by the slider's, so boxes on
        // sliders of different heights have text of one size.
        EXPECT_NEAR (box->getFont().getHeight(), 0.04f * 346.0f, 1.0e-3);
        EXPECT_FLOAT_EQ (box->getFont().getHorizontalScale(), 0.95f);
        EXPECT_EQ (box->findColour (juce::Label::backgroundColourId), juce::Colour (0x99000000));
        EXPECT_EQ (box->findColour (juce::Label::textColourId), juce::Colours::white);
        EXPECT_EQ (s.slider.getTextBoxPosition(), juce::Slider::TextBoxBelow);
    }
}

TEST (SliderLAF, WithoutAParentTheValueBoxFollowsTheSliderItself)
{
    // Declared before the slider so that it outlives it.
    LAFs::SliderLAF look (1, false);
    juce::Slider slider;
    slider.setSize (72, 85);
    look.setImageBounds (72.0f, 85.0f, 0.0f, 0.0f, 0.0f, 0.0f);

    // the framework builds the box as the look is set, before the slider has a parent
    slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
    slider.setLookAndFeel (&look);
    ASSERT_NE (look.getValueLabel(), nullptr);
    // With no parent, the slider's own height of 85 takes the place of the panel's: 0.04 x 85 =
    // 3.4.
    EXPECT_NEAR (look.getValueLabel()->getFont().getHeight(), 0.04f * 85.0f, 1.0e-3);

    const auto layout = look.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 72, 85));

    // headless there is no screen to size the box by: the slider stands in for it
    if (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay() == nullptr)
    {
        // The box is centred on (36, 83). The halves are integer divisions, so 7 / 2 is 3 and 3 /
        // 2 is 1, and the corner lies at (33, 82).
        EXPECT_EQ (layout.textBoxBounds, juce::Rectangle<int> (36 - 7 / 2, 83 - 3 / 2, 7, 3));
    }

    slider.setLookAndFeel (nullptr);
}

TEST (SliderLAF, TheValueBoxFadesInOnHoverAndOutAfterTheMouseHasLeft)
{
    using L = LAFs::SliderLAF;
    LookedSlider knob (1, false, 0.0, 1.0);
    knob.attach();
    auto* box = knob.look.getValueLabel();
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getAlpha(), 0.0f);

    knob.look.mouseEnter (looktest::mouseEvent (knob.slider));
    ASSERT_TRUE (knob.look.isTimerRunning (L::fadeInTimerId));
    EXPECT_EQ (knob.look.getTimerInterval (L::fadeInTimerId), 25);

    int ticks = 0;
    // The callback is called by hand, so the test does not wait for real time. It has to stop its
    // own timer at full opacity; the limit of 20 ends the loop if that never happens.
    while (knob.look.isTimerRunning (L::fadeInTimerId) && ticks < 20)
    {
        knob.look.timerCallback (L::fadeInTimerId);
        ++ticks;
    }

    // Five ticks of 25 ms make a fade of 125 ms.
    EXPECT_EQ (ticks, 5);
    EXPECT_EQ (box->getAlpha(), 1.0f);
    EXPECT_TRUE (box->isEditableOnSingleClick()); // visible: a single click edits it

    knob.look.mouseExit (looktest::mouseEvent (knob.slider));
    // Leaving starts no fade at once but a check once a second, which decides whether the box may
    // go.
    ASSERT_TRUE (knob.look.isTimerRunning (L::fadeOutCheckTimerId));
    EXPECT_EQ (knob.look.getTimerInterval (L::fadeOutCheckTimerId), 1000);

    // while a value is typed it stays
    box->showEditor();
    knob.look.timerCallback (L::fadeOutCheckTimerId);
    EXPECT_TRUE (knob.look.isTimerRunning (L::fadeOutCheckTimerId));
    EXPECT_FALSE (knob.look.isTimerRunning (L::fadeOutTimerId));
    // Passing true discards the typed text. With the editor gone, the next check stops itself and
    // hands over to the fade-out timer.
    box->hideEditor (true);

    knob.look.timerCallback (L::fadeOutCheckTimerId);
    EXPECT_FALSE (knob.look.isTimerRunning (L::fadeOutCheckTimerId));
    ASSERT_TRUE (knob.look.isTimerRunning (L::fadeOutTimerId));
    EXPECT_EQ (knob.look.getTimerInterval (L::fadeOutTimerId), 50);

    ticks = 0;
    while (knob.look.isTimerRunning (L::fadeOutTimerId) && ticks < 30)
    {
        knob.look.timerCallback (L::fadeOutTimerId);
        ++ticks;
    }

    // At 50 ms a tick the fade takes about half a second. The range of 10 to 11 allows one more
    // tick for rounding in the alpha steps.
    EXPECT_GE (ticks, 10);
    EXPECT_LE (ticks, 11);
    EXPECT_EQ (box->getAlpha(), 0.0f);

    // the next tick finds it invisible and no longer editable
    knob.look.timerCallback (L::fadeInTimerId);
    EXPECT_FALSE (box->isEditableOnSingleClick());
}

TEST (SliderLAF, WithoutAValueBoxThereIsNoBoxAndNoFade)
{
    LookedSlider knob (1, false, 0.0, 1.0, 0.0, 72, 85, false);
    knob.attach();
    EXPECT_EQ (knob.slider.getTextBoxPosition(), juce::Slider::NoTextBox);
    EXPECT_EQ (knob.slider.getNumChildComponents(), 0);

    // Entering and leaving are both tried, because each of them would start a different timer if
    // there were a box.
    knob.look.mouseEnter (looktest::mouseEvent (knob.slider));
    knob.look.mouseExit (looktest::mouseEvent (knob.slider));
    EXPECT_FALSE (knob.look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId));
    EXPECT_FALSE (knob.look.isTimerRunning (LAFs::SliderLAF::fadeOutCheckTimerId));
}

TEST (SliderLAF, TheValueEditorTakesItsFontOnceAndThenLeavesItAlone)
{
    LookedSlider knob (1, false, 0.0, 1.0);
    knob.attach();
    auto* box = knob.look.getValueLabel();
    box->showEditor();
    auto* editor = box->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    // The editor takes ownership of the counter, so it is not deleted here and may be read only
    // while the editor exists, that is before hideEditor.
    auto* counter = new looktest::RepaintCounter();
    editor->setCachedComponentImage (counter);

    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (canvas);
    // JUCE calls this function each time the editor paints. Setting the font repaints the editor,
    // so doing it on each call would keep the editor repainting without end.
    knob.look.fillTextEditorBackground (g, editor->getWidth(), editor->getHeight(), *editor);
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    EXPECT_NEAR (editor->getFont().getHeight(), (float) editor->getHeight(), 1.0e-3);
    EXPECT_FLOAT_EQ (editor->getFont().getHorizontalScale(), 0.95f);

    const auto afterFirst = counter->count;
    // Shows that the counter does register repaints; otherwise the equality after the loop would
    // prove nothing.
    EXPECT_GT (afterFirst, 0);

    for (int i = 0; i < 3; ++i)
        knob.look.fillTextEditorBackground (g, editor->getWidth(), editor->getHeight(), *editor);

    EXPECT_EQ (counter->count, afterFirst);
    box->hideEditor (true);
}
