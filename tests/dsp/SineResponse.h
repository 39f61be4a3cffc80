#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <array>
#include <cmath>

// Gain of a linear process at one frequency, measured on processed sines: the left channel gets
// a full-scale sine, the right one at half scale, fed in blocks; after the process has settled,
// each channel's output level over whole periods is divided by its input level.
template <typename Process>
std::array<double, 2> measureSineGain (Process&& process, double sampleRate, double frequency, int blockSize = 512)
{
    const auto period = sampleRate / frequency;
    const auto settle = (int) std::ceil (juce::jmax (0.5 * sampleRate, 20.0 * period));
    const auto periods = std::ceil (juce::jmax (0.5 * sampleRate, 20.0 * period) / period);
    const auto measured = (int) std::lround (periods * period);
    const auto total = settle + measured;

    juce::AudioBuffer<double> block (2, blockSize);
    double inputSquares[2] {}, outputSquares[2] {};
    const double amplitude[2] { 1.0, 0.5 };

    for (int start = 0; start < total; start += blockSize)
    {
        const auto n = juce::jmin (blockSize, total - start);
        block.setSize (2, n, false, false, true);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                block.setSample (channel, i, amplitude[channel]
                                                 * std::sin (juce::MathConstants<double>::twoPi * frequency * (start + i) / sampleRate));

        juce::AudioBuffer<double> input;
        input.makeCopyOf (block);
        process (block);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < n; ++i)
                if (start + i >= settle)
                {
                    inputSquares[channel] += juce::square (input.getSample (channel, i));
                    outputSquares[channel] += juce::square (block.getSample (channel, i));
                }
    }

    return { std::sqrt (outputSquares[0] / inputSquares[0]), std::sqrt (outputSquares[1] / inputSquares[1]) };
}

// Where the analogue prototype of a bilinear design with its corner at f0 sees frequency f
inline double warpedFrequency (double f, double f0, double sampleRate)
{
    const auto pi = juce::MathConstants<double>::pi;
    return std::tan (pi * f / sampleRate) / std::tan (pi * f0 / sampleRate);
}

// The frequencies either side of f0 at which a second-order design of quality q is at half its
// centre gain in dB (a peak) or 3 dB down (a band-pass)
inline std::array<double, 2> bandEdges (double f0, double q, double sampleRate)
{
    const auto pi = juce::MathConstants<double>::pi;
    const auto centre = std::sqrt (1.0 + 1.0 / (4.0 * q * q));
    const auto half = 1.0 / (2.0 * q);
    const auto toHz = [&] (double omega) { return std::atan (omega * std::tan (pi * f0 / sampleRate)) * sampleRate / pi; };
    return { toHz (centre - half), toHz (centre + half) };
}
