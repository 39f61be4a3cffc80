/*
 * Checks the latency the processor reports for each oversampling mode and sample rate, and when
 * the host hears of it. Settings go in through the harness and the result is read back from the
 * processor, or counted by a listener attached to it. The last test prepares one processor again
 * at higher rates and expects the oversampling choice to follow, with no parameter set anew.
 */
#include "common/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
    // Counts what the host is told
    struct LatencyWatcher : juce::AudioProcessorListener
    {
        int latencyReports = 0;

        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails& details) override
        {
            // Other change notices arrive here too, so only those flagged as latency changes
            // count.
            latencyReports += details.latencyChanged ? 1 : 0;
        }
    };
}

TEST (Latency, reportedLatencyOverModesAndSampleRates)
{
    // Oversampling off, "Vint.", "Intel.", "HD"; the framework's filters at integer latency
    const struct { double rate; int off, vintage, intel, hd; } cases[] = {
        { 44100.0, 0, 40, 98, 130 },
        { 48000.0, 0, 40, 98, 130 },
        { 88200.0, 0, 40, 98, 122 },
        { 96000.0, 0, 40, 98, 122 },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h (c.rate, 512);
        EXPECT_EQ (h.processor.getLatencySamples(), c.off) << c.rate;

        h.set (ParamID::osbtn, 1.0f);
        const std::pair<float, int> modes[] = { { 0.0f, c.vintage }, { 1.0f, c.intel }, { 2.0f, c.hd } };

        for (auto [type, expected] : modes)
        {
            h.set (ParamID::oversampletype, type);
            EXPECT_EQ (h.processor.getLatencySamples(), expected) << c.rate << " mode " << type;
        }

        // The type is still 2 from the loop, so the switch alone must bring the latency back to 0.
        h.set (ParamID::osbtn, 0.0f);
        EXPECT_EQ (h.processor.getLatencySamples(), 0) << c.rate;
    }
}

TEST (Latency, theHostIsToldOnlyWhenTheLatencyChanges)
{
    ProcessorHarness h;
    LatencyWatcher watcher;
    // Added after the harness is built, so any report made during construction stays out of the
    // count.
    h.processor.addListener (&watcher);

    h.set (ParamID::osbtn, 1.0f);
    EXPECT_EQ (watcher.latencyReports, 1);

    // None of these settings may cause a report, and neither may leaving bypass: the count stays
    // at 1.
    for (auto* id : { &ParamID::bypss, &ParamID::inclass, &ParamID::clipposbtn })
        h.set (*id, 1.0f);

    h.set (ParamID::bypss, 0.0f);
    EXPECT_EQ (watcher.latencyReports, 1);

    h.set (ParamID::oversampletype, 2.0f);
    EXPECT_EQ (watcher.latencyReports, 2);

    // The watcher is declared after the harness and so destroyed before it. Without this call the
    // processor would keep a dangling pointer.
    h.processor.removeListener (&watcher);
}

TEST (Latency, aNewSampleRateChoosesTheHdStagesAgain)
{
    ProcessorHarness h (48000.0, 512);
    h.set (ParamID::osbtn, 1.0f);
    h.set (ParamID::oversampletype, 2.0f);
    h.processor.applyPendingSettings();
    EXPECT_EQ (h.processor.oversamplingIndex, 3);

    // The index drops by one with each doubling of the rate: 3 at 48 kHz, 2 at 96 kHz, 1 at 192
    // kHz.
    h.rate = 96000.0;
    h.prepare();
    EXPECT_EQ (h.processor.oversamplingIndex, 2);
    EXPECT_EQ (h.processor.getLatencySamples(), 122);

    h.rate = 192000.0;
    h.prepare();
    EXPECT_EQ (h.processor.oversamplingIndex, 1);
}
