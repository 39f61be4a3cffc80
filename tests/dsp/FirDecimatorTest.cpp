/*
 * Checks a decimate-by-two filter in four ways: its layout after design, its output against a
 * plain convolution over its own coefficients, its tone response, and what it writes without a
 * design. designedAt places the cutoff at 0.43 of the output rate. The count passed to process is
 * in outputs, so the input holds twice as many samples. The tests read the filter's fields
 * directly and so depend on the coefficient order and the padded length.
 */
#include "engine/dsp/FirDecimator.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

namespace
{
    FirDecimator designedAt (double rate)
    {
        FirDecimator decimator;
        decimator.design (rate, 0.43 * rate, 2, 80);
        return decimator;
    }

    std::vector<double> randomSignal (int length, int seed)
    {
        juce::Random random (seed);
        std::vector<double> signal ((size_t) length);

        for (auto& s : signal)
            s = random.nextDouble() * 2.0 - 1.0;

        return signal;
    }

    // Level in dB of a tone at the given fraction of the base rate, fed at the doubled rate
    double toneGainDecibels (double fractionOfBaseRate)
    {
        auto decimator = designedAt (48000.0);
        const int outputs = 48000;
        // The fraction refers to the base rate but the tone is sampled at twice that, hence the
        // half: 0.25 is 12000 Hz at 96000, or pi/4 per input sample.
        const auto w = juce::MathConstants<double>::twoPi * fractionOfBaseRate / 2.0;

        std::vector<double> input (2 * (size_t) outputs), output ((size_t) outputs);

        for (size_t i = 0; i < input.size(); ++i)
            input[i] = std::sin (w * (double) i);

        decimator.process (input.data(), output.data(), outputs);

        double sumOfSquares = 0.0;

        // The 82 taps have filled after 41 outputs, so starting at 1000 keeps the onset out of the
        // level.
        for (int k = 1000; k < outputs; ++k)
            sumOfSquares += output[(size_t) k] * output[(size_t) k];

        const auto rms = std::sqrt (sumOfSquares / (outputs - 1000));
        return juce::Decibels::gainToDecibels (rms * std::sqrt (2.0), -300.0);
    }
}

TEST (FirDecimator, hasEightyOneTapsPaddedToAnEvenLength)
{
    const auto decimator = designedAt (44100.0);
    EXPECT_EQ (decimator.length, 82);
    EXPECT_EQ (decimator.factor, 2);
    EXPECT_EQ (decimator.oversampledRate, 88200.0);
    EXPECT_EQ (decimator.writeIndex, 0);
}

// Every output is the dot product of the whole filter with the newest 82 inputs, whatever the
// block sizes the stream arrives in.
TEST (FirDecimator, matchesADirectConvolutionAcrossBlockSizes)
{
    const auto input = randomSignal (2 * 1200, 7);

    for (int blockSize : { 1, 37, 512 })
    {
        SCOPED_TRACE (blockSize);
        auto decimator = designedAt (44100.0);
        const auto& c = decimator.coefficients;
        const auto length = decimator.length;

        std::vector<double> output (1200);

        for (int start = 0; start < 1200; start += blockSize)
        {
            const auto count = juce::jmin (blockSize, 1200 - start);
            decimator.process (input.data() + 2 * start, output.data() + start, count);
        }

        for (int k = 0; k < 1200; ++k)
        {
            const auto newest = 2 * k + 1;
            double expected = 0.0;

            for (int t = 0; t < length; ++t)
            {
                // Coefficients run from oldest to newest input. For output 0 the newest index is
                // 1, so t = 81 reads input 1, t = 80 reads input 0, and the rest fall before the
                // stream and count as zero.
                const auto index = newest - (length - 1 - t);

                if (index >= 0)
                    expected += c[(size_t) t] * input[(size_t) index];
            }

            ASSERT_NEAR (output[(size_t) k], expected, 1.0e-12) << "output " << k;
        }
    }
}

TEST (FirDecimator, passesThePassbandAndRejectsWhatWouldAlias)
{
    EXPECT_NEAR (toneGainDecibels (0.05), 0.0, 0.001);
    EXPECT_NEAR (toneGainDecibels (0.25), 0.0, 0.001);
    EXPECT_NEAR (toneGainDecibels (0.35), 0.0, 0.02);
    // 0.465 lies in the filter's slope, so the bound is loose; 0.6 would fold down to 0.4 and has
    // to be almost gone.
    EXPECT_LT (toneGainDecibels (0.465), -4.0);
    EXPECT_LT (toneGainDecibels (0.6), -70.0);
    EXPECT_LT (toneGainDecibels (0.9), -70.0);
}

TEST (FirDecimator, aDecimatorNeverDesignedWritesSilence)
{
    FirDecimator decimator;
    const auto input = randomSignal (64, 3);
    // Starts at 1.0 so that a process call which left the output untouched would fail.
    std::vector<double> output (32, 1.0);
    decimator.process (input.data(), output.data(), 32);

    for (auto s : output)
        EXPECT_EQ (s, 0.0);
}
