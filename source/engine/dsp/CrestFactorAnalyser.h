#pragma once

// Tracks the peak and mean-square level of the detector signal with a 200 ms time constant and
// turns their ratio, the squared crest factor, into attack and release times averaged per block.
class CrestFactorAnalyser
{
public:
    void prepare (double newSampleRate);
    void process (const double* samples, int numSamples);

    // Both trackers back to silence, from which the next block seeds them
    void resetTrackers() noexcept { peakSquared = meanSquare = 0.0; }

    double getAttackTime() const noexcept  { return averageAttack; }
    double getReleaseTime() const noexcept { return averageRelease; }

    double attackTime = 0.0;       // seconds, of the last sample
    double releaseTime = 0.14;
    double averageAttack = 0.0;
    double averageRelease = 0.14;
    double peakSquared = 0.0;
    double meanSquare = 0.0;
    double coefficient = 0.0;
    double coefficientComplement = 0.0;
    double sampleRate = 44100.0;
    double maxAttackTime = 0.08;
    double maxReleaseTime = 1.0;
    double crestFactorSquared = 0.0;
};
