/*
 * Times two parts of the saturation stages on the same noise: the K_614 unit, called for one
 * sample at a time with either shaper, and a trip up and down through the 2x oversampler. Both
 * write into the work block, so each iteration first refills it from the input, and that copy is
 * timed too.
 */
#include "engine/dsp/K_614.h"
#include "engine/dsp/Oversampler2x.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int blockSize = 512;

    // A fixed seed gives every benchmark here the same samples, in [-1, 1).
    juce::AudioBuffer<double> noiseBlock()
    {
        juce::Random random (42);
        juce::AudioBuffer<double> block (2, blockSize);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, random.nextDouble() * 2.0 - 1.0);

        return block;
    }

    // One unit over a stereo block, sample by sample as the stages call it; items are samples
    void runTransformer (benchmark::State& state, int shaper)
    {
        // The unit is given the context's address, so the context is declared first and outlives
        // it.
        stk::DSPContext context (48000.0);
        K_614 unit (&context);
        unit.setShaper (shaper);
        unit.prepare ({ 48000.0, (juce::uint32) blockSize, 2 });
        unit.setLowCutFrequency (3.0f);
        unit.setAmount (0.5f);

        const auto input = noiseBlock();
        juce::AudioBuffer<double> work (2, blockSize);

        for (auto _ : state)
        {
            work.makeCopyOf (input, true);

            for (int ch = 0; ch < 2; ++ch)
            {
                auto* samples = work.getWritePointer (ch);

                for (int i = 0; i < blockSize; ++i)
                    unit.callProcessHook (samples + i, ch);
            }

            benchmark::DoNotOptimize (work.getReadPointer (0));
            benchmark::ClobberMemory();
        }

        // 1024 items per iteration, one for each sample of each channel. The oversampler counts
        // 512 frames, so at equal time per block its item rate reads half as high.
        state.SetItemsProcessed (state.iterations() * 2 * blockSize);
    }

    void K614CubicPerSample (benchmark::State& state) { runTransformer (state, 0); }
    void K614SinePerSample (benchmark::State& state)  { runTransformer (state, 1); }

    // Up and down around a stereo block of 512; items are stereo frames
    void Oversampler2xRoundTripStereo (benchmark::State& state)
    {
        Oversampler2x oversampler;
        oversampler.prepare (48000.0, blockSize, 2);
        // Twice the rate needs twice the room: 1024 samples per channel for a block of 512.
        // upsample() fills it and downsample() brings it back into the work block.
        juce::AudioBuffer<double> oversampled (2, 2 * blockSize);

        const auto input = noiseBlock();
        juce::AudioBuffer<double> work (2, blockSize);

        for (auto _ : state)
        {
            work.makeCopyOf (input, true);
            oversampler.upsample (work, oversampled);
            oversampler.downsample (work, oversampled);
            benchmark::DoNotOptimize (work.getReadPointer (0));
            benchmark::ClobberMemory();
        }

        state.SetItemsProcessed (state.iterations() * blockSize);
    }
}

BENCHMARK (K614CubicPerSample);
BENCHMARK (K614SinePerSample);
BENCHMARK (Oversampler2xRoundTripStereo);
