/*
 * Shows a polled knob position as a ring of light cut from a filmstrip. The ring type, fixed at
 * construction, picks both the strip and the law that turns the position into ledValue. The timer
 * stores ledValue and asks for a repaint when it moved; paint only turns it into a frame. An
 * unknown ring type gets an empty strip, and its timer does nothing.
 */
#include "CircleLEDComponent.h"

#include "MeterSupport.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace
{
    constexpr int blueRing = 0;
    constexpr int redRing = 1;

    EmbeddedImage ringStrip (int ringType, int themeIndex)
    {
        if (ringType == blueRing)
            return meters::pickStrip ({ Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_dark_BLU_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_bright_BLU_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_grey_BLU_png) },
                                      themeIndex);

        if (ringType == redRing)
            return meters::pickStrip ({ Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_dark_RED_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_bright_RED_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_CIRC_grey_RED_png) },
                                      themeIndex);

        return {};
    }
}

// Until the first tick ledValue stands for a knob at its minimum, which is 1 for the red ring and
// 0 for the blue.
CircleLEDComponent::CircleLEDComponent (ValueSource source, int type)
    : ringType (type),
      positionSource (std::move (source)),
      ledValue (type == redRing ? 1.0f : 0.0f)
{
    setTheme (1);
    startTimer (meters::pollTimerId, intervalMs);
}

void CircleLEDComponent::setTheme (int themeIndex)
{
    loadFilmstripFrames (ringStrip (ringType, themeIndex), numFrames, ringFrames);
    // Needed here because the timer compares only ledValue, which a change of theme leaves as it
    // was.
    requestRepaint();
}

void CircleLEDComponent::timerCallback (int timerID)
{
    if (timerID != meters::pollTimerId || (ringType != blueRing && ringType != redRing))
        return;

    ledValue = skewedProportion (ringType == blueRing ? frameLaws::blueRing : frameLaws::redRing,
                                 pollValueSource (positionSource, 0.0f));

    // lastValue starts at -1, so even a first ledValue of 0 differs and is painted.
    if (ledValue == lastValue)
        return;

    requestRepaint();
    lastValue = ledValue;
}

int CircleLEDComponent::currentFrame() const
{
    // The timer has already applied the ring's own law to ledValue, so only the scaling to a frame
    // index is left, with one factor for both rings.
    return frameIndexForPosition (ledValue, frameLaws::blueRing.factor);
}

void CircleLEDComponent::paint (juce::Graphics& g)
{
    drawFilmstripFrame (g, ringFrames, currentFrame(),
                        widthFitBounds (ringFrames.getFirst(), (float) getWidth(), (float) getHeight()));
}

void CircleLEDComponent::requestRepaint()
{
    repaint();
}
