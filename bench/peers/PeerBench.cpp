// Our processor beside two open compressors, hosted as LV2 plug-ins through the framework's
// LV2 host, on the same noise blocks (48 kHz, 512 samples, stereo) in the same run. Each
// benchmark iteration is one pair: a run of ours and a run of the peer, in turns first, so
// that a machine growing busier or quieter weighs on both alike. The counters are medians
// over the pairs, in seconds per stereo frame, and the median of the pairs' ratios.

#include "common/BenchSettings.h"

#include <benchmark/benchmark.h>
#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_events/juce_events.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <memory>
#include <vector>

namespace
{
    constexpr double sampleRate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int blocksPerRun = 100;
    constexpr int warmUpBlocks = 100;
    constexpr int numPairs = 25;
    constexpr int numSourceBlocks = 16;

    struct PeerSetting
    {
        const char* parameterID;   // "sym:" and the port symbol
        float value;               // in the port's own units
    };

    // One plug-in under test, with the block it processes in place
    class Contender
    {
    public:
        explicit Contender (std::unique_ptr<juce::AudioProcessor> p) : processor (std::move (p))
        {
            processor->enableAllBuses();
            processor->setRateAndBufferSizeDetails (sampleRate, blockSize);
            processor->prepareToPlay (sampleRate, blockSize);

            const auto channels = juce::jmax (processor->getTotalNumInputChannels(), processor->getTotalNumOutputChannels());
            source = bench::noiseBlock<float> (channels, blockSize * numSourceBlocks);
            block.setSize (channels, blockSize);
            run (warmUpBlocks);
        }

        ~Contender() { processor->releaseResources(); }

        // Seconds for a run of blocks, the copies of the noise into the block included
        double run (int numBlocks)
        {
            const auto start = std::chrono::steady_clock::now();

            for (int b = 0; b < numBlocks; ++b)
            {
                const auto offset = (b % numSourceBlocks) * blockSize;

                for (int ch = 0; ch < block.getNumChannels(); ++ch)
                    block.copyFrom (ch, 0, source, ch, offset, blockSize);

                processor->processBlock (block, midi);
                benchmark::DoNotOptimize (block.getReadPointer (0));
            }

            return std::chrono::duration<double> (std::chrono::steady_clock::now() - start).count();
        }

    private:
        std::unique_ptr<juce::AudioProcessor> processor;
        juce::AudioBuffer<float> source, block;
        juce::MidiBuffer midi;
    };

    std::unique_ptr<juce::AudioProcessor> makeOurs (const bench::Settings& settings)
    {
        auto processor = std::make_unique<PluginProcessor>();
        bench::setAll (*processor, settings);
        return processor;
    }

    // Null, with the reason in error, when the peer is not installed or does not load
    std::unique_ptr<juce::AudioProcessor> loadPeer (const juce::String& uri, const std::vector<PeerSetting>& settings,
                                                    juce::String& error)
    {
        static juce::LV2PluginFormat format;
        juce::OwnedArray<juce::PluginDescription> found;
        format.findAllTypesForFile (found, uri);

        if (found.isEmpty())
        {
            error = "not installed";
            return nullptr;
        }

        auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);

        if (instance == nullptr)
            return nullptr;

        for (const auto& setting : settings)
        {
            const auto& parameters = instance->getParameters();
            const auto match = std::find_if (parameters.begin(), parameters.end(), [&] (auto* parameter)
            {
                auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
                return hosted != nullptr && hosted->getParameterID() == setting.parameterID;
            });

            if (match == parameters.end())
            {
                error = juce::String ("has no parameter ") + setting.parameterID;
                return nullptr;
            }

            (*match)->setValueNotifyingHost ((*match)->getValueForText (juce::String (setting.value)));
        }

        return instance;
    }

    double median (std::vector<double> values)
    {
        std::sort (values.begin(), values.end());
        const auto middle = values.size() / 2;
        return values.size() % 2 == 1 ? values[middle] : 0.5 * (values[middle - 1] + values[middle]);
    }

    void setPerFrameCounter (benchmark::State& state, const char* name, const std::vector<double>& runSeconds)
    {
        state.counters[name] = median (runSeconds) / (blocksPerRun * blockSize);
    }

    void compare (benchmark::State& state, const bench::Settings& ours, const juce::String& peerName,
                  const juce::String& peerUri, const std::vector<PeerSetting>& peerSettings)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        juce::String error;
        auto peerProcessor = loadPeer (peerUri, peerSettings, error);

        if (peerProcessor == nullptr)
        {
            const auto message = "skipped: " + peerName + " (" + peerUri + ") " + error;
            std::cerr << message << std::endl;
            state.SkipWithError (message.toRawUTF8());
            return;
        }

        Contender peer (std::move (peerProcessor));
        Contender our (makeOurs (ours));
        std::vector<double> ourRuns, peerRuns, ratios;

        for (auto _ : state)
        {
            const auto ourFirst = ourRuns.size() % 2 == 0;
            const auto first = ourFirst ? our.run (blocksPerRun) : peer.run (blocksPerRun);
            const auto second = ourFirst ? peer.run (blocksPerRun) : our.run (blocksPerRun);
            ourRuns.push_back (ourFirst ? first : second);
            peerRuns.push_back (ourFirst ? second : first);
            ratios.push_back (ourRuns.back() / peerRuns.back());
            state.SetIterationTime (first + second);
        }

        setPerFrameCounter (state, "ours", ourRuns);
        setPerFrameCounter (state, "peer", peerRuns);
        state.counters["ratio"] = median (ratios);
    }

    void alone (benchmark::State& state, const bench::Settings& ours)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        Contender our (makeOurs (ours));
        std::vector<double> runs;

        for (auto _ : state)
        {
            runs.push_back (our.run (blocksPerRun));
            state.SetIterationTime (runs.back());
        }

        setPerFrameCounter (state, "ours", runs);
    }
}

// Threshold -20 dB, ratio 4, hard knee; the attack and release are our defaults (22.8 ms, 81 ms)
static void CompressorAloneVsZamCompX2 (benchmark::State& state)
{
    compare (state, bench::compressorAlone(), "ZamCompX2", "urn:zamaudio:ZamCompX2",
             { { "sym:thr", -20.0f }, { "sym:rat", 4.0f }, { "sym:kn", 0.0f }, { "sym:att", 22.8f },
               { "sym:rel", 81.0f }, { "sym:mak", 0.0f } });
}

static void DefaultsVsLspCompressorStereo (benchmark::State& state)
{
    compare (state, {}, "LSP Compressor Stereo", "http://lsp-plug.in/plugins/lv2/compressor_stereo", {});
}

static void EverythingOnHD (benchmark::State& state)
{
    alone (state, bench::everythingOnHD());
}

BENCHMARK (CompressorAloneVsZamCompX2)->Iterations (numPairs)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (DefaultsVsLspCompressorStereo)->Iterations (numPairs)->UseManualTime()->Unit (benchmark::kMillisecond);
BENCHMARK (EverythingOnHD)->Iterations (numPairs)->UseManualTime()->Unit (benchmark::kMillisecond);
