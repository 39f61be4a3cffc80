#pragma once

#include "ui/controls/LoadFilmstripFrames.h"

#include <juce_gui_basics/juce_gui_basics.h>

// Pieces that the image looks share: how a press sets a slider's velocity drag, how a value
// editor is styled, how a frame keeps its proportions, and how a look lets go of its control.
namespace looks
{
    // The velocity drag every image slider uses: fine, with Ctrl (or the right button) swapping
    // to absolute dragging. Applied for a press of the left or the right button; returns false,
    // changing nothing, for any other press.
    bool applyVelocityDragSettings (juce::Slider& slider, const juce::ModifierKeys& mods);

    // Centres the editor's text and gives all of it the font. Both only when they differ, as
    // either change repaints the editor, and this runs while it paints.
    void styleValueEditor (juce::TextEditor& editor, const juce::Font& font);

    // Height over width of the first frame, 0 when there is none: a destination of that
    // proportion is then empty and nothing is drawn.
    float frameAspect (const juce::Array<juce::Image>& frames);

    // The size an owner gives a control and the image rectangle's size and centre in it, in the
    // control's pixels. A value of zero or less asks for the default: the control's size, centred.
    struct ImageGeometry
    {
        // heightFollowsWidth: a default width brings the default height too, whatever height is given
        void set (float w, float h, float iw, float ih, float cx, float cy, bool heightFollowsWidth);

        float width = 90.0f, height = 90.0f;
        float imageWidth = 0.0f, imageHeight = 0.0f, imageCentreX = 0.0f, imageCentreY = 0.0f;
    };

    // Undoes what a look registered on its control: its mouse listener and, if the control is
    // still drawn by it, the look itself, so the control falls back to its parent's look.
    void releaseControl (juce::Component& control, juce::LookAndFeel& look, juce::MouseListener& listener);
}
