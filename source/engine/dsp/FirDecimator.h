#pragma once

#include <vector>

// Windowed-sinc (Blackman) FIR low-pass that computes only every factor-th output
class FirDecimator
{
public:
    void design (double rate, double passbandEdgeHz, int newFactor, int order);
    void process (const double* input, double* output, int numOutputSamples) noexcept;

    double sampleRate = 44100.0;
    double oversampledRate = 88200.0;
    int factor = 2;
    std::vector<double> coefficients;
    int length = 0;
    std::vector<double> history;
    int writeIndex = 0;
};
