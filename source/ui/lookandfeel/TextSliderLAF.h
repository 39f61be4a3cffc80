#pragma once

#include "LookSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What the bar-display sliders share: a bar strip frame for the slider's position and the value
// in lime green beside it. A double click opens a hidden value label to type a value in; every
// press sets the slider's velocity drag as the knobs do. The soul and limiter looks differ only
// in their strip, the direction of the bar, the readout's decimals and place, and what they
// draw after the readout.
//
// One instance per slider, set as its look-and-feel with a rotary style. It attaches to its
// slider at the first paint after construction or after setKnobSize, and undoes every
// registration when it is destroyed, so the slider and its look may go in either order.
class TextSliderLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::Timer,
                      public juce::Label::Listener
{
public:
    struct Appearance
    {
        EmbeddedImage strip;
        int numFrames;
        bool barRunsBackwards;    // frame 0 at the slider's maximum
        int decimals;             // of the readout
        float textCentreX;        // the readout's centre, as a fraction of the knob width
        bool fontFollowsSlider;   // the readout's font takes its height from the slider at each paint
    };

    explicit TextSliderLAF (const Appearance&);
    ~TextSliderLAF() override;

    // The area the look draws in, in slider pixels; laid out again at the next paint
    void setKnobSize (float width, float height);

    // juce::Slider::LookAndFeelMethods
    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float startAngle, float endAngle, juce::Slider&) override;
    juce::Label* createSliderTextBox (juce::Slider&) override;
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

    // the value label's editor
    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override;

    void editorHidden (juce::Label*, juce::TextEditor&) override;
    void labelTextChanged (juce::Label*) override {}
    void editorShown (juce::Label*, juce::TextEditor&) override {}
    void timerCallback() override {}

    // The readout of a value
    juce::String valueText (double value) const;

    // Where the readout is drawn, and where the value label sits, for the current knob size
    juce::Rectangle<int> textRectangle() const;

    const juce::Font& getFont() const noexcept                { return font; }
    juce::Rectangle<float> getImageRect() const noexcept       { return imageRect; }
    const juce::Array<juce::Image>& getFrames() const noexcept { return frames; }
    juce::Label* getValueLabel() const noexcept                { return valueLabel.getComponent(); }

    static constexpr juce::uint32 readoutColour = 0xff32cd32;

protected:
    // Drawn after the readout, also while a value is being typed
    virtual void drawAfterReadout (juce::Graphics&) {}

    double knobWidth = 85.0, knobHeight = 84.0;

private:
    void layOut (juce::Slider&);

    const Appearance appearance;
    juce::Array<juce::Image> frames;
    float numFrames;
    bool relayout = true;
    juce::Component::SafePointer<juce::Slider> slider;
    // the slider's text box, made through this look; null once the slider rebuilds it otherwise
    juce::Component::SafePointer<juce::Label> valueLabel;
    juce::Font font;
    juce::Colour textColour { 0xff92fa64 };
    juce::Rectangle<float> imageRect;
    float imageCentreX = 0.0f, imageCentreY = 0.0f;
    juce::Rectangle<int> textRect;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextSliderLAF)
};
