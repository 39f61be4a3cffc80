/*
 * Times one peak band in two ways: filtering a stereo block of noise, and recomputing the
 * coefficients after a small change of frequency. Both start from the band that preparedPeak()
 * sets up at 48 kHz.
 */
#include "engine/dsp/FilterBand.h"

#include <benchmark/benchmark.h>

#include <random>

namespace
{
    FilterBand preparedPeak()
    {
        FilterBand band (FilterBand::peak);
        band.frequency = 1000.0f;
        band.q = 2.002f;
        band.gainFactor = 0.4f;
        band.prepare ({ 48000.0, 512, 2 });
        return band;
    }
}

static void FilterBandProcessStereo512 (benchmark::State& state)
{
    auto band = preparedPeak();
    juce::AudioBuffer<double> buffer (2, 512);
    std::mt19937 random (1);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < 512; ++i)
            buffer.setSample (channel, i, noise (random));

    for (auto _ : state)
    {
        band.process (buffer);
        benchmark::DoNotOptimize (buffer.getReadPointer (0));
    }

    // Items are stereo frames: 512 per block, not 1024 samples.
    state.SetItemsProcessed (state.iterations() * 512);
}
BENCHMARK (FilterBandProcessStereo512);

// The drift re-sets sixteen bands about every 30 ms; each costs one of these
static void FilterBandUpdateCoefficients (benchmark::State& state)
{
    auto band = preparedPeak();
    float frequency = 1000.0f;

    for (auto _ : state)
    {
        // Climbs in 1 Hz steps to 2001 and then drops back to 1000, so no two updates in a row see
        // the same frequency.
        frequency = frequency > 2000.0f ? 1000.0f : frequency + 1.0f;
        band.frequency = frequency;
        band.updateCoefficients (48000.0);
        benchmark::DoNotOptimize (band.coefficients->coefficients.getRawDataPointer());
    }
}
BENCHMARK (FilterBandUpdateCoefficients);
