// The whole processor on 512-sample random stereo blocks at 48 kHz; "per_frame" is the cost of
// one stereo frame (both channels).

#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>
#include <juce_events/juce_events.h>

#include <utility>
#include <vector>

namespace
{
    using Settings = std::vector<std::pair<const juce::String*, float>>;

    void setAll (PluginProcessor& processor, const Settings& settings)
    {
        for (const auto& [id, value] : settings)
        {
            auto* parameter = processor.getValueTreeState().getParameter (*id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
    }

    void runProcessor (benchmark::State& state, const Settings& settings)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        constexpr int blockSize = 512;

        PluginProcessor processor;
        setAll (processor, settings);
        processor.setRateAndBufferSizeDetails (48000.0, blockSize);
        processor.prepareToPlay (48000.0, blockSize);

        juce::AudioBuffer<double> source (4, blockSize), block (4, blockSize);
        juce::Random random (1);

        for (int ch = 0; ch < 4; ++ch)
            for (int i = 0; i < blockSize; ++i)
                source.setSample (ch, i, random.nextDouble() * 1.2 - 0.6);

        juce::MidiBuffer midi;

        for (auto _ : state)
        {
            block.makeCopyOf (source, true);
            processor.processBlock (block, midi);
            benchmark::DoNotOptimize (block.getReadPointer (0));
        }

        // Seconds per stereo frame, printed with an SI prefix ("150n" is 150 ns)
        state.counters["per_frame"] = benchmark::Counter (blockSize, benchmark::Counter::kIsIterationInvariantRate
                                                                         | benchmark::Counter::kInvert);
    }

    const Settings compressing { { &ParamID::trshld, -24.0f }, { &ParamID::ratio, 4.0f }, { &ParamID::knee, 6.0f } };

    Settings withCompression (Settings extra)
    {
        extra.insert (extra.begin(), compressing.begin(), compressing.end());
        return extra;
    }

    const Settings bothTransformers { { &ParamID::inclass, 1.0f }, { &ParamID::invol, 6.0f },
                                      { &ParamID::outclass, 2.0f }, { &ParamID::outvol, 6.0f } };

    Settings transformersWithOversampling (float type, bool on = true)
    {
        auto settings = bothTransformers;
        settings.push_back ({ &ParamID::osbtn, on ? 1.0f : 0.0f });
        settings.push_back ({ &ParamID::oversampletype, type });
        return settings;
    }
}

static void Defaults (benchmark::State& state)            { runProcessor (state, {}); }
static void CompressorAlone (benchmark::State& state)
{
    runProcessor (state, withCompression ({ { &ParamID::soul, 0.0f }, { &ParamID::clipposbtn, 4.0f }, { &ParamID::brickbtn, 0.0f } }));
}

static void Bypass (benchmark::State& state)              { runProcessor (state, { { &ParamID::bypss, 1.0f } }); }
static void TransformersNoOversampling (benchmark::State& state) { runProcessor (state, transformersWithOversampling (1.0f, false)); }
static void TransformersVintage (benchmark::State& state)  { runProcessor (state, transformersWithOversampling (0.0f)); }
static void TransformersIntel (benchmark::State& state)    { runProcessor (state, transformersWithOversampling (1.0f)); }
static void TransformersHD (benchmark::State& state)       { runProcessor (state, transformersWithOversampling (2.0f)); }

static void EverythingOnHD (benchmark::State& state)
{
    auto settings = withCompression (transformersWithOversampling (2.0f));
    const Settings rest {
        { &ParamID::modvin, 1.0f }, { &ParamID::o2, 0.5f }, { &ParamID::clipposbtn, 1.0f }, { &ParamID::clipper, -6.0f },
        { &ParamID::brickbtn, 1.0f }, { &ParamID::brickthreshold, -3.0f }, { &ParamID::ineq1onoff, 1.0f },
        { &ParamID::ineq2onoff, 1.0f }, { &ParamID::sceq1onoff, 1.0f }, { &ParamID::sceq2onoff, 1.0f },
        { &ParamID::inbandsw1, 2.0f }, { &ParamID::inbandsw2, 1.0f }, { &ParamID::inlpbellgain, 0.6f },
        { &ParamID::inhpbellgain, 0.6f }, { &ParamID::hpass, 100.0f }, { &ParamID::link, 1.0f }, { &ParamID::msbtn, 1.0f },
        { &ParamID::mix, 0.3f }, { &ParamID::autoat, 1.0f }, { &ParamID::autorl, 1.0f }, { &ParamID::sidechain, 1.0f },
    };
    settings.insert (settings.end(), rest.begin(), rest.end());
    runProcessor (state, settings);
}

BENCHMARK (Defaults);
BENCHMARK (CompressorAlone);
BENCHMARK (Bypass);
BENCHMARK (TransformersNoOversampling);
BENCHMARK (TransformersVintage);
BENCHMARK (TransformersIntel);
BENCHMARK (TransformersHD);
BENCHMARK (EverythingOnHD);
