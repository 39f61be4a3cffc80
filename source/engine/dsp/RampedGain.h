#pragma once

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_dsp/juce_dsp.h>
#include <atomic>

// A gain that glides linearly across one block to the target set from any thread
class RampedGain
{
public:
    void prepare (const juce::dsp::ProcessSpec&) noexcept {}
    void setGain (float linearGain) noexcept;
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    float scale = 1.0f;
    std::atomic<double> targetGain { 1.0 };
    std::atomic<double> previousGain { 1.0 };
};
