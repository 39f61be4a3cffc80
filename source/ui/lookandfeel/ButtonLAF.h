#pragma once

#include "LookSupport.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace LAFs
{
    // Draws one image toggle from its filmstrip: the off frame while the button is off, the on
    // frame while it is on. A momentary button switches itself off a moment after each release
    // (silently: no listener or attachment hears of it); a blinking one alternates its on image
    // with the off look every 500 ms once it has been released.
    //
    // One instance per button. It attaches to its button at the first paint after construction
    // or after setImageBounds, and undoes every registration when it is destroyed, so the button
    // and its look may go in either order.
    class ButtonLAF : public juce::Component,
                      public juce::LookAndFeel_V4,
                      public juce::Button::Listener,
                      public juce::MultiTimer
    {
    public:
        ButtonLAF (int imageId, bool blinkOnRelease, bool momentary);
        ~ButtonLAF() override;

        // Loads the strip of an image number for the current theme; unknown numbers give null frames
        void loadImages (int imageId);

        // 0 dark, 1 bright, 2 grey; only the themed images change
        void setTheme (int theme);

        // The button's size and the image rectangle's size and centre, in button pixels; a
        // value of zero or less asks for the default (the whole button, centred)
        void setImageBounds (float width, float height, float imageWidth, float imageHeight,
                             float imageCentreX, float imageCentreY);

        // Image 36 only: the alternate pair of frames (2 and 3) or the normal pair (0 and 1)
        void setAlternateImages (bool alternate);

        void drawToggleButton (juce::Graphics&, juce::ToggleButton&, bool highlighted, bool down) override;
        void mouseUp (const juce::MouseEvent&) override;
        void timerCallback (int timerId) override;
        void buttonClicked (juce::Button*) override {}

        int getImageId() const noexcept                           { return imageId; }
        int getNumFrames() const noexcept                         { return numFrames; }
        const juce::Array<juce::Image>& getFrames() const noexcept { return frames; }
        juce::Rectangle<float> getImageRect() const noexcept      { return imageRect; }

        static constexpr int blinkTimerId = 4;
        static constexpr int releaseTimerId = 5;
        static constexpr int blinkIntervalMs = 500;

        // How long a momentary button stays on after its release
        int releaseDelayMs = 300;

    private:
        void attachTo (juce::Button&);
        juce::Image frame (int index) const;

        const int imageId;
        const bool blinkOnRelease;
        const bool momentary;
        int theme = 1;
        int numFrames = 2;
        juce::Array<juce::Image> frames;
        juce::Image offImage, onImage;
        bool blinkPhase = true;
        juce::Component::SafePointer<juce::Button> button;
        looks::ImageGeometry geometry;
        juce::Rectangle<float> imageRect;
        bool needsAttach = true;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ButtonLAF)
    };
}
