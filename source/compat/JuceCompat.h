#pragma once

#include <juce_graphics/juce_graphics.h>

// The few calls whose form differs between JUCE 7 and JUCE 8, kept in one place.
namespace compat
{
    // A font of the given typeface and height. JUCE 8 builds fonts from FontOptions; JUCE 7 has
    // only the Font constructors.
    inline juce::Font makeFont (const juce::Typeface::Ptr& typeface, float height)
    {
       #if JUCE_MAJOR_VERSION >= 8
        return juce::Font (juce::FontOptions (typeface).withHeight (height));
       #else
        juce::Font font (typeface);
        font.setHeight (height);
        return font;
       #endif
    }

    // The width of a line of text in a font
    inline float stringWidth (const juce::Font& font, const juce::String& text)
    {
       #if JUCE_MAJOR_VERSION >= 8
        return juce::GlyphArrangement::getStringWidth (font, text);
       #else
        return font.getStringWidthFloat (text);
       #endif
    }

    // A font of the default typeface.
    inline juce::Font makeFont (float height, int styleFlags = juce::Font::plain)
    {
       #if JUCE_MAJOR_VERSION >= 8
        return juce::Font (juce::FontOptions (height, styleFlags));
       #else
        return juce::Font (height, styleFlags);
       #endif
    }
}
