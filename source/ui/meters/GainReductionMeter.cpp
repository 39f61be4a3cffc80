/*
 * Turns a polled gain reduction into a needle position in a filmstrip. Each tick sets the ramp's
 * target, steps needleLevel and stores the resulting frame index, which paint draws as it stands.
 */
#include "GainReductionMeter.h"

#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace meters
{
    GainReductionMeter::GainReductionMeter (ValueSource source)
        : grSource (std::move (source))
    {
        loadNeedleFrames (true);
        resetRamp (needleLevel, rampRate, 0.01f, 0.0f);
        startTimer (pollTimerId, intervalMs);
    }

    void GainReductionMeter::loadNeedleFrames (bool blackNeedle)
    {
        const auto strip = blackNeedle ? Q27_EMBEDDED_IMAGE (Q27_VU_NEEDLE_black_png)
                                       : Q27_EMBEDDED_IMAGE (Q27_VU_NEEDLE_white_png);
        loadFilmstripFrames (strip, numFrames, needleFrames);
        // needleBounds is derived from the first frame, so it is worked out again for the new
        // strip even though the component's size is unchanged.
        resized();
        requestRepaint();
    }

    void GainReductionMeter::timerCallback (int timerID)
    {
        if (timerID != pollTimerId)
            return;

        const auto value = pollReading (grSource);

        if (value != lastValue)
            needleLevel.setTargetValue (value);
        else if (bypassed != 0)
            needleLevel.setTargetValue (0.0f);

        // Tested before the step, so the tick that brings the needle to rest still requests a
        // repaint. That repaint is drawn after this callback returns and so uses the frameIndex
        // set below.
        if (isAboveRest (needleLevel.getCurrentValue()))
            requestRepaint();

        advanceTick (needleLevel);
        lastValue = value;
        frameIndex = frameIndexFor (frameLaws::gainReductionNeedle, needleLevel.getCurrentValue());
    }

    void GainReductionMeter::resized()
    {
        needleBounds = widthFitBounds (needleFrames.getFirst(), (float) getWidth(), (float) getHeight());
    }

    void GainReductionMeter::paint (juce::Graphics& g)
    {
        drawFilmstripFrame (g, needleFrames, frameIndex, needleBounds);
    }

    void GainReductionMeter::requestRepaint()
    {
        repaint();
    }
}
