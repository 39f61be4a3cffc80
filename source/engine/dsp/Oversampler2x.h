#pragma once

#include "FirDecimator.h"

#include <juce_audio_basics/juce_audio_basics.h>

// The "Vint." oversampling: sample repetition up, FIR decimation down. Blocks must not exceed
// the block size and channel count given to prepare; nothing here allocates after prepare.
class Oversampler2x
{
public:
    Oversampler2x();

    void setFactor (float newFactor) noexcept;
    void prepare (double sampleRate, int maximumBlockSize, int numChannels);

    // The interpolators and decimators back to silence, as prepare leaves them
    void reset() noexcept;

    // out receives channels x 2n samples for an input of n samples
    void upsample (const juce::AudioBuffer<double>& in, juce::AudioBuffer<double>& out) noexcept;

    // out keeps its length; in holds twice as many samples
    void downsample (juce::AudioBuffer<double>& out, const juce::AudioBuffer<double>& in) noexcept;

    float factor = 2.0f;
    float inverseFactor = 0.5f;
    float passbandEdge = 0.43f;
    int decimatorOrder = 80;
    juce::OwnedArray<juce::Interpolators::ZeroOrderHold> interpolators;
    juce::AudioBuffer<float> oversampledBuffer;
    FirDecimator decimatorLeft;
    FirDecimator decimatorRight;

private:
    // The single-precision copy of the base-rate block that the interpolators read
    juce::AudioBuffer<float> baseRateCopy;
};
