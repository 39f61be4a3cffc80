#pragma once

#include <juce_core/juce_core.h>

#include <vector>

// Windowed-sinc (Blackman) FIR low-pass that computes only every factor-th output
class FirDecimator
{
public:
    // The length is padded with leading zeros to a multiple of the factor
    void design (double rate, double passbandEdgeHz, int newFactor, int order);

    // Reads factor x numOutputSamples input samples; a decimator never designed writes silence
    void process (const double* input, double* output, int numOutputSamples) noexcept;

    // The history back to silence
    void reset() noexcept;

    double sampleRate = 44100.0;
    double oversampledRate = 88200.0;
    int factor = 2;
    std::vector<double> coefficients;
    int length = 0;
    std::vector<double> history;
    int writeIndex = 0;
};
