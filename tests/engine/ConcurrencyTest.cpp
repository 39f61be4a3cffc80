// Parameters automated from another thread while blocks run, as hosts do. Under ThreadSanitizer
// this finds any setting the audio thread reads while another thread writes it.

#include "common/ProcessorHarness.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

TEST (Concurrency, automationFromAnotherThreadWhileBlocksRun)
{
    ProcessorHarness h (48000.0, 256);
    auto& parameters = h.processor.getParameters();
    std::atomic<bool> running { true };
    std::atomic<int> changes { 0 };

    std::thread automation ([&]
    {
        juce::Random random (11);

        while (running.load())
        {
            auto* parameter = parameters[random.nextInt (parameters.size())];
            parameter->setValueNotifyingHost (random.nextFloat());
            ++changes;
        }
    });

    const auto input = ProcessorHarness::noise (4, 256, 6);
    juce::AudioBuffer<float> block (4, 256);
    juce::MidiBuffer midi;

    for (int i = 0; i < 3000 || changes.load() < 2000; ++i)
    {
        block.makeCopyOf (input, true);
        h.processor.processBlock (block, midi);

        for (int ch = 0; ch < 2; ++ch)
            for (int s = 0; s < 256; ++s)
                ASSERT_TRUE (std::isfinite (block.getSample (ch, s)));
    }

    running.store (false);
    automation.join();

    // The latency of the last oversampling change reaches the host from the message thread
    h.processor.timerCallback (PluginProcessor::grMeterParameterTimer);
    int in = 0, out = 0;
    EXPECT_EQ (h.processor.getLatencySamples(), h.processor.computeLatency (in, out));
}
