// Blocks through the processor for a profiler to count, after a warm-up that lets every ramp
// settle:
//   bench-profile <defaults|compressor-alone|hd> [blocks]
//   valgrind --tool=callgrind --toggle-collect='*profiledRun*' bench-profile hd 100
// 48 kHz, 512-sample stereo noise blocks through the single-precision entry, as a host calls it.

#include "common/BenchSettings.h"

#include <juce_events/juce_events.h>

#include <iostream>

namespace
{
    constexpr int blockSize = 512;
    constexpr int warmUpBlocks = 100;

    struct Run
    {
        explicit Run (const bench::Settings& settings)
        {
            // The drift keeps to the audio's own time and draws from fixed seeds, so that two
            // counts of the same build agree
            processor.driftClock = [this] { return 1000.0 * blockSize * blocksDone / 48000.0; };
            processor.driftRandom.setSeed (1);
            processor.modRandom.setSeed (2);
            bench::setAll (processor, settings);
            processor.setRateAndBufferSizeDetails (48000.0, blockSize);
            processor.prepareToPlay (48000.0, blockSize);
        }

        double blocks (int numBlocks)
        {
            auto checksum = 0.0;

            for (int b = 0; b < numBlocks; ++b)
            {
                block.makeCopyOf (source, true);
                processor.processBlock (block, midi);
                checksum += block.getSample (0, blockSize - 1);
                ++blocksDone;
            }

            return checksum;
        }

        PluginProcessor processor;
        const juce::AudioBuffer<float> source = bench::noiseBlock<float> (4, blockSize);
        juce::AudioBuffer<float> block { 4, blockSize };
        juce::MidiBuffer midi;
        double blocksDone = 0.0;
    };

    // The counted part, under a name of its own for the profiler's toggle
    __attribute__ ((noinline)) double profiledRun (Run& run, int numBlocks)
    {
        return run.blocks (numBlocks);
    }
}

int main (int argc, char* argv[])
{
    const auto* settings = argc > 1 ? bench::findSettings (argv[1]) : nullptr;

    if (settings == nullptr)
    {
        std::cerr << "usage: bench-profile <defaults|compressor-alone|hd> [blocks]" << std::endl;
        return 2;
    }

    const auto numBlocks = argc > 2 ? juce::jmax (1, juce::String (argv[2]).getIntValue()) : 200;

    juce::ScopedJuceInitialiser_GUI juceRunning;
    Run run (*settings);
    run.blocks (warmUpBlocks);
    const auto checksum = profiledRun (run, numBlocks);

    std::cout << numBlocks << " blocks after " << warmUpBlocks << " to warm up, last-sample sum " << checksum << std::endl;
    return 0;
}
