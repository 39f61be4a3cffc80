/*
 * Times the compressor's per-sample path, its automatic time update and the two-stage limiter on
 * noise blocks of 512 doubles. Each benchmark function builds and prepares its unit before the
 * timed loop, feeds it blocks from randomBlock() and adds the per-frame counter after the loop.
 * The registrations at the end pick thresholds, ratios, knees and levels, so that one function
 * measures several branches.
 */
#include "engine/dsp/CompressorCore.h"
#include "engine/dsp/TwoStageLimiter.h"

#include <benchmark/benchmark.h>

namespace
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;

    // The seed is fixed, so two calls with the same scale return identical samples, all within
    // [-scale, scale).
    juce::AudioBuffer<double> randomBlock (float scale)
    {
        juce::Random random (27);
        juce::AudioBuffer<double> block (2, blockSize);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, scale * (2.0f * random.nextFloat() - 1.0f));

        return block;
    }

    // Reports the time per stereo frame next to the time per block
    void countFrames (benchmark::State& state)
    {
        // An inverted, iteration-invariant rate is time / (iterations * 512). A block that takes
        // 51.2 us shows as 100 ns per frame.
        state.counters["per_frame"] = benchmark::Counter ((double) blockSize,
                                                          benchmark::Counter::kIsIterationInvariantRate
                                                              | benchmark::Counter::kInvert);
    }

    struct Setting { int direction, kneeType; double threshold, ratio, knee; float level; };

    // The main compressor's per-sample path as the audio chain drives it: channel by channel,
    // keyed by a separate detector block
    void processSample (benchmark::State& state, Setting setting)
    {
        juce::ScopedNoDenormals noDenormals;
        CompressorCore core;
        core.prepare ({ sampleRate, blockSize, 2 });
        core.direction = setting.direction;
        core.kneeType = setting.kneeType;
        core.threshold = setting.threshold;
        core.ratio = setting.ratio;
        core.knee = setting.knee;
        core.attack = 5.0;
        core.release = 50.0;
        // The settings are plain fields written after prepare(), so update() has to follow the
        // last of them and precede the first sample.
        core.update();

        const auto detector = randomBlock (setting.level);
        const auto signal = randomBlock (setting.level);
        juce::AudioBuffer<double> output (2, blockSize);
        int flag = 0;

        for (auto _ : state)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                const auto* key = detector.getReadPointer (ch);
                const auto* in = signal.getReadPointer (ch);
                auto* out = output.getWritePointer (ch);

                for (int i = 0; i < blockSize; ++i)
                    out[i] = core.processSample (ch, key[i], in[i], flag);
            }

            // Nothing else reads the output or the flag, so without these the optimiser could drop
            // the work being measured.
            benchmark::DoNotOptimize (output.getReadPointer (0));
            benchmark::DoNotOptimize (flag);
            benchmark::ClobberMemory();
        }

        countFrames (state);
    }

    void automaticTimes (benchmark::State& state)
    {
        CompressorCore core;
        core.prepare ({ sampleRate, blockSize, 2 });
        core.detector.autoAttack = core.detector.autoRelease = true;
        const auto block = randomBlock (0.5f);

        for (auto _ : state)
        {
            // Only channel 0 goes in, so per_frame is here the cost of one mono sample.
            core.detector.updateAutoTimes (block.getReadPointer (0), blockSize);
            benchmark::DoNotOptimize (core.detector.attackCoefficient);
        }

        countFrames (state);
    }

    void limiter (benchmark::State& state, double threshold)
    {
        juce::ScopedNoDenormals noDenormals;
        TwoStageLimiter unit;
        unit.threshold = threshold;
        unit.prepare ({ sampleRate, blockSize, 2 });

        const auto input = randomBlock (1.5f);
        juce::AudioBuffer<double> buffer (2, blockSize);

        for (auto _ : state)
        {
            // The limiter overwrites its buffer. Without a fresh copy every pass after the first
            // would get an already limited block. The copy is part of the measured time.
            buffer.makeCopyOf (input, true);
            juce::dsp::AudioBlock<double> block (buffer);
            unit.process (juce::dsp::ProcessContextReplacing<double> (block));
            benchmark::DoNotOptimize (buffer.getReadPointer (0));
            benchmark::ClobberMemory();
        }

        countFrames (state);
    }
}

// -20 dB is a magnitude of 0.1, so about nine in ten samples of noise in [-1, 1) lie above it.
BENCHMARK_CAPTURE (processSample, hardKneeMostlyAbove, Setting { 0, 1, -20.0, 4.0, 0.0, 1.0f });
// Noise of level 0.5 peaks near -6 dB and stays under the threshold of 0.
BENCHMARK_CAPTURE (processSample, hardKneeBelow, Setting { 0, 1, 0.0, 4.0, 0.0, 0.5f });
BENCHMARK_CAPTURE (processSample, quadraticKnee, Setting { 0, 1, -10.0, 4.0, 12.0, 1.0f });
// Differs from quadraticKnee in kneeType alone, so the gap between the two is the price of the
// knee's shape.
BENCHMARK_CAPTURE (processSample, powerLawKnee, Setting { 0, 0, -10.0, 4.0, 12.0, 1.0f });
BENCHMARK_CAPTURE (processSample, expander, Setting { 1, 1, -6.0, 2.0, 6.0, 1.0f });
BENCHMARK (automaticTimes);
BENCHMARK_CAPTURE (limiter, thresholdZero, 0.0);
BENCHMARK_CAPTURE (limiter, thresholdMinus12, -12.0);
