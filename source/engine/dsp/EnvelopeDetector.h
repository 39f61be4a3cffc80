#pragma once

#include "CrestFactorAnalyser.h"
#include "GainCurveLanes.h"
#include "LanePair.h"

#include <juce_dsp/juce_dsp.h>
#include <limits>
#include <vector>

// Per-channel peak follower with separate attack and release coefficients of the form
// exp (k / t), k = -2 pi P / fs, whose time base P is the "pressure" frequency.
class EnvelopeDetector
{
public:
    void prepare (double newSampleRate, int numChannels);
    void updateCoefficients();
    void updateAutoTimes (const double* samples, int numSamples);
    void resetEnvelopes() noexcept;

    // The times in use (ms) and their coefficients, with the current time base
    void setTimes (double attackMs, double releaseMs) noexcept;

    // One follower step; the channel must be below the prepared channel count
    double processSample (int channel, double x) noexcept
    {
        jassert (juce::isPositiveAndBelow (channel, (int) envelope.size()));

        auto& e = envelope[(size_t) channel];
        e = follow (e, x, attackCoefficient, releaseCoefficient);
        return e;
    }

    // The step itself, for loops that keep envelopes of their own
    static double follow (double e, double x, double attack, double release) noexcept
    {
        const auto v = std::abs (x);
        e = (e - v) * (v > e ? attack : release) + v;

        // A non-finite input would hold the envelope undefined for good; it restarts from silence.
        return e <= std::numeric_limits<double>::max() ? e : 0.0;
    }

    // The same step on two envelopes side by side, choosing without a branch
    static LanePair follow (LanePair e, LanePair x, LanePair attack, LanePair release) noexcept
    {
        return gaincurve::followEnvelopes (e, x, attack, release);
    }

    bool autoAttack = false;
    bool autoRelease = false;
    CrestFactorAnalyser analyser;
    float autoAttackFactor = 0.9f;
    float autoReleaseFactor = 0.9f;
    float pressureFrequency = 100.0f;
    std::vector<double> envelope;
    double sampleRate = 44100.0;
    double timeBase = -0.142;
    double attackTime = 1.0;        // ms
    double releaseTime = 100.0;     // ms
    double attackCoefficient = 0.86762203; // exp (-0.142)
    double releaseCoefficient = 0.99858101; // exp (-0.00142)

private:
    double coefficientFor (double timeMs) const noexcept;
};
