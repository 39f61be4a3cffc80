#include "IOMeter.h"

#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

#include <cmath>

namespace meters
{
    namespace
    {
        constexpr float silenceDb = -100.0f;

        // No real level comes near this (the float range ends near +770 dB). Holding readings
        // below it keeps one step of a fall smaller than the column's bottom segment, so the last
        // frame drawn before the meter comes to rest is always the empty column.
        constexpr float ceilingDb = 1000.0f;
    }

    IOMeter::IOMeter (ValueSource rms, ValueSource peak)
        : rmsSource (std::move (rms)),
          peakSource (std::move (peak))
    {
        loadFilmstripFrames (BinaryData::Q27_LED_IO_METER_png, BinaryData::Q27_LED_IO_METER_pngSize, numFrames, levelFrames);

        // The marker strip holds half as many frames, cut with the column's frame height
        cutFilmstripFrames (juce::ImageCache::getFromMemory (BinaryData::Q27_LED_IO_PEAK_png, BinaryData::Q27_LED_IO_PEAK_pngSize),
                            (int) std::ceil (numFrames * 0.5), levelFrames.getFirst().getHeight(), peakFrames);

        resetRamp (rmsLevel, rampRate, 0.005f, floorDb);
        resetRamp (peakLevel, rampRate, 0.005f, floorDb);
        startTimer (pollTimerId, intervalMs);
    }

    float IOMeter::readLevel (const ValueSource& source) const
    {
        return juce::jmin (pollValueSource (source, silenceDb), ceilingDb);
    }

    void IOMeter::timerCallback (int timerID)
    {
        if (timerID != pollTimerId)
            return;

        // A lower value starts a fall unless one is running: the fall keeps the step it began with
        const auto rms = readLevel (rmsSource);

        if (rms < rmsLevel.getCurrentValue())
            rmsLevel.setTargetValue (floorDb);
        else
            rmsLevel.setCurrentAndTargetValue (rms);

        // The column takes one step a tick while the marker shows and two once the marker rests on the floor
        if (peakLevel.getNextValue() > floorDb || rmsLevel.getNextValue() > floorDb)
            requestRepaint();

        rmsLevel.getNextValue();

        const auto peak = readLevel (peakSource);

        if (peak < peakLevel.getCurrentValue())
        {
            peakLevel.setTargetValue (floorDb);
            peakLevel.getNextValue();
        }
        else
        {
            peakLevel.setCurrentAndTargetValue (peak);
        }
    }

    void IOMeter::resetPeak()
    {
        const auto wasShown = peakLevel.getCurrentValue() > floorDb;
        peakLevel.setCurrentAndTargetValue (floorDb);

        // At rest the timer would not repaint, and the old marker would stay on screen
        if (wasShown)
            requestRepaint();
    }

    int IOMeter::levelFrame() const
    {
        return frameIndexFor (frameLaws::levelColumn, rmsLevel.getCurrentValue());
    }

    int IOMeter::peakFrame() const
    {
        return frameIndexFor (frameLaws::peakMarker, peakLevel.getCurrentValue());
    }

    void IOMeter::paint (juce::Graphics& g)
    {
        const auto bounds = widthFitBounds (levelFrames.getFirst(), (float) getWidth(), (float) getHeight());
        drawFilmstripFrame (g, levelFrames, levelFrame(), bounds);
        drawFilmstripFrame (g, peakFrames, peakFrame(), bounds);
    }

    void IOMeter::requestRepaint()
    {
        repaint();
    }
}
