#pragma once

#include "Artwork.h"

// The colours, fonts and drawing helpers that the image families share.
namespace imagegen
{
    struct Palette
    {
        juce::Colour panelTop, panelBottom;
        juce::Colour barTop, barBottom;          // the top bar
        juce::Colour section, sectionEdgeLight, sectionEdgeDark;
        juce::Colour well;                       // recesses behind meters and displays
        juce::Colour print, printDim, accent;
    };

    const Palette& paletteOf (Theme theme);

    // DejaVu, loaded from Debian's fonts-dejavu-core and fonts-dejavu-extra, never from whatever the machine has
    juce::Font sansFont (float height);
    juce::Font boldFont (float height);
    juce::Font condensedBoldFont (float height);
    juce::Font monoBoldFont (float height);

    // Text centred in a rectangle, with letters spread by `tracking` of the font height
    void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                   const juce::Font& font, juce::Colour colour,
                   juce::Justification justification = juce::Justification::centred, float tracking = 0.0f);

    // Width of a line of text in a font with tracking
    float textWidth (const juce::String& text, const juce::Font& font, float tracking = 0.0f);

    // A soft shadow of a path, blurred with the given radius and offset
    void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius,
                     juce::Point<int> offset);

    // A glow: a radial gradient from colour at the centre to transparent at radius
    void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour);

    juce::ColourGradient verticalGradient (juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom);

    // Fixed lighting from above: a body lit at the top and darker at the bottom
    void fillLitEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom);

    // A stroke along a ring from angle a0 to a1 (radians clockwise from twelve o'clock)
    juce::Path arcPath (juce::Point<float> centre, float radius, float a0, float a1);

    juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle);

    // The grey off body and gold on body of the small icon buttons, with a pictogram on top
    void drawIconBody (juce::Graphics& g, juce::Rectangle<float> area, bool on, juce::Colour onColour);
    juce::Colour iconInk (bool on);
    juce::Colour goldBody();

    // The maker's mark, drawn into the square of the area
    void paintMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour);
    juce::Colour redBody();
}
