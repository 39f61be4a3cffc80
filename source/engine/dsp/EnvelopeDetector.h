#pragma once

#include "CrestFactorAnalyser.h"

#include <juce_dsp/juce_dsp.h>
#include <vector>

// Per-channel peak follower with separate attack and release coefficients of the form
// exp (k / t), k = -2 pi P / fs, whose time base P is the "pressure" frequency.
class EnvelopeDetector
{
public:
    void prepare (double newSampleRate, int numChannels);
    void updateCoefficients();
    double processSample (int channel, double x) noexcept;
    void updateAutoTimes (const double* samples, int numSamples);
    void resetEnvelopes() noexcept;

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
};
