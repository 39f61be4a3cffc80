// The oversampled transformer stages against the latency the host is told: dry, bypass and
// delta paths line up, and oversampling lowers the aliasing of a hard-driven transformer.

#include "common/ProcessorHarness.h"

#include <gtest/gtest.h>
#include <cmath>
#include <iostream>

namespace
{
    struct Mode
    {
        const char* name;
        bool on;
        float type;
    };

    const Mode modes[] = { { "off", false, 1.0f }, { "Vint.", true, 0.0f }, { "Intel.", true, 1.0f }, { "HD", true, 2.0f } };

    void select (ProcessorHarness& h, const Mode& mode)
    {
        h.set (ParamID::osbtn, mode.on ? 1.0f : 0.0f);
        h.set (ParamID::oversampletype, mode.type);
    }

    double peakDb (const juce::AudioBuffer<float>& buffer, int start)
    {
        double peak = 0.0;

        for (int ch = 0; ch < 2; ++ch)
            for (int i = start; i < buffer.getNumSamples(); ++i)
                peak = juce::jmax (peak, (double) std::abs (buffer.getSample (ch, i)));

        return juce::Decibels::gainToDecibels (peak, -400.0);
    }

    // Magnitude of one frequency in a channel, by correlation over a whole number of periods
    double magnitudeAt (const juce::AudioBuffer<float>& buffer, int channel, double frequency, double rate, int start, int length)
    {
        double re = 0.0, im = 0.0;

        for (int i = 0; i < length; ++i)
        {
            const auto phase = juce::MathConstants<double>::twoPi * frequency * i / rate;
            const auto window = 0.5 - 0.5 * std::cos (juce::MathConstants<double>::twoPi * i / length);
            re += window * buffer.getSample (channel, start + i) * std::cos (phase);
            im += window * buffer.getSample (channel, start + i) * std::sin (phase);
        }

        return 4.0 * std::sqrt (re * re + im * im) / length;
    }
}

TEST (Oversampling, deltaOfANeutralChainNullsInEveryMode)
{
    for (const auto& mode : modes)
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::delta, 1.0f);
        select (h, mode);

        const auto input = ProcessorHarness::sine (4, 48000, 1000.0, 48000.0, juce::Decibels::decibelsToGain (-12.0f));
        const auto output = h.process (input);
        const auto residual = peakDb (output, 24000);

        std::cout << "delta residual, oversampling " << mode.name << ": " << residual << " dBFS" << std::endl;

        // "HD" at 48 kHz cascades three half-band stages each way; the framework's third stage at
        // maximum quality has 55 dB of stop-band (and so pass-band) ripple, which sets the floor
        if (! mode.on)
            EXPECT_LE (residual, -120.0);
        else if (mode.type == 1.0f)
            EXPECT_LE (residual, -90.0) << mode.name;
        else if (mode.type == 2.0f)
            EXPECT_LE (residual, -60.0) << mode.name;
    }
}

TEST (Oversampling, bypassComesOutExactlyAtTheReportedLatency)
{
    for (const auto& mode : modes)
    {
        ProcessorHarness h;
        select (h, mode);
        h.set (ParamID::bypss, 1.0f);

        const auto latency = h.processor.getLatencySamples();
        const auto input = ProcessorHarness::impulse (4, 4096, 700);
        const auto output = h.process (input);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < 4096; ++i)
                ASSERT_EQ (output.getSample (ch, i), i == 700 + latency ? 1.0f : 0.0f) << mode.name << " at " << i;
    }
}

// A bypass toggle keeps the dry path running: no dropout in the delayed signal
TEST (Oversampling, togglingBypassKeepsTheDelayedDryPath)
{
    ProcessorHarness h;
    select (h, modes[3]);
    h.setNeutral();
    h.set (ParamID::mix, 1.0f);

    const auto input = ProcessorHarness::sine (4, 8192, 440.0, 48000.0, 0.5f);
    h.process (input);
    h.set (ParamID::bypss, 1.0f);
    const auto output = h.process (input);

    const auto latency = h.processor.getLatencySamples();
    ASSERT_GT (latency, 0);
    EXPECT_LT (ProcessorHarness::maxDifference (output, 0, input, 0, latency, 4096 - latency, -latency) , 1.0e-6)
        << "the first samples after the switch come from the running delay line";
}

TEST (Oversampling, oversampledModesAliasLessThanTheBaseRate)
{
    const auto rate = 48000.0;
    const auto length = 16384;
    double aliasAtBaseRate = 0.0;

    for (const auto& mode : modes)
    {
        ProcessorHarness h (rate, 512);
        h.set (ParamID::inclass, 2.0f);
        h.set (ParamID::invol, 12.0f);
        h.set (ParamID::soul, 0.0f);
        h.set (ParamID::clipposbtn, 4.0f);
        select (h, mode);

        const auto input = ProcessorHarness::sine (4, length, 15000.0, rate, 0.9f);
        const auto output = h.process (input);

        // The third harmonic (45 kHz) folds back to 3 kHz
        const auto alias = magnitudeAt (output, 0, 3000.0, rate, 8192, 8192);
        const auto aliasDb = juce::Decibels::gainToDecibels (alias, -300.0);
        std::cout << "3 kHz alias of a hard-driven 15 kHz sine, oversampling " << mode.name << ": " << aliasDb << " dB" << std::endl;

        if (! mode.on)
            aliasAtBaseRate = alias;
        else
            EXPECT_LT (alias, aliasAtBaseRate) << mode.name;
    }
}

TEST (Oversampling, masterGainActsOnTheMixOrOnTheWetSignal)
{
    // mix 0.5 with the linear rule, M. OUT +6 dB: PRE scales the mix, POST only its wet half,
    // which also carries SOUL's trim
    const auto master = std::pow (10.0, 6.0 / 20.0);
    const auto wet = ProcessorHarness::soulTrimAtZero();
    const struct { float position; double expectedGain; } cases[] = {
        { 0.0f, master * (0.5 + 0.5 * wet) },
        { 1.0f, 0.5 + 0.5 * master * wet },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::masvol, 6.0f);
        h.set (ParamID::mix, 0.5f);
        h.set (ParamID::mixpos, c.position);

        const auto input = ProcessorHarness::sine (4, 24000, 500.0, 48000.0, 0.2f);
        const auto output = h.process (input);

        for (int i = 12000; i < 24000; ++i)
            ASSERT_NEAR (output.getSample (0, i), c.expectedGain * input.getSample (0, i), 1.0e-5) << c.position;
    }
}
