#include "CrestFactorAnalyser.h"

#include <algorithm>
#include <cmath>

void CrestFactorAnalyser::prepare (double newSampleRate)
{
    sampleRate = newSampleRate;
    coefficient = std::exp (-1.0 / (0.2 * sampleRate));
    coefficientComplement = 1.0 - coefficient;
}

// Both times are inversely proportional to the squared crest factor, so the loop sums its
// inverse, mean square over peak, and costs one division per sample. A sample whose ratio is
// negative or undefined (a tracker seeded with a negative sample, or both trackers at zero)
// contributes nothing but still counts.
void CrestFactorAnalyser::process (const double* samples, int numSamples)
{
    if (samples == nullptr || numSamples <= 0)
        return;

    if (peakSquared == 0.0) peakSquared = samples[0];
    if (meanSquare == 0.0)  meanSquare = samples[0];

    const auto c = coefficient;
    const auto cc = coefficientComplement;
    auto peak = peakSquared;
    auto mean = meanSquare;
    double inverseSum = 0.0;
    double inverse = 0.0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto q = samples[i] * samples[i];
        mean = mean * c + cc * q;
        peak = std::max (peak * c + cc * q, q);

        inverse = mean / peak;
        inverse = (peak > 0.0 && inverse >= 0.0) ? inverse : 0.0;
        inverseSum += inverse;
    }

    const auto attackScale = 2.0 * maxAttackTime;
    const auto releaseScale = 2.0 * (maxReleaseTime - maxAttackTime);

    attackTime = attackScale * inverse;
    releaseTime = releaseScale * inverse;
    crestFactorSquared = peak / mean;
    crestFactorSquared = crestFactorSquared >= 0.0 ? crestFactorSquared : 0.0;
    averageAttack = attackScale * inverseSum / numSamples;
    averageRelease = releaseScale * inverseSum / numSamples;

    // A non-finite sample would otherwise leave the trackers undefined for good; they seed
    // themselves again from the next block instead.
    const auto trackersAreFinite = std::isfinite (peak) && std::isfinite (mean);
    peakSquared = trackersAreFinite ? peak : 0.0;
    meanSquare = trackersAreFinite ? mean : 0.0;
}
