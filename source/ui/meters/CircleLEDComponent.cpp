#include "CircleLEDComponent.h"

#include "MeterSupport.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace
{
    using meters::Strip;

    constexpr int blueRing = 0;
    constexpr int redRing = 1;

    Strip ringStrip (int ringType, int themeIndex)
    {
        if (ringType == blueRing)
            return meters::pickStrip ({ { BinaryData::Q27_LED_CIRC_dark_BLU_png, BinaryData::Q27_LED_CIRC_dark_BLU_pngSize },
                                        { BinaryData::Q27_LED_CIRC_bright_BLU_png, BinaryData::Q27_LED_CIRC_bright_BLU_pngSize },
                                        { BinaryData::Q27_LED_CIRC_grey_BLU_png, BinaryData::Q27_LED_CIRC_grey_BLU_pngSize } },
                                      themeIndex);

        if (ringType == redRing)
            return meters::pickStrip ({ { BinaryData::Q27_LED_CIRC_dark_RED_png, BinaryData::Q27_LED_CIRC_dark_RED_pngSize },
                                        { BinaryData::Q27_LED_CIRC_bright_RED_png, BinaryData::Q27_LED_CIRC_bright_RED_pngSize },
                                        { BinaryData::Q27_LED_CIRC_grey_RED_png, BinaryData::Q27_LED_CIRC_grey_RED_pngSize } },
                                      themeIndex);

        return {};
    }
}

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
    meters::loadStrip (ringStrip (ringType, themeIndex), numFrames, ringFrames);
    requestRepaint();
}

void CircleLEDComponent::timerCallback (int timerID)
{
    if (timerID != meters::pollTimerId || (ringType != blueRing && ringType != redRing))
        return;

    ledValue = skewedProportion (ringType == blueRing ? frameLaws::blueRing : frameLaws::redRing,
                                 pollValueSource (positionSource, 0.0f));

    if (ledValue == lastValue)
        return;

    requestRepaint();
    lastValue = ledValue;
}

int CircleLEDComponent::currentFrame() const
{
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
