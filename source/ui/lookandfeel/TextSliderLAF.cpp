/*
 * Draws a slider as a filmstrip frame with its value as text on top, and swaps in a label when the
 * value is typed. setKnobSize only marks the layout as due; the next paint runs layOut, which
 * registers on the slider, sizes the image and hides the label, and then clears the mark. A double
 * click opens the label's editor, and closing it hides the label again.
 */
#include "TextSliderLAF.h"

#include "compat/JuceCompat.h"
#include "ui/controls/LoadFilmstripFrames.h"

TextSliderLAF::TextSliderLAF (const Appearance& a)
    : appearance (a), numFrames ((float) a.numFrames), font (compat::makeFont (17.0f))
{
    loadFilmstripFrames (appearance.strip, appearance.numFrames, frames);
}

TextSliderLAF::~TextSliderLAF()
{
    // The label or the slider may be gone already, so each is checked before the look unregisters
    // from it.
    if (auto* label = valueLabel.getComponent())
        label->removeListener (this);

    if (auto* s = slider.getComponent())
        looks::releaseControl (*s, *this, *this);
}

void TextSliderLAF::setKnobSize (float width, float height)
{
    knobWidth = width;
    knobHeight = height;
    relayout = true;
}

juce::String TextSliderLAF::valueText (double value) const
{
    return juce::String (value, appearance.decimals);
}

juce::Rectangle<int> TextSliderLAF::textRectangle() const
{
    const auto w = (int) (0.55f * knobWidth);
    const auto h = (int) knobHeight;
    // With textCentreX 0.29 and a knob of 200 by 30, the rectangle is 110 wide, from x 3 to 113,
    // and 30 high from y 0.
    return { (int) (appearance.textCentreX * knobWidth) - w / 2, (int) (0.5f * knobHeight) - h / 2, w, h };
}

//==============================================================================
void TextSliderLAF::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                      juce::Slider& s)
{
    if (relayout)
        layOut (s);

    // A backwards bar at slider position 0.25 shows the frame for 0.75.
    const auto position = appearance.barRunsBackwards ? 1.0f - sliderPos : sliderPos;
    const auto index = frameIndexForPosition (position, numFrames - 1.0f);

    imageRect.setPosition (imageCentreX - imageRect.getWidth() / 2.0f, imageCentreY - imageRect.getHeight() / 2.0f);
    drawFilmstripFrame (g, frames, index, imageRect);

    textRect = textRectangle();

    // The font is a member, so the value editor follows this size too: a slider 40 high gives 30.
    if (appearance.fontFollowsSlider)
        font = font.withHeight (0.75f * (float) s.getHeight()).withHorizontalScale (0.7f);

    g.setFont (font);
    g.setColour (juce::Colour (readoutColour));

    // The label's background is transparent, so the drawn value would show through the text being
    // typed.
    if (valueLabel == nullptr || ! valueLabel->isBeingEdited())
        g.drawText (valueText (s.getValue()), textRect, juce::Justification::centred, true);

    // g still has the readout's font and colour here, and subclasses draw with them.
    drawAfterReadout (g);

    relayout = false;
}

void TextSliderLAF::layOut (juce::Slider& s)
{
    // the framework rebuilds the value label through createSliderTextBox when the size changed
    s.setTextBoxStyle (juce::Slider::TextBoxBelow, false, (int) knobWidth, (int) knobHeight);

    // a look draws one slider: a new one takes the registration from the old
    if (auto* previous = slider.getComponent(); previous != nullptr && previous != &s)
        previous->removeMouseListener (this);

    slider = &s;
    // The true also delivers mouse events from the slider's child components.
    s.addMouseListener (this, true);

    // The height follows the frame's proportions, not knobHeight: a 200 by 30 frame at knobWidth
    // 100 becomes 100 by 15.
    imageRect.setSize ((float) knobWidth, (float) knobWidth * looks::frameAspect (frames));
    imageCentreX = (float) (knobWidth * 0.5);
    imageCentreY = (float) (knobHeight * 0.5);

    // a double click opens the value label instead of resetting the value
    s.setDoubleClickReturnValue (false, 0.0);

    // Done after setTextBoxStyle, so that a rebuilt label is the one that gets the listener.
    // Without it editorHidden would not be called and the label would stay visible.
    if (auto* label = valueLabel.getComponent())
    {
        label->addListener (this);
        label->setVisible (false);
    }
}

juce::Label* TextSliderLAF::createSliderTextBox (juce::Slider& s)
{
    auto* label = juce::LookAndFeel_V2::createSliderTextBox (s);
    // The slider owns the label; this reference is replaced whenever the slider builds a new one.
    valueLabel = label;

    label->setJustificationType (juce::Justification::centred);
    label->setFont (font);
    label->setColour (juce::Label::textColourId, textColour.withAlpha ((juce::uint8) 0xbf));
    label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffffffff));
    label->setColour (juce::Label::backgroundColourId, juce::Colour (0x00000000));
    label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0x00000000));
    label->setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
    return label;
}

juce::Slider::SliderLayout TextSliderLAF::getSliderLayout (juce::Slider&)
{
    // the value label, when shown, covers exactly the drawn readout
    juce::Slider::SliderLayout layout;
    layout.sliderBounds = { 0, 0, (int) knobWidth, (int) knobHeight };
    layout.textBoxBounds = textRectangle();
    return layout;
}

void TextSliderLAF::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor& editor)
{
    looks::styleValueEditor (editor, font.withHeight (font.getHeight() - 2.0f));
}

//==============================================================================
void TextSliderLAF::mouseDown (const juce::MouseEvent&)
{
    if (auto* s = slider.getComponent())
        looks::applyVelocityDragSettings (*s, juce::ModifierKeys::currentModifiers);
}

void TextSliderLAF::mouseDoubleClick (const juce::MouseEvent&)
{
    if (auto* label = valueLabel.getComponent())
    {
        // Shown before its editor opens, because a hidden component cannot take the keyboard
        // focus.
        label->setVisible (true);
        label->showEditor();
    }
}

void TextSliderLAF::editorHidden (juce::Label*, juce::TextEditor&)
{
    if (auto* label = valueLabel.getComponent())
        label->setVisible (false);
}
