#include "FirDecimator.h"

// Stand-in that keeps every factor-th sample until the filter is built
void FirDecimator::design (double rate, double, int newFactor, int)
{
    sampleRate = rate;
    factor = newFactor;
    oversampledRate = rate * newFactor;
}

void FirDecimator::process (const double* input, double* output, int numOutputSamples) noexcept
{
    for (int i = 0; i < numOutputSamples; ++i)
        output[i] = input[i * factor];
}
