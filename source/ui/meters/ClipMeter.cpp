#include "ClipMeter.h"

#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace meters
{
    namespace
    {
        // Only whether the count moved between two ticks matters. The processor counts in 32
        // bits, beyond what an int holds: the reading wraps into 32 bits through a 64-bit
        // integer, so every count stays distinct and no conversion overflows.
        int toBlockCount (float reading)
        {
            const auto whole = (juce::int64) juce::jlimit (-1.0e18f, 1.0e18f, reading);
            return (int) (juce::uint32) whole;
        }
    }

    ClipMeter::ClipMeter (ValueSource clip, ValueSource blockCounter)
        : clipSource (std::move (clip)),
          blockCounterSource (std::move (blockCounter))
    {
        resetRamp (clipLevel, rampRate, 0.005f, 0.0f);
        startTimer (pollTimerId, intervalMs);
    }

    void ClipMeter::setTheme (int themeIndex)
    {
        const auto dark = Q27_EMBEDDED_IMAGE (Q27_LED_CLIP_dark_png);
        const auto bright = Q27_EMBEDDED_IMAGE (Q27_LED_CLIP_bright_png);
        loadFilmstripFrames (pickStrip ({ dark, bright, dark }, themeIndex), numFrames, clipFrames);
        requestRepaint();
    }

    void ClipMeter::timerCallback (int timerID)
    {
        if (timerID != pollTimerId)
            return;

        blockCount = toBlockCount (pollValueSource (blockCounterSource, 0.0f));
        const auto value = pollReading (clipSource);
        clipValue = value;

        if (value != lastValue)
        {
            clipLevel.setTargetValue (value);
            unchangedTicks = 0;
        }
        else
        {
            // held at holdTicks + 1, which is all the test below needs, so the count never overflows
            unchangedTicks = juce::jmin (unchangedTicks + 1, holdTicks + 1);

            if (blockCount == lastBlockCount && unchangedTicks > holdTicks)
            {
                clipLevel.setTargetValue (0.0f);
                unchangedTicks = 0;
            }
        }

        if (isAboveRest (clipLevel.getNextValue()))
            requestRepaint();

        advanceTick (clipLevel);
        lastValue = value;
        lastBlockCount = blockCount;
    }

    int ClipMeter::currentFrame() const
    {
        return frameIndexFor (frameLaws::clipBar, clipLevel.getCurrentValue());
    }

    void ClipMeter::paint (juce::Graphics& g)
    {
        drawFilmstripFrame (g, clipFrames, currentFrame(),
                            widthFitBounds (clipFrames.getFirst(), (float) getWidth(), (float) getHeight()));
    }

    void ClipMeter::requestRepaint()
    {
        repaint();
    }
}
