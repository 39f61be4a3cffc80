/*
 * Draws a lamp whose look is set entirely from outside: there is no timer, and setState is the one
 * way in. It stores the three values, reloads the strip if the picture changed and asks for a
 * repaint if needed; paint then derives the frame from the stored state.
 */
#include "EQLEDComponent.h"

#include "MeterSupport.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace
{
    EmbeddedImage lampStrip (int theme, int colour)
    {
        if (colour == 0)
            return meters::pickStrip ({ Q27_EMBEDDED_IMAGE (Q27_LED_EQ_dark_GRN_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_bright_GRN_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_grey_GRN_png) },
                                      theme);

        if (colour == 1)
            return meters::pickStrip ({ Q27_EMBEDDED_IMAGE (Q27_LED_EQ_dark_YLW_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_bright_YLW_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_grey_YLW_png) },
                                      theme);

        return {};
    }
}

EQLEDComponent::EQLEDComponent()
{
    // Passing the fields' own defaults finds nothing changed, but the empty frame array still
    // makes setState load the strip. No repaint is requested.
    setState (theme, colour, state);
}

void EQLEDComponent::setState (int newTheme, int newColour, int newState)
{
    // A new theme or colour changes the picture even when the lamp stays lit or unlit
    const auto looksChanged = newTheme != theme || newColour != colour;

    // The fields may be overwritten only after looksChanged has compared them with the new values.
    theme = newTheme;
    colour = newColour;
    state = newState;

    // from the image cache, and only when the picture changes: the panel calls this every tick
    if (looksChanged || ledFrames.isEmpty())
        loadFilmstripFrames (lampStrip (theme, colour), numFrames, ledFrames);

    // looksChanged is tested too, since a lit lamp that goes from green to yellow keeps state 0.
    if (state != lastState || looksChanged)
    {
        requestRepaint();
        lastState = state;
    }
}

int EQLEDComponent::currentFrame() const
{
    // The strip holds the unlit picture first, so the numbers cross over: state 0 draws frame 1
    // and state 1 draws frame 0.
    return state == 0 ? 1 : (state == 1 ? 0 : -1);
}

void EQLEDComponent::resized()
{
    imageBounds = getLocalBounds().toFloat();
}

void EQLEDComponent::paint (juce::Graphics& g)
{
    drawFilmstripFrame (g, ledFrames, currentFrame(), imageBounds);
}

void EQLEDComponent::requestRepaint()
{
    repaint();
}
