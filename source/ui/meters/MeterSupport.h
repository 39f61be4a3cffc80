#pragma once

#include "ValueSource.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_graphics/juce_graphics.h>

#include <initializer_list>

// What the meters and lamps share: their poll timer, the display ramps and how a theme picks a strip.
namespace meters
{
    constexpr int pollTimerId = 0;

    // Display ramps take their lengths from this rate, not from the host's sample rate, so the
    // meters move alike in every session.
    constexpr int nominalRampRate = 44100;

    // Resets the ramp to rate x seconds steps (the seconds in single precision and the product
    // floored: 0.005 s gives 220 steps, 0.01 s gives 440) and puts it at rest on value.
    void resetRamp (juce::SmoothedValue<float>& ramp, int rate, float seconds, float value);

    // One tick's movement of a following display: one step, then a skip of 100 that lands on the
    // target when it reaches the end of the ramp.
    void advanceTick (juce::SmoothedValue<float>& ramp);

    // A reading of the needle, clip and limiter meters in dB: a broken one counts as 0, and
    // anything below 0.001 shows as 0.001
    float pollReading (const ValueSource& source);

    // Below 0.005 a display counts as resting and asks for no repaint
    bool isAboveRest (float value);

    // The strip at position index of the list, empty for an index outside it
    EmbeddedImage pickStrip (std::initializer_list<EmbeddedImage> strips, int index);
}
