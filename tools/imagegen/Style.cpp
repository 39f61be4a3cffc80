/*
 * Supplies the shared look of the artwork: the colours of each theme, the fonts, and small drawing
 * helpers for text, shadows, glows, arcs and key-shaped icon bodies. The fonts are read from fixed
 * system paths and kept for the life of the process, which ends with an error if one is absent.
 * The helpers set colour, font or gradient on the context they are given and don't restore them,
 * so callers must set their own before drawing on.
 */
#include "Style.h"

#include "compat/JuceCompat.h"

#include <cstdio>
#include <cstdlib>

namespace imagegen
{
    // The returned reference stays valid, as the palettes are static. Their colours are matched to
    // the fields by position, so reordering the struct would silently change the look.
    const Palette& paletteOf (Theme theme)
    {
        static const Palette navy {
            juce::Colour (0xff22304a), juce::Colour (0xff182237),
            juce::Colour (0xff141c2d), juce::Colour (0xff0f1523),
            juce::Colour (0xff263552), juce::Colour (0xff3d5075), juce::Colour (0xff0b111d),
            juce::Colour (0xff0a0e17),
            juce::Colour (0xffd5ddec), juce::Colour (0xff8797b6), juce::Colour (0xffe2b453)
        };
        static const Palette nearBlack {
            juce::Colour (0xff1d1e20), juce::Colour (0xff141517),
            juce::Colour (0xff0f1011), juce::Colour (0xff0b0c0d),
            juce::Colour (0xff222326), juce::Colour (0xff3a3c41), juce::Colour (0xff070809),
            juce::Colour (0xff08090a),
            juce::Colour (0xffdadad8), juce::Colour (0xff8c8e93), juce::Colour (0xffe3a94b)
        };
        static const Palette light {
            juce::Colour (0xffe6e4de), juce::Colour (0xffd2cfc7),
            juce::Colour (0xffcbc8bf), juce::Colour (0xffbcb9b0),
            juce::Colour (0xffeeece7), juce::Colour (0xffffffff), juce::Colour (0xffa7a398),
            juce::Colour (0xff25272a),
            juce::Colour (0xff2a2c30), juce::Colour (0xff6b6e75), juce::Colour (0xffa86e16)
        };

        switch (theme)
        {
            case dark:   return navy;
            case grey:   return nearBlack;
            // Leaves the switch for the light palette, which also serves as the result for any
            // unlisted value.
            case bright: break;
        }

        return light;
    }

    namespace
    {
        // The condensed faces are packaged apart from the others
        const char* packageOf (const juce::String& fileName)
        {
            return fileName.contains ("Condensed") ? "fonts-dejavu-extra" : "fonts-dejavu-core";
        }

        juce::Typeface::Ptr loadDejaVu (const char* fileName)
        {
            const juce::File file (juce::String ("/usr/share/fonts/truetype/dejavu/") + fileName);
            juce::MemoryBlock data;

            // An empty file is treated like a missing one. The exit status 2 lets a calling script
            // notice.
            if (! file.loadFileAsData (data) || data.getSize() == 0)
            {
                // The images would come out with another machine's fonts: refuse instead.
                std::fprintf (stderr, "imagegen: %s is missing; install %s\n",
                              file.getFullPathName().toRawUTF8(), packageOf (fileName));
                std::exit (2);
            }

            return juce::Typeface::createSystemTypefaceFor (data.getData(), data.getSize());
        }

        // Each font file is loaded once, on first request; the height is applied afterwards, so
        // all sizes share the typeface.
        juce::Font fontOf (const char* fileName, float height)
        {
            struct Cache
            {
                juce::HashMap<juce::String, juce::Typeface::Ptr> typefaces;
            };
            static Cache cache;

            if (! cache.typefaces.contains (fileName))
                cache.typefaces.set (fileName, loadDejaVu (fileName));

            return compat::makeFont (cache.typefaces[fileName], height);
        }
    }

    juce::Font sansFont (float height) { return fontOf ("DejaVuSans.ttf", height); }
    juce::Font boldFont (float height) { return fontOf ("DejaVuSans-Bold.ttf", height); }
    juce::Font condensedBoldFont (float height) { return fontOf ("DejaVuSansCondensed-Bold.ttf", height); }
    juce::Font monoBoldFont (float height) { return fontOf ("DejaVuSansMono-Bold.ttf", height); }

    void drawText (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area,
                   const juce::Font& font, juce::Colour colour, juce::Justification justification, float tracking)
    {
        // Tracking is set on a copy, leaving the caller's font as it was.
        auto f = font;
        f.setExtraKerningFactor (tracking);
        g.setFont (f);
        g.setColour (colour);
        // The last argument turns off the ellipsis for text that is too wide.
        g.drawText (text, area, justification, false);
    }

    // Applies tracking the same way as drawText, so a width measured here fits text drawn with the
    // same values.
    float textWidth (const juce::String& text, const juce::Font& font, float tracking)
    {
        auto f = font;
        f.setExtraKerningFactor (tracking);
        return compat::stringWidth (f, text);
    }

    void drawShadow (juce::Graphics& g, const juce::Path& path, juce::Colour colour, int radius,
                     juce::Point<int> offset)
    {
        juce::DropShadow (colour, radius, offset).drawForPath (g, path);
    }

    void drawGlow (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour)
    {
        // A radial fade from the centre to nothing at the radius. The extra stop makes it fall
        // quickly at first: with radius 20, the colour is down to 45% of its alpha 7 pixels out.
        juce::ColourGradient gradient (colour, centre, colour.withAlpha (0.0f), centre.translated (radius, 0.0f), true);
        gradient.addColour (0.35, colour.withMultipliedAlpha (0.45f));
        g.setGradientFill (gradient);
        g.fillEllipse (juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre));
    }

    juce::ColourGradient verticalGradient (juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
    {
        // Both ends share the same x, which makes the gradient run straight down.
        return juce::ColourGradient (top, area.getX(), area.getY(), bottom, area.getX(), area.getBottom(), false);
    }

    void fillLitEllipse (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour top, juce::Colour bottom)
    {
        g.setGradientFill (verticalGradient (area, top, bottom));
        g.fillEllipse (area);
    }

    juce::Path arcPath (juce::Point<float> centre, float radius, float a0, float a1)
    {
        // Angles are in radians, clockwise from the top. The final true starts a new sub-path, so
        // no line joins the arc to anything before it.
        juce::Path p;
        p.addCentredArc (centre.x, centre.y, radius, radius, 0.0f, a0, a1, true);
        return p;
    }

    juce::Point<float> pointOnCircle (juce::Point<float> centre, float radius, float angle)
    {
        // Uses the same angles as arcPath: 0 is the top, and a quarter turn gives the point at the
        // right, centre.x + radius. The cosine is subtracted because y grows downwards.
        return { centre.x + radius * std::sin (angle), centre.y - radius * std::cos (angle) };
    }

    juce::Colour goldBody() { return juce::Colour (0xffe3b352); }
    juce::Colour redBody() { return juce::Colour (0xffd8463a); }

    juce::Colour iconInk (bool on)
    {
        // Dark ink when on, to stand out against a lit body, and light ink on the grey body when
        // off.
        return on ? juce::Colour (0xff231a0b) : juce::Colour (0xffd9dbde);
    }

    void drawIconBody (juce::Graphics& g, juce::Rectangle<float> area, bool on, juce::Colour onColour)
    {
        // The margin leaves room for the shadow, which is drawn first so that the body covers its
        // middle.
        const auto body = area.reduced (2.0f, 3.0f);
        juce::Path outline;
        outline.addRoundedRectangle (body, 5.0f);
        drawShadow (g, outline, juce::Colours::black.withAlpha (0.55f), 3, { 0, 1 });

        // The passed colour matters only when on; an unlit key is grey whatever its colour.
        const auto top = on ? onColour.brighter (0.25f) : juce::Colour (0xff66696f);
        const auto bottom = on ? onColour.darker (0.25f) : juce::Colour (0xff45484d);
        g.setGradientFill (verticalGradient (body, top, bottom));
        g.fillPath (outline);

        // a thin lit rim along the top and a dark one below, for a moulded key
        g.setColour (juce::Colours::white.withAlpha (on ? 0.45f : 0.18f));
        // Half a pixel inwards puts the one-pixel light line just inside the edge, and the dark
        // one below goes just outside. The corner radii change by the same half pixel, from 5 to
        // 4.5 and 5.5, so the curves stay parallel.
        g.drawRoundedRectangle (body.reduced (0.5f), 4.5f, 1.0f);
        g.setColour (juce::Colours::black.withAlpha (0.5f));
        g.drawRoundedRectangle (body.expanded (0.5f), 5.5f, 1.0f);
    }
}
