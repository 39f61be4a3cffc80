#pragma once

#include "LookSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace LAFs
{
    // Draws one slider from a filmstrip chosen by a style number.
    //
    // Continuous styles (knobs, faders) draw the frame of the slider's position and give the
    // slider a value box that fades in while the mouse is over it and out after it has left.
    // Discrete styles (switch displays) draw one frame per position and are worked by clicks
    // only: left steps forward, right steps back, both wrapping, and Shift with a click jumps
    // to the default position. Every press also sets the slider's velocity drag.
    //
    // One instance per slider, set as its look-and-feel with a rotary style. It attaches to its
    // slider at the first paint after construction or after setImageBounds, and undoes every
    // registration when it is destroyed, so the slider and its look may go in either order.
    class SliderLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::MultiTimer,
                      public juce::Label::Listener,
                      public juce::KeyListener,
                      public juce::Slider::Listener
    {
    public:
        SliderLAF (int styleId, bool discrete);
        ~SliderLAF() override;

        // Loads the strip of a style for the current theme; unknown styles give null frames
        void loadImages (int styleId);

        // 0 dark, 1 bright, 2 grey; only style 1 changes with the theme
        void setTheme (int theme);

        // The slider's size and the frame's width and centre, in slider pixels; a value of zero
        // or less asks for the default (the whole width, centred). The frame keeps its proportions.
        void setImageBounds (float width, float height, float imageWidth, float imageHeight,
                             float imageCentreX, float imageCentreY);

        // juce::Slider::LookAndFeelMethods
        void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                               float startAngle, float endAngle, juce::Slider&) override;
        juce::Label* createSliderTextBox (juce::Slider&) override;
        juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

        // the value box's editor
        void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
        void drawTextEditorOutline (juce::Graphics&, int, int, juce::TextEditor&) override {}

        // the slider's mouse and keys
        void mouseMove (const juce::MouseEvent&) override;
        void mouseEnter (const juce::MouseEvent&) override;
        void mouseExit (const juce::MouseEvent&) override;
        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override {}
        void mouseUp (const juce::MouseEvent&) override {}
        void mouseDoubleClick (const juce::MouseEvent&) override {}
        using juce::Component::keyPressed;
        bool keyPressed (const juce::KeyPress&, juce::Component*) override;

        void timerCallback (int timerId) override;

        void labelTextChanged (juce::Label*) override {}
        void editorShown (juce::Label*, juce::TextEditor&) override {}
        void editorHidden (juce::Label*, juce::TextEditor&) override {}
        void sliderValueChanged (juce::Slider*) override {}

        int getStyleId() const noexcept                            { return styleId; }
        bool isDiscrete() const noexcept                           { return discrete; }
        int getNumPositions() const noexcept                       { return numPositions; }
        const juce::Array<juce::Image>& getFrames() const noexcept { return frames; }
        juce::Rectangle<float> getImageRect() const noexcept       { return imageRect; }
        juce::Label* getValueLabel() const noexcept                { return valueLabel.getComponent(); }

        static constexpr int fadeInTimerId = 0;
        static constexpr int fadeOutTimerId = 1;
        static constexpr int fadeOutCheckTimerId = 2;

        int numFrames = 100;
        int defaultPosition = -1;     // the position Shift with a click selects; negative: none
        bool showValueBox = true;     // set before the first paint
        float valueTwoOpacity = 1.0f; // style 15 draws with this opacity while its value is 2
        bool forceFrame = false;      // draw forcedFrame instead of the value's frame
        int forcedFrame = 0;
        int lastFrameIndex = -1;      // the frame the value gave at the last paint (continuous styles)

    private:
        void attachTo (juce::Slider&);
        void stepSwitch (const juce::ModifierKeys&);
        void restartFadeIn();
        juce::Font valueBoxFont (const juce::Slider&) const;
        juce::Rectangle<int> referenceArea (const juce::Slider&) const;

        const int styleId;
        const bool discrete;
        int numPositions = 3;
        int theme = 1;
        juce::Array<juce::Image> frames;
        juce::Component::SafePointer<juce::Slider> slider;
        // The text box this look made for its slider; it goes null when the slider rebuilds
        // its box (through another look, or none)
        juce::Component::SafePointer<juce::Label> valueLabel;
        looks::ImageGeometry geometry;
        juce::Rectangle<float> imageRect;
        bool needsAttach = true;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SliderLAF)
    };
}
