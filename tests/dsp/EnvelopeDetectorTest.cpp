/*
 * Checks the envelope follower: how long a step takes, when it follows at once, how it recovers
 * from bad input, and how the automatic times replace the set ones. Times set on the core reach
 * its detector through prepare or update, which also bring the coefficients up to date. With an
 * automatic switch on, updateAutoTimes overwrites the matching time and coefficient block by
 * block, until the next update restores the set values. Values written straight to the detector
 * need its own updateCoefficients or prepare.
 */
#include "engine/dsp/CompressorCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace
{
    constexpr double twoPi = 2.0 * juce::MathConstants<double>::pi;
    constexpr double oneOverE = 0.36787944117144233;

    // The number of follower steps until the envelope has covered 1 - 1/e of a step
    int stepsToOneTimeConstant (EnvelopeDetector& detector, double from, double to)
    {
        // The envelope is set directly, so a run doesn't depend on where the one before it
        // stopped.
        detector.envelope[0] = from;
        // For a step from 0 to 0.8 the mark is 0.8 - 0.8 * 0.368, about 0.506. The same formula
        // serves falling steps, where the envelope has to come down to the mark.
        const auto mark = to + (from - to) * oneOverE;

        for (int n = 1; n < 10'000'000; ++n)
        {
            const auto e = detector.processSample (0, to);

            if (to > from ? e >= mark : e <= mark)
                return n;
        }

        // Reached only if the envelope never gets to the mark; -1 then fails the comparison, since
        // the expected counts are positive.
        return -1;
    }

    // A block-wise run of the automatic times on a generated signal
    void runAutoTimes (EnvelopeDetector& detector, const std::function<double (int)>& signal, double seconds)
    {
        std::vector<double> block (512);
        // Only whole blocks run: 0.1 s at 48 kHz is 4800 samples, which makes 9 blocks.
        const auto numBlocks = (int) (seconds * detector.sampleRate / (double) block.size());

        // n counts on across the blocks, so the signal has no jumps at their borders.
        for (int b = 0, n = 0; b < numBlocks; ++b)
        {
            for (auto& x : block)
                x = signal (n++);

            detector.updateAutoTimes (block.data(), (int) block.size());
        }
    }
}

// The time to 1 - 1/e of a step is the set time (ms) over 2 pi times the pressure frequency, in seconds
TEST (EnvelopeDetector, stepResponseFollowsTimesAndPressure)
{
    struct Row { double sampleRate; float pressure; double attackMs, releaseMs; };

    const Row rows[] {
        { 48000.0, 100.0f, 10.0, 100.0 },
        { 48000.0, 1000.0f, 10.0, 50.0 },
        { 44100.0, 159.154943f, 5.0, 500.0 },
        { 96000.0, 10.0f, 1.0, 20.0 },
        { 48000.0, 550.0f, 0.5, 1000.0 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (testing::Message() << row.sampleRate << " Hz, P " << row.pressure << ", attack "
                                         << row.attackMs << " ms, release " << row.releaseMs << " ms");
        CompressorCore core;
        core.attack = row.attackMs;
        core.release = row.releaseMs;
        core.prepare ({ row.sampleRate, 512, 2 });
        // The pressure is written to the detector after prepare, so the coefficients have to be
        // worked out again before the steps are timed.
        core.detector.pressureFrequency = row.pressure;
        core.detector.updateCoefficients();

        // At 48 kHz and a pressure of 1000 this is about 7.64 samples, so an attack of 10 ms takes
        // about 76.4 steps. The count is a whole number, hence the allowance of one step below.
        const auto samplesPerMillisecond = row.sampleRate / (twoPi * (double) row.pressure);
        EXPECT_NEAR (stepsToOneTimeConstant (core.detector, 0.0, 0.8), row.attackMs * samplesPerMillisecond, 1.0);
        EXPECT_NEAR (stepsToOneTimeConstant (core.detector, 0.8, 0.0), row.releaseMs * samplesPerMillisecond, 1.0);
        // A rise between two levels other than zero takes as many steps as one from silence.
        EXPECT_NEAR (stepsToOneTimeConstant (core.detector, 0.2, 0.5), row.attackMs * samplesPerMillisecond, 1.0);
    }

    // Pressure 1000 Hz with 10 ms at 48 kHz
    EnvelopeDetector detector;
    detector.attackTime = 10.0;
    detector.pressureFrequency = 1000.0f;
    detector.prepare (48000.0, 2);
    EXPECT_NEAR (detector.attackCoefficient, std::exp (-twoPi * 1000.0 / 48000.0 / 10.0), 1.0e-15);
}

TEST (EnvelopeDetector, timesBelowAThousandthOfAMillisecondFollowAtOnce)
{
    CompressorCore core;
    core.attack = 0.0009;
    core.release = 0.0;
    core.prepare ({ 48000.0, 512, 2 });

    EXPECT_EQ (core.detector.attackCoefficient, 0.0);
    EXPECT_EQ (core.detector.releaseCoefficient, 0.0);
    // The input is rectified: -0.7 gives an envelope of 0.7.
    EXPECT_EQ (core.detector.processSample (1, -0.7), 0.7);
    EXPECT_EQ (core.detector.processSample (1, 0.25), 0.25);
    EXPECT_EQ (core.detector.envelope[0], 0.0) << "channels are independent";

    // 0.001 ms itself already smooths; only times below it are treated as instant.
    core.attack = 0.001;
    core.update();
    EXPECT_GT (core.detector.attackCoefficient, 0.0);
}

TEST (EnvelopeDetector, aNonFiniteInputRestartsTheEnvelopeFromSilence)
{
    CompressorCore core;
    core.prepare ({ 48000.0, 512, 2 });

    for (auto bad : { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity() })
    {
        // The envelope is raised first, so that the 0.0 after the bad sample can only come from a
        // restart.
        core.detector.processSample (0, 0.5);
        EXPECT_EQ (core.detector.processSample (0, bad), 0.0);

        const auto e = core.detector.processSample (0, 0.5);
        EXPECT_TRUE (std::isfinite (e));
        EXPECT_GT (e, 0.0);
    }
}

// A steady sine holds the squared crest factor near 2, a square wave at 1
TEST (EnvelopeDetector, automaticTimesFollowTheCrestFactor)
{
    // tolerance is a fraction of the expected time, not a number of milliseconds.
    struct Row { const char* name; std::function<double (int)> signal; double attackMs, releaseMs, tolerance; };

    // The square wave flips each 24 samples, which is 1 kHz at 48 kHz. Its squared crest factor is
    // half the sine's, and both of its times are twice as long.
    const Row rows[] {
        { "sine", [] (int n) { return 0.5 * std::sin (twoPi * 1000.0 * n / 48000.0); }, 144.0, 828.0, 0.005 },
        { "square", [] (int n) { return (n / 24) % 2 == 0 ? 0.5 : -0.5; }, 288.0, 1656.0, 0.001 },
    };

    for (const auto& row : rows)
    {
        SCOPED_TRACE (row.name);
        CompressorCore core;
        core.prepare ({ 48000.0, 512, 2 });
        auto& detector = core.detector;
        detector.autoAttack = true;
        detector.autoRelease = true;

        runAutoTimes (detector, row.signal, 3.0);

        EXPECT_NEAR (detector.attackTime, row.attackMs, row.attackMs * row.tolerance);
        EXPECT_NEAR (detector.releaseTime, row.releaseMs, row.releaseMs * row.tolerance);
        // The coefficients must belong to the new times; a time changed alone would leave the
        // envelope moving at its old speed.
        EXPECT_DOUBLE_EQ (detector.attackCoefficient, std::exp (detector.timeBase / detector.attackTime));
        EXPECT_DOUBLE_EQ (detector.releaseCoefficient, std::exp (detector.timeBase / detector.releaseTime));

        // Any update of the settings puts the manual times back until the next analysis
        core.update();
        EXPECT_EQ (detector.attackTime, 1.0);
        EXPECT_EQ (detector.releaseTime, 100.0);
    }
}

TEST (EnvelopeDetector, automaticTimesFollowTheirSwitchesAndFactors)
{
    const auto square = [] (int n) { return (n / 24) % 2 == 0 ? 0.5 : -0.5; };

    CompressorCore core;
    core.prepare ({ 48000.0, 512, 2 });
    auto& detector = core.detector;

    runAutoTimes (detector, square, 1.0);
    EXPECT_EQ (detector.attackTime, 1.0);
    EXPECT_EQ (detector.releaseTime, 100.0);
    EXPECT_EQ (detector.analyser.meanSquare, 0.0) << "no analysis while both switches are off";

    // One switch is enough to start the analysis, but only the time it belongs to may change.
    detector.autoRelease = true;
    detector.autoReleaseFactor = 0.45f;
    runAutoTimes (detector, square, 3.0);
    EXPECT_EQ (detector.attackTime, 1.0);
    EXPECT_NEAR (detector.releaseTime, 828.0, 1.0);

    detector.autoAttack = true;
    detector.autoAttackFactor = 1.8f;
    // A tenth of a second is enough here, because the analyser has already settled during the 3 s
    // before. The attack of 576 ms is twice the 288 ms the same square wave gives with the factor
    // left alone.
    runAutoTimes (detector, square, 0.1);
    EXPECT_NEAR (detector.attackTime, 576.0, 0.5);
}

// Silence from a fresh state gives times of 0 ms: the envelope follows the input at once
TEST (EnvelopeDetector, silenceFromAFreshStateFollowsAtOnce)
{
    CompressorCore core;
    core.prepare ({ 48000.0, 512, 2 });
    core.detector.autoAttack = true;
    core.detector.autoRelease = true;

    // With no earlier signal there is nothing to average, and the result has to be a usable 0
    // rather than a value that isn't a number.
    runAutoTimes (core.detector, [] (int) { return 0.0; }, 0.1);

    EXPECT_EQ (core.detector.attackTime, 0.0);
    EXPECT_EQ (core.detector.releaseTime, 0.0);
    EXPECT_EQ (core.detector.attackCoefficient, 0.0);
    EXPECT_EQ (core.detector.releaseCoefficient, 0.0);
    EXPECT_EQ (core.detector.processSample (0, 0.3), 0.3);
}
