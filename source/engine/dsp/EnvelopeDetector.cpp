/*
 * Turns attack and release times into the follower's per-sample coefficients, whether the times
 * are set directly or derived from the crest factor of the samples passed in. Both routes share
 * one time base, which only updateCoefficients() recomputes, so a new pressure frequency takes
 * effect there and not in setTimes().
 */
#include "EnvelopeDetector.h"

void EnvelopeDetector::prepare (double newSampleRate, int numChannels)
{
    sampleRate = newSampleRate;
    analyser.prepare (sampleRate);
    updateCoefficients();
    envelope.assign ((size_t) juce::jmax (0, numChannels), 0.0);
}

// Times below a thousandth of a millisecond make the envelope follow the input at once.
double EnvelopeDetector::coefficientFor (double timeMs) const noexcept
{
    return timeMs < 0.001 ? 0.0 : std::exp (timeBase / timeMs);
}

void EnvelopeDetector::updateCoefficients()
{
    timeBase = -2.0 * juce::MathConstants<double>::pi * (double) pressureFrequency / sampleRate;
    attackCoefficient = coefficientFor (attackTime);
    releaseCoefficient = coefficientFor (releaseTime);
}

void EnvelopeDetector::setTimes (double attackMs, double releaseMs) noexcept
{
    attackTime = attackMs;
    releaseTime = releaseMs;
    attackCoefficient = coefficientFor (attackTime);
    releaseCoefficient = coefficientFor (releaseTime);
}

void EnvelopeDetector::updateAutoTimes (const double* samples, int numSamples)
{
    // With both switches off the analyser does not run and its trackers hold.
    if (! (autoAttack || autoRelease) || numSamples <= 0)
        return;

    analyser.process (samples, numSamples);

    if (autoAttack)
    {
        // Seconds become milliseconds: 0.01 s at a factor of 0.9 gives 0.9 * 2 * 0.01 * 1000 = 18
        // ms.
        attackTime = (double) autoAttackFactor * 2.0 * analyser.getAttackTime() * 1000.0;
        attackCoefficient = coefficientFor (attackTime);
    }

    if (autoRelease)
    {
        releaseTime = (double) autoReleaseFactor * analyser.getReleaseTime() * 1000.0;
        releaseCoefficient = coefficientFor (releaseTime);
    }
}

void EnvelopeDetector::resetEnvelopes() noexcept
{
    std::fill (envelope.begin(), envelope.end(), 0.0);
    analyser.resetTrackers();
}
