/*
 * Low-pass filters an oversampled signal and computes one output for each group of factor inputs.
 * design() sizes the coefficients and the ring of past input alike, to a multiple of factor;
 * process() relies on that and carries the ring and its write position from call to call.
 */
#include "FirDecimator.h"

#include <cmath>

namespace
{
    // The exact Blackman window over the N intervals of the filter
    double blackman (int j, int n)
    {
        const auto phase = 2.0 * juce::MathConstants<double>::pi * j / n;
        return 0.4265907136715391 - 0.4965606190885641 * std::cos (phase) + 0.07684866723989682 * std::cos (2.0 * phase);
    }

    // Four partial sums keep the multiply-adds independent of each other
    void accumulate (const double* c, const double* h, int count, double (&sums)[4]) noexcept
    {
        int t = 0;

        for (; t + 4 <= count; t += 4)
        {
            sums[0] += c[t] * h[t];
            sums[1] += c[t + 1] * h[t + 1];
            sums[2] += c[t + 2] * h[t + 2];
            sums[3] += c[t + 3] * h[t + 3];
        }

        for (; t < count; ++t)
            sums[0] += c[t] * h[t];
    }
}

void FirDecimator::design (double rate, double passbandEdgeHz, int newFactor, int order)
{
    sampleRate = rate;
    factor = juce::jmax (1, newFactor);
    oversampledRate = factor * rate;

    // An even order gives an odd number of taps, so the sinc peaks on a whole tap.
    const auto n = juce::jmax (0, order + (order % 2));
    const auto taps = n + 1;
    // Gives 1 to factor zeros: order 32 at factor 4 means 33 taps, 3 zeros and a length of 36.
    const auto leadingZeros = factor - taps % factor;
    const auto middle = n / 2;

    // Halfway between the passband edge and half the output rate, as a fraction of the oversampled
    // rate: 20 kHz at 48 kHz and factor 4 gives 22000 / 192000.
    const auto cutoff = ((rate / 2.0 + passbandEdgeHz) / 2.0) / (factor * rate);
    const auto w = 2.0 * juce::MathConstants<double>::pi * cutoff;

    length = leadingZeros + taps;
    coefficients.assign ((size_t) length, 0.0);

    double sum = 0.0;

    for (int j = 0; j < taps; ++j)
    {
        const auto offset = j - middle;
        // The centre tap would be 0 / 0; w is the limit there.
        const auto h = offset == 0 ? w : blackman (j, n) * std::sin (offset * w) / offset;
        coefficients[(size_t) (leadingZeros + j)] = h;
        sum += h;
    }

    // Brings the gain at 0 Hz to 1, within single precision.
    const auto normalisation = (double) (float) (1.0 / sum);

    for (auto& c : coefficients)
        c *= normalisation;

    history.assign ((size_t) length, 0.0);
    writeIndex = 0;
}

void FirDecimator::reset() noexcept
{
    std::fill (history.begin(), history.end(), 0.0);
    writeIndex = 0;
}

// Coefficient 0 meets the oldest sample of the ring, the last one the newest; the ring is read
// in its two contiguous runs.
void FirDecimator::process (const double* input, double* output, int numOutputSamples) noexcept
{
    if (length == 0)
    {
        std::fill (output, output + juce::jmax (0, numOutputSamples), 0.0);
        return;
    }

    const auto* c = coefficients.data();
    auto* h = history.data();

    for (int i = 0; i < numOutputSamples; ++i)
    {
        for (int k = 0; k < factor; ++k)
            h[writeIndex + k] = *input++;

        writeIndex += factor;

        // A group can end exactly at the ring's end but never cross it, so the inner loop needs no
        // wrap.
        if (writeIndex >= length)
            writeIndex = 0;

        double sums[4] {};
        const auto firstRun = length - writeIndex;
        accumulate (c, h + writeIndex, firstRun, sums);
        accumulate (c + firstRun, h, writeIndex, sums);

        output[i] = (sums[0] + sums[1]) + (sums[2] + sums[3]);
    }
}
