#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Converting blocks between single and double precision. The forms that write into a
// destination reuse its storage when it is large enough, so the audio thread can call them.

juce::AudioBuffer<double> copyToDoubleBuffer (const juce::AudioBuffer<float>& source);
juce::AudioBuffer<float> copyToFloatBuffer (const juce::AudioBuffer<double>& source);

void copyToDoubleBuffer (const juce::AudioBuffer<float>& source, juce::AudioBuffer<double>& destination) noexcept;
void copyToFloatBuffer (const juce::AudioBuffer<double>& source, juce::AudioBuffer<float>& destination) noexcept;

// The same conversions through the vector unit, for the block entry. The way back converts only
// the first numChannels: a channel the chain left alone would come back exactly as it went in,
// since every float survives the trip through double unchanged.
void convertToDouble (const juce::AudioBuffer<float>& source, juce::AudioBuffer<double>& destination) noexcept;
void convertToFloat (const juce::AudioBuffer<double>& source, juce::AudioBuffer<float>& destination, int numChannels) noexcept;
