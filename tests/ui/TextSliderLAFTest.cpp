// The bar-display looks of the SOUL and limiter sliders: their layout, bar frames, readouts and
// value label.

#include "LookTestSupport.h"
#include "ui/lookandfeel/LabelSliderLAF.h"
#include "ui/lookandfeel/Q27SoulSliderLAF.h"

#include <gtest/gtest.h>

namespace
{
    using looktest::paintOf;
    using looktest::samePicture;

    // Holds one text slider with its look. The look is a template parameter because the two looks
    // are constructed differently and only one of them draws a unit.
    template <typename Look>
    struct LookedTextSlider
    {
        // The arguments after the size go on to the look's constructor, such as the unit for the
        // limiter look. The knob size is set before the paint at the end, since that paint reads
        // it.
        template <typename... Args>
        LookedTextSlider (double lo, double hi, int w, int h, Args&&... args)
            : look (std::forward<Args> (args)...)
        {
            panel.setSize (1167, 346);
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setLookAndFeel (&look);
            slider.setRange (lo, hi, 0.0);
            panel.addAndMakeVisible (slider);
            look.setKnobSize ((float) w, (float) h);
            slider.setBounds (0, 0, w, h);
            paintOf (slider); // the first paint lays the look out
        }

        // Detaches the look before the members are destroyed, slider first and look second.
        ~LookedTextSlider() { slider.setLookAndFeel (nullptr); }

        // The bar frame in its rectangle, then the readout (unless it is hidden) and the unit
        juce::Image expected (int frame, const juce::String& readout, const juce::String& unit = {})
        {
            // Built with the look's own font, rectangles and colour, so it matches to the pixel
            // only if the slider draws the same things in the same order. Where the rectangles lie
            // is left to the tests that check them by number.
            juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true);
            juce::Graphics g (image);
            g.drawImage (look.getFrames()[frame], look.getImageRect(), juce::RectanglePlacement::stretchToFit);
            g.setFont (look.getFont());
            g.setColour (juce::Colour (TextSliderLAF::readoutColour));

            // An empty readout stands for the state in which the editor covers it.
            if (readout.isNotEmpty())
                g.drawText (readout, look.textRectangle(), juce::Justification::centred, true);

            // Decided at compile time: for another look this branch is dropped, so that look needs
            // no suffixRectangle.
            if constexpr (std::is_same_v<Look, LabelSliderLAF>)
                g.drawFittedText (unit, look.suffixRectangle(), juce::Justification::centredRight, 1);

            return image;
        }

        juce::Component panel;
        Look look;
        juce::Slider slider { "test" };
    };

    using Soul = LookedTextSlider<Q27SoulSliderLAF>;
    using Limiter = LookedTextSlider<LabelSliderLAF>;
}

TEST (TextSliderLAF, TheReadoutAndTheValueLabelShareOnePlacePerLook)
{
    Q27SoulSliderLAF soul;
    LabelSliderLAF limiter (" dB");
    juce::Slider slider;

    // the size before any layout: 85 x 84
    EXPECT_EQ (soul.textRectangle(), juce::Rectangle<int> (42, 0, 46, 84));
    // Both looks use a readout of the same size and differ in where it sits. The unit starts at
    // half the width, 85 / 2 = 42, and overlaps the readout's rectangle, which ends at 47.
    EXPECT_EQ (limiter.textRectangle(), juce::Rectangle<int> (1, 0, 46, 84));
    EXPECT_EQ (limiter.suffixRectangle(), juce::Rectangle<int> (42, 0, 34, 84));

    for (TextSliderLAF* look : { (TextSliderLAF*) &soul, (TextSliderLAF*) &limiter })
    {
        const auto layout = look->getSliderLayout (slider);
        // The slider was never given a size, so the 85 x 84 come from the look's knob size and not
        // from the component.
        EXPECT_EQ (layout.sliderBounds, juce::Rectangle<int> (0, 0, 85, 84));
        EXPECT_EQ (layout.textBoxBounds, look->textRectangle());
    }

    // the panel's sizes at the design size: soul 54 x 19, limiter 52 x 17
    soul.setKnobSize (54.0f, 19.0f);
    limiter.setKnobSize (52.0f, 17.0f);
    // The offsets are integer halves: 29 / 2 is 14 and 19 / 2 is 9, which puts the corner at (27,
    // 0). The widths agree with 55 % of the knob's, cut to whole pixels: 29.7 gives 29 here and
    // 28.6 gives 28 for the limiter.
    EXPECT_EQ (soul.textRectangle(), juce::Rectangle<int> (41 - 29 / 2, 9 - 19 / 2, 29, 19));
    EXPECT_EQ (limiter.textRectangle(), juce::Rectangle<int> (15 - 28 / 2, 8 - 17 / 2, 28, 17));
    EXPECT_EQ (limiter.suffixRectangle(), juce::Rectangle<int> (26, 0, 20, 17));
}

TEST (TextSliderLAF, TheSoulBarFillsFromTheLeftAndShowsWholeNumbers)
{
    Soul s (0.0, 100.0, 108, 34);
    // With 105 frames the last index is 104, so 38 of 100 gives 0.38 x 104 = 39.52 and shows frame
    // 40.
    ASSERT_EQ (s.look.getFrames().size(), 105);
    EXPECT_EQ (s.look.getImageRect(), juce::Rectangle<float> (0.0f, 0.0f, 108.0f, 34.0f));
    EXPECT_EQ (s.look.valueText (38.0), "38");

    const std::pair<double, int> cases[] { { 0.0, 0 }, { 38.0, 40 }, { 50.0, 52 }, { 100.0, 104 } };

    for (auto [value, frame] : cases)
    {
        s.slider.setValue (value, juce::dontSendNotification);
        EXPECT_TRUE (samePicture (paintOf (s.slider), s.expected (frame, juce::String (value, 0)))) << "value " << value;
    }

    // its readout is three quarters of the slider's height, condensed
    EXPECT_NEAR (s.look.getFont().getHeight(), 0.75f * 34.0f, 1.0e-3);
    EXPECT_FLOAT_EQ (s.look.getFont().getHorizontalScale(), 0.7f);
}

TEST (TextSliderLAF, TheLimiterBarFillsFromTheRightAndShowsOneDecimalAndItsUnit)
{
    Limiter s (-12.0, 0.0, 104, 34, " dB");
    ASSERT_EQ (s.look.getFrames().size(), 101);
    EXPECT_EQ (s.look.valueText (-3.0), "-3.0");

    // The index runs against the value: the distance from the maximum, as a share of the range,
    // times 100. For -3 that is 3 / 12 x 100 = 25, and the maximum of 0 shows frame 0.
    const std::pair<double, int> cases[] { { -12.0, 100 }, { -3.0, 25 }, { 0.0, 0 } };

    for (auto [value, frame] : cases)
    {
        s.slider.setValue (value, juce::dontSendNotification);
        EXPECT_TRUE (samePicture (paintOf (s.slider), s.expected (frame, juce::String (value, 1), " dB"))) << "value " << value;
    }

    // the readout's font follows the slider's height, so "10.0 ms" fits at the design size too
    EXPECT_NEAR (s.look.getFont().getHeight(), 0.75f * 34.0f, 1.0e-3);
    EXPECT_NEAR (s.look.getFont().getHorizontalScale(), 0.7f, 1.0e-3);

    // the unit stays right-aligned in its own rectangle: nothing lime right of it or outside the two rectangles
    s.look.setKnobSize (104.0f, 34.0f);
    const auto picture = paintOf (s.slider);
    // The two rectangles overlap, so their union is one block. The loops below check the columns
    // to the right of it over the full height.
    const auto allowed = s.look.textRectangle().getUnion (s.look.suffixRectangle());

    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = allowed.getRight(); x < picture.getWidth(); ++x)
            EXPECT_FALSE (picture.getPixelAt (x, y).getGreen() > 180 && picture.getPixelAt (x, y).getRed() < 120)
                << x << ", " << y;
}

TEST (TextSliderLAF, ADoubleClickOpensTheValueLabelInsteadOfResettingTheValue)
{
    Limiter s (-12.0, 0.0, 104, 34, " ms");
    // The return value of -6 differs from the -3 set below, so a reset would be visible. The new
    // layout that follows has to cancel it, which is why the knob size is set and the slider
    // painted again.
    s.slider.setDoubleClickReturnValue (true, -6.0); // as an attachment made before the first paint sets it
    s.look.setKnobSize (104.0f, 34.0f);
    paintOf (s.slider);
    s.slider.setValue (-3.0, juce::dontSendNotification);

    // Fetched after the last layout, so the checks are made on the label now in use.
    auto* label = s.look.getValueLabel();
    ASSERT_NE (label, nullptr);
    EXPECT_FALSE (label->isVisible());
    EXPECT_EQ (label->getBounds(), s.look.textRectangle());
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colour (0xbf92fa64));
    EXPECT_EQ (label->findColour (juce::Label::backgroundColourId), juce::Colour (0x00000000));

    const auto e = looktest::mouseEvent (s.slider, looktest::left, { 5.0f, 5.0f }, 2);
    // Both handlers are called by hand, the slider's first: it is the one that would reset the
    // value, while the look's opens the label.
    s.slider.mouseDoubleClick (e);
    s.look.mouseDoubleClick (e);

    EXPECT_EQ (s.slider.getValue(), -3.0);
    EXPECT_TRUE (label->isVisible());
    ASSERT_TRUE (label->isBeingEdited());

    // while a value is typed the drawn readout gives way to the editor; the unit stays
    EXPECT_TRUE (samePicture (paintOf (s.slider), s.expected (25, {}, " ms")));

    // Passing true discards the text, so the value stays at -3. Closing the editor also hides the
    // label again and brings the drawn readout back.
    label->hideEditor (true);
    EXPECT_FALSE (label->isVisible());
    EXPECT_TRUE (samePicture (paintOf (s.slider), s.expected (25, "-3.0", " ms")));
}

TEST (TextSliderLAF, ANewKnobSizeShowsAtTheNextPaint)
{
    Soul s (0.0, 100.0, 85, 84);
    auto* before = s.look.getValueLabel();
    ASSERT_NE (before, nullptr);

    // The size alone changes nothing on screen; the paint below lays the look out again for the
    // new bounds.
    s.look.setKnobSize (108.0f, 38.0f);
    s.slider.setBounds (0, 0, 108, 38);
    paintOf (s.slider);

    EXPECT_EQ (s.look.textRectangle(), juce::Rectangle<int> (83 - 59 / 2, 19 - 38 / 2, 59, 38));
    // The label is asked for again instead of reusing the earlier pointer, so the test does not
    // depend on the same label surviving a new layout.
    ASSERT_NE (s.look.getValueLabel(), nullptr);
    EXPECT_EQ (s.look.getValueLabel()->getBounds(), s.look.textRectangle());
    EXPECT_FALSE (s.look.getValueLabel()->isVisible());
    // The frame keeps its proportions in a taller slider: a width of 108 still gives a height of
    // 34, centred on 38 / 2 = 19, so y is 2.
    EXPECT_EQ (s.look.getImageRect(), juce::Rectangle<float> (0.0f, 19.0f - 17.0f, 108.0f, 34.0f));
}

TEST (TextSliderLAF, APressSetsTheVelocityDragOfTheKnobs)
{
    Soul s (0.0, 100.0, 108, 34);
    // The press goes to the slider and the look together, and the values expected are the ones the
    // knobs' look sets.
    looktest::click (s.slider, { &s.look }, looktest::left);
    EXPECT_DOUBLE_EQ (s.slider.getVelocitySensitivity(), 0.01);
    EXPECT_EQ (s.slider.getVelocityThreshold(), 0);
    EXPECT_DOUBLE_EQ (s.slider.getVelocityOffset(), 0.1);
}

TEST (TextSliderLAF, TheValueEditorTakesTheReadoutFontTwoPixelsSmaller)
{
    Limiter s (-12.0, 0.0, 104, 34, " dB");
    auto* label = s.look.getValueLabel();
    // The label stays hidden until a value is edited, so it is shown by hand here in place of the
    // double click.
    label->setVisible (true);
    label->showEditor();
    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);

    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (canvas);
    s.look.fillTextEditorBackground (g, editor->getWidth(), editor->getHeight(), *editor);
    // The readout's height is 0.75 x 34 = 25.5, less 2 pixels: 23.5.
    EXPECT_NEAR (editor->getFont().getHeight(), 0.75f * 34.0f - 2.0f, 1.0e-3);
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    label->hideEditor (true);
}
