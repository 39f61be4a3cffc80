/*
 * Holds the helpers that image looks call while they paint, when a button is pressed and when they
 * are destroyed. Apart from ImageGeometry, which stores sizes, they work only on what the caller
 * passes in.
 */
#include "LookSupport.h"

#include "ui/controls/LoadFilmstripFrames.h"

namespace looks
{
    bool applyVelocityDragSettings (juce::Slider& slider, const juce::ModifierKeys& mods)
    {
        // Left is tested first, so with both buttons down the Ctrl setting wins.
        if (mods.isLeftButtonDown())
            slider.setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::ctrlModifier);
        else if (mods.isRightButtonDown())
            slider.setVelocityModeParameters (0.01, 0, 0.1, true, juce::ModifierKeys::rightButtonModifier);
        else
            return false;

        return true;
    }

    void styleValueEditor (juce::TextEditor& editor, const juce::Font& font)
    {
        if (editor.getJustificationType() != juce::Justification::centred)
            editor.setJustification (juce::Justification::centred);

        if (editor.getFont() != font)
            editor.applyFontToAllText (font);
    }

    float frameAspect (const juce::Array<juce::Image>& frames)
    {
        if (frames.isEmpty() || ! frames.getReference (0).isValid() || frames.getReference (0).getWidth() <= 0)
            return 0.0f;

        const auto& first = frames.getReference (0);
        return (float) first.getHeight() / (float) first.getWidth();
    }

    void ImageGeometry::set (float w, float h, float iw, float ih, float cx, float cy, bool heightFollowsWidth)
    {
        width = w;
        height = h;
        imageWidth = iw > 0.0f ? iw : w;
        // With heightFollowsWidth, iw 0 and ih 40 in a control 90 high give 90, not 40.
        imageHeight = (heightFollowsWidth ? iw : ih) > 0.0f ? ih : h;
        imageCentreX = cx > 0.0f ? cx : w / 2.0f;
        imageCentreY = cy > 0.0f ? cy : h / 2.0f;
    }

    void releaseControl (juce::Component& control, juce::LookAndFeel& look, juce::MouseListener& listener)
    {
        // Removed whichever look is set now, or the control would go on calling a destroyed
        // listener.
        control.removeMouseListener (&listener);

        // A look that has since replaced this one stays.
        if (&control.getLookAndFeel() == &look)
            control.setLookAndFeel (nullptr);
    }
}
