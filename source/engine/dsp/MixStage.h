#pragma once

#include <juce_dsp/juce_dsp.h>

// Blends the latency-aligned dry signal with the processed signal that the caller has put into
// wetBuffer, through the framework's dry/wet mixer.
class MixStage
{
public:
    MixStage();

    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // The mixer's dry samples dropped and its volumes at their targets
    void reset() noexcept;

    // "mix" is the dry share: 0 fully wet, 1 fully dry
    void setDryProportion (float dryProportion) noexcept;

    // The framework's rule numbering (juce::dsp::DryWetMixingRule)
    void setMixingRule (int rule) noexcept;

    // buffer holds the dry samples and receives the mix
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    // The wet buffer made a copy of wet, then process (buffer); a mix that passes the wet signal
    // alone copies it straight into buffer
    void processWith (const juce::AudioBuffer<double>& wet, juce::AudioBuffer<double>& buffer) noexcept;

    juce::AudioBuffer<double> wetBuffer;
    juce::dsp::DryWetMixer<double> mixer;

private:
    void settleIfNothingMixedYet() noexcept;
    bool isSettledFullyWet() const noexcept;

    int maximumBlock = 4096;
    int preparedChannels = 0;
    bool hasMixedSincePrepare = false;

    // What the mixer was last told, and how long its volumes may still glide
    double wetProportion = 1.0;
    int mixingRule = (int) juce::dsp::DryWetMixingRule::linear;
    int glideLength = 0;
    int glideSamplesLeft = 0;
};
