/*
 * Polls a gain-reduction reading on a timer, smooths it with a ramp and shows it as a filmstrip
 * bar with the number on top. After construction only the timer moves grLevel; currentFrame and
 * valueText just read it, so the tick's comparison and the paint that follows see the same level.
 * Painting uses the bounds that resized stores.
 */
#include "BrickwallLimiterGRMeter.h"

#include "compat/JuceCompat.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include "BinaryData.h"

namespace meters
{
    BrickwallLimiterGRMeter::BrickwallLimiterGRMeter (ValueSource source)
        : grSource (std::move (source)),
          valueFont (compat::makeFont (17.0f, juce::Font::plain))
    {
        resetRamp (grLevel, rampRate, 0.005f, 0.0f);
        loadFilmstripFrames (BinaryData::ICON_21_LMTR_GR_png, BinaryData::ICON_21_LMTR_GR_pngSize, numFrames, barFrames);
        startTimer (pollTimerId, intervalMs);
    }

    void BrickwallLimiterGRMeter::timerCallback (int timerID)
    {
        if (timerID != pollTimerId)
            return;

        const auto value = pollReading (grSource);

        // A new target restarts the whole ramp from the level reached so far, so a reading that
        // changes on each tick is followed with a lag.
        if (value != lastValue)
            grLevel.setTargetValue (value);

        advanceTick (grLevel);
        lastValue = value;

        const auto frame = currentFrame();
        const auto text = valueText();

        // Both are compared because the text can change alone: from 13 to 14 dB the bar stays on
        // its saturated frame while the text goes from 13.0 to 14.0.
        if (frame != shownFrame || text != shownText)
        {
            shownFrame = frame;
            shownText = text;
            requestRepaint();
        }
    }

    int BrickwallLimiterGRMeter::currentFrame() const
    {
        // the bar saturates at 12 dB, the printed number does not
        return frameIndexFor (frameLaws::limiterBar, grLevel.getCurrentValue());
    }

    juce::String BrickwallLimiterGRMeter::valueText() const
    {
        return juce::String (grLevel.getCurrentValue(), 1);
    }

    void BrickwallLimiterGRMeter::resized()
    {
        barBounds = getLocalBounds().toFloat();
        textBounds = barBounds;
    }

    void BrickwallLimiterGRMeter::paint (juce::Graphics& g)
    {
        drawFilmstripFrame (g, barFrames, currentFrame(), barBounds);

        // the height change alters the width scale, so the scale is set after it
        valueFont.setHeightWithoutChangingWidth (juce::jlimit (0.1f, 10000.0f, 0.86f * textBounds.getHeight()));
        valueFont.setHorizontalScale (0.65f);
        g.setFont (valueFont);
        g.setColour (juce::Colour (0xff32cd32));
        g.drawText (valueText(), textBounds, juce::Justification::centred, true);
    }

    void BrickwallLimiterGRMeter::requestRepaint()
    {
        repaint();
    }
}
