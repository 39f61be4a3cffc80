/*
 * Gives the meters their shared ramp stepping and reading clean-up; these functions keep no state,
 * so each caller owns the ramp it passes in.
 */
#include "MeterSupport.h"

#include "ui/controls/LoadFilmstripFrames.h"

namespace meters
{
    void resetRamp (juce::SmoothedValue<float>& ramp, int rate, float seconds, float value)
    {
        // Resetting first matters: reset jumps to the ramp's old target, which the next call then
        // replaces with value.
        ramp.reset ((double) rate, (double) seconds);
        ramp.setCurrentAndTargetValue (value);
    }

    void advanceTick (juce::SmoothedValue<float>& ramp)
    {
        ramp.getNextValue();
        // With the step above, a tick covers 101 steps, so a 220-step ramp lands on its third
        // tick.
        ramp.skip (100);
    }

    float pollReading (const ValueSource& source)
    {
        const auto decibels = pollValueSource (source, 0.0f);
        return (double) decibels < 0.001 ? 0.001f : decibels;
    }

    bool isAboveRest (float value)
    {
        return (double) value >= 0.005;
    }

    EmbeddedImage pickStrip (std::initializer_list<EmbeddedImage> strips, int index)
    {
        return juce::isPositiveAndBelow (index, (int) strips.size()) ? strips.begin()[index] : EmbeddedImage();
    }
}
