// The whole processor on 512-sample random stereo blocks at 48 kHz; "per_frame" is the cost of
// one stereo frame (both channels).

#include "common/BenchSettings.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

namespace
{
    // The settings go in before prepareToPlay(), so the processor is prepared with them in place.
    // One instance then takes block after block, as in a host.
    void runProcessor (benchmark::State& state, const bench::Settings& settings)
    {
        // Declared before the processor so that JUCE's message system is up before the processor's
        // timers and is shut down after them.
        juce::ScopedJuceInitialiser_GUI juceRunning;
        constexpr int blockSize = 512;

        PluginProcessor processor;
        bench::setAll (processor, settings);
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);

        // The buffer has four channels, but per_frame divides by the 512 frames and not by the
        // channel count.
        const auto source = bench::noiseBlock<double> (4, blockSize);
        juce::AudioBuffer<double> block (4, blockSize);
        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            // processBlock() works in place, so each pass needs the noise again; the copy counts
            // towards the time.
            block.makeCopyOf (source, true);
            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        // Seconds per stereo frame, printed with an SI prefix ("150n" is 150 ns)
        state.counters["per_frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                         | benchmark::Counter::kInvert);
    }

    // The flag drives only the oversampling switch; the type is set either way.
    // TransformersNoOversampling and TransformersIntel both use type 1, so their difference is the
    // cost of oversampling.
    void runTransformers (benchmark::State& state, float type, bool on = true)
    {
        runProcessor (state, bench::transformersWithOversampling (type, on));
    }
}

// An empty list changes no parameter, so the processor runs as constructed.
static void Defaults (benchmark::State& state)                   { runProcessor (state, {}); }
static void CompressorAlone (benchmark::State& state)            { runProcessor (state, bench::compressorAlone()); }
static void Bypass (benchmark::State& state)                     { runProcessor (state, { { &ParamID::bypss, 1.0f } }); }
static void TransformersNoOversampling (benchmark::State& state) { runTransformers (state, 1.0f, false); }
static void TransformersVintage (benchmark::State& state)        { runTransformers (state, 0.0f); }
static void TransformersIntel (benchmark::State& state)          { runTransformers (state, 1.0f); }
static void TransformersHD (benchmark::State& state)             { runTransformers (state, 2.0f); }
static void EverythingOnHD (benchmark::State& state)             { runProcessor (state, bench::everythingOnHD()); }

BENCHMARK (Defaults);
BENCHMARK (CompressorAlone);
BENCHMARK (Bypass);
BENCHMARK (TransformersNoOversampling);
BENCHMARK (TransformersVintage);
BENCHMARK (TransformersIntel);
BENCHMARK (TransformersHD);
BENCHMARK (EverythingOnHD);
