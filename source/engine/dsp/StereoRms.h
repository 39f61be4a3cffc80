#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// The RMS level of each of a buffer's first two channels, as juce::AudioBuffer::getRMSLevel gives
// it (0 for a channel the buffer lacks). With `together`, both channels of a stereo buffer are
// summed side by side in one pass, each in its own order, so the levels come out the same.
void measureRmsLevels (const juce::AudioBuffer<double>& buffer, bool together, double (&levels)[2]) noexcept;
