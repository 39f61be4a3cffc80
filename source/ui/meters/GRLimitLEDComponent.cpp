/*
 * Polls a brightness and shows it by blending two frames of a strip rather than by picking one.
 * The timer moves ledLevel, up at once and down along a ramp, and requests a repaint when the
 * clamped brightness differs from the one last shown. Paint reads that same brightness as an
 * opacity.
 */
#include "GRLimitLEDComponent.h"

#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

GRLimitLEDComponent::GRLimitLEDComponent (ValueSource source)
    : limitSource (std::move (source))
{
    setTheme (1);
    meters::resetRamp (ledLevel, rampRate, 0.01f, 0.0f);
    startTimer (meters::pollTimerId, intervalMs);
}

void GRLimitLEDComponent::setTheme (int themeIndex)
{
    loadFilmstripFrames (meters::pickStrip ({ Q27_EMBEDDED_IMAGE (Q27_LED_GR_LIM_dark_png),
                                              Q27_EMBEDDED_IMAGE (Q27_LED_GR_LIM_brght_png),
                                              Q27_EMBEDDED_IMAGE (Q27_LED_GR_LIM_grey_png) },
                                            themeIndex),
                         numFrames, ledFrames);
    requestRepaint();
}

void GRLimitLEDComponent::timerCallback (int timerID)
{
    if (timerID != meters::pollTimerId)
        return;

    // The reading is a brightness: held to 0 .. 1, so a wild source cannot drive the fade
    // arithmetic out of range
    const auto x = juce::jlimit (0.0f, 1.0f, pollValueSource (limitSource, 0.0f));

    // A rise skips the ramp. In a fall from 1 to 0 the level is about 0.77 after the first tick,
    // as 101 of 440 steps are done; setting the same target again on later ticks does not restart
    // the ramp.
    if (x > ledLevel.getCurrentValue())
        ledLevel.setCurrentAndTargetValue (x);
    else
        ledLevel.setTargetValue (x);

    meters::advanceTick (ledLevel);

    if (brightness() != shownBrightness)
    {
        shownBrightness = brightness();
        requestRepaint();
    }
}

float GRLimitLEDComponent::brightness() const
{
    return juce::jlimit (0.0f, 1.0f, ledLevel.getCurrentValue());
}

void GRLimitLEDComponent::paint (juce::Graphics& g)
{
    const auto bounds = widthFitBounds (ledFrames.getFirst(), (float) getWidth(), (float) getHeight());
    drawFilmstripFrame (g, ledFrames, 0, bounds);
    // The dark frame must be drawn before this, at full opacity; only the lit frame on top is
    // faded.
    g.setOpacity (brightness());
    drawFilmstripFrame (g, ledFrames, 1, bounds);
}

void GRLimitLEDComponent::requestRepaint()
{
    repaint();
}
