#pragma once

#include "CompressorCore.h"

// A fixed 4:1 stage above -1 dBFS followed by a 1000:1 stage at an adjustable threshold and release.
class TwoStageLimiter
{
public:
    TwoStageLimiter();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void update();
    void process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept;

    // The same for a stereo block, both stages together (CompressorCore::processStereoInSeries)
    void processStereo (juce::AudioBuffer<double>& buffer) noexcept;
    void resetEnvelopes() noexcept;

    // Sum of both stages' gain-reduction meters, positive dB
    float getGainReduction() const noexcept;

    CompressorCore firstStage;
    CompressorCore secondStage;
    double sampleRate = 44100.0;
    double threshold = 0.0;   // dB, second stage
    double release = 10.0;    // ms, second stage
};
