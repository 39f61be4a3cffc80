#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <limits>

// Makes samples of a stretch of every channel NaN, +Inf and -Inf in turn, at random places,
// the way a glitch upstream hands them over
template <typename Sample>
void addNonFiniteBlock (juce::AudioBuffer<Sample>& buffer, int start, int length, juce::Random& random)
{
    const Sample values[] { std::numeric_limits<Sample>::quiet_NaN(), std::numeric_limits<Sample>::infinity(),
                            -std::numeric_limits<Sample>::infinity() };
    int next = random.nextInt (3);

    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
        for (int i = start; i < juce::jmin (buffer.getNumSamples(), start + length); ++i)
            if (i == start || random.nextInt (6) == 0)
                buffer.setSample (ch, i, values[next++ % 3]);
}
