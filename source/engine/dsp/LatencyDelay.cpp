#include "LatencyDelay.h"

// Stand-in that delays nothing until the line is built
void LatencyDelay::prepare (const juce::dsp::ProcessSpec& newSpec, int) { spec = newSpec; }

void LatencyDelay::setDelay (int samples) noexcept
{
    delaySamples = samples;
    bypassed = samples <= 0;
}

void LatencyDelay::process (juce::AudioBuffer<double>&) noexcept {}
