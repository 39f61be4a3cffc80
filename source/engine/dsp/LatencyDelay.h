#pragma once

#include <juce_dsp/juce_dsp.h>

// Whole-sample delay line that keeps the dry and bypass paths aligned with the oversampled wet
// path. The ring is sized in prepare for the longest delay, so changing the delay allocates nothing.
class LatencyDelay
{
public:
    void prepare (const juce::dsp::ProcessSpec& newSpec, int maximumDelaySamples);

    // A delay of 0 or less bypasses the line; the ring restarts from silence only when the length changes
    void setDelay (int samples) noexcept;
    int getDelay() const noexcept { return delaySamples; }

    // What the line holds back to silence; the delay stays
    void clear() noexcept;

    void process (juce::AudioBuffer<double>& buffer) noexcept;

    juce::dsp::ProcessSpec spec { -1.0, 0, 0 };
    juce::AudioBuffer<double> ring;
    int length = 0;
    int delaySamples = 0;
    int writeIndex = 0;
    bool bypassed = true;

private:
    void copyIntoRing (const juce::AudioBuffer<double>& buffer, int channel, int start, int count) noexcept;
    void copyFromRing (juce::AudioBuffer<double>& buffer, int channel, int start, int count, int readIndex) const noexcept;

    int longestDelay = 0;
};
