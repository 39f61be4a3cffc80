#include "CompressorCore.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    constexpr double decibelsPerNeper = 20.0 / 2.302585092994045684;
    constexpr double nepersPerDecibel = 2.302585092994045684 / 20.0;
    constexpr double infinity = std::numeric_limits<double>::infinity();

    // The per-sample logarithm and exponential, in the manner of the C library's but inline and
    // without its special cases, at about half its cost. Both stay within 1e-12 relative, far
    // inside the single-precision rounding of the gain.
    constexpr double ln2 = 0.693147180559945309417;

    double fromBits (std::uint64_t bits) noexcept
    {
        double x;
        std::memcpy (&x, &bits, sizeof x);
        return x;
    }

    std::uint64_t toBits (double x) noexcept
    {
        std::uint64_t bits;
        std::memcpy (&bits, &x, sizeof bits);
        return bits;
    }

    // Tables for the logarithm and the exponential, filled once when the library loads
    struct Tables
    {
        static constexpr int logSize = 128, expSize = 64;

        Tables()
        {
            for (int j = 0; j < logSize; ++j)
            {
                inverseCentre[j] = 1.0 / (1.0 + (j + 0.5) / logSize);
                logCentre[j] = -std::log (inverseCentre[j]);
            }

            for (int j = 0; j < expSize; ++j)
                powersOfTwo[j] = std::exp2 ((double) j / expSize);
        }

        double inverseCentre[logSize], logCentre[logSize], powersOfTwo[expSize];
    };

    const Tables tables;

    // ln x for a positive finite x = 2^k m, m in [1, 2): ln m = ln c + ln (m / c) with c the
    // centre of m's 1/128 wide interval, so that |m / c - 1| < 1/256 and five terms of the
    // series of ln (1 + r) suffice
    inline double naturalLog (double x) noexcept
    {
        auto bits = toBits (x);
        auto exponent = (int) (bits >> 52) - 1023;

        if (exponent == -1023)
        {
            bits = toBits (x * 0x1p54);
            exponent = (int) (bits >> 52) - 1023 - 54;
        }

        const auto j = (int) (bits >> 45) & (Tables::logSize - 1);
        const auto m = fromBits ((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
        const auto r = m * tables.inverseCentre[j] - 1.0;
        const auto r2 = r * r;
        const auto series = (r - 0.5 * r2) + r2 * r * ((1.0 / 3.0 - 0.25 * r) + 0.2 * r2);
        return (exponent * ln2 + tables.logCentre[j]) + series;
    }

    // e^x = 2^(n/64) e^r with n the nearest whole number to 64 x / ln 2, |r| <= ln 2 / 128, and
    // e^r from five terms of its series
    inline double naturalExp (double x) noexcept
    {
        constexpr double shift = 0x1.8p52;
        constexpr double stepsPerNeper = Tables::expSize / ln2;
        constexpr double stepHigh = 0x1.62e42fefa39efp-7;   // ln 2 / 64, high and low parts
        constexpr double stepLow = 0x1.abc9e3b39803fp-62;

        x = juce::jlimit (-700.0, 700.0, x);
        const auto shifted = x * stepsPerNeper + shift;
        const auto n = (std::int64_t) (toBits (shifted) - toBits (shift));
        const auto nd = shifted - shift;
        const auto r = (x - nd * stepHigh) - nd * stepLow;
        const auto r2 = r * r;
        const auto p = (1.0 + r) + r2 * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0)));
        const auto j = (int) (n & (Tables::expSize - 1));
        const auto octaves = (std::uint64_t) ((n - j) / Tables::expSize);
        const auto scale = fromBits (toBits (tables.powersOfTwo[j]) + (octaves << 52));
        return scale * p;
    }

    double gainOf (double decibels)
    {
        return decibels <= -100.0 ? 0.0 : std::pow (10.0, decibels / 20.0);
    }

    // The straight line through (x0, y0) and (x1, y1), at x
    double lagrangeInterpolate (double x0, double y0, double x1, double y1, double x)
    {
        return y0 * (x - x1) / (x0 - x1) + y1 * (x - x0) / (x1 - x0);
    }
}

CompressorCore::CompressorCore()
{
    update();
}

void CompressorCore::prepare (const juce::dsp::ProcessSpec& spec)
{
    detector.prepare (spec.sampleRate, (int) spec.numChannels);
    gainReductionMeter.reset ((int) std::floor (0.5 * spec.sampleRate));
    update();
    resetEnvelopes();
}

void CompressorCore::update()
{
    thresholdGain = threshold <= -200.0 ? 0.0 : std::pow (10.0, threshold / 20.0);
    inverseThresholdGain = thresholdGain > 0.0 ? 1.0 / thresholdGain : infinity;
    inverseRatio = 1.0 / ratio;

    isExpander = direction == 1;
    const auto compressorSlope = inverseRatio - 1.0;
    slope = isExpander ? -compressorSlope : compressorSlope;

    halfKnee = knee / 2.0;
    quadraticScale = knee > 0.0 ? compressorSlope / (2.0 * knee) : 0.0;
    kneeLow = threshold - halfKnee;
    kneeHigh = threshold + halfKnee;
    kneeLowGain = gainOf (kneeLow);
    kneeHighGain = gainOf (kneeHigh);

    // Above 0 dBFS the power-law knee ends at full scale, which steepens its exponent
    const auto kneeTop = juce::jmin (0.0, kneeHigh);
    powerLawKneeActive = ratio > 1.0 && knee > 0.0 && kneeTop > kneeLow;
    powerLawKneeExponent = powerLawKneeActive ? lagrangeInterpolate (kneeLow, 0.0, kneeTop, slope, threshold) : 0.0;

    limitGain = (float) std::pow (10.0, -gainReductionLimit / 20.0);

    if (compressorSlope == 0.0)
    {
        powerLawUnityBound = quadraticUnityBound = isExpander ? -infinity : infinity;
    }
    else if (isExpander)
    {
        powerLawUnityBound = powerLawKneeActive ? kneeHighGain : thresholdGain;
        quadraticUnityBound = kneeHigh > -100.0 ? kneeHighGain : -infinity;
    }
    else
    {
        powerLawUnityBound = powerLawKneeActive ? kneeLowGain : thresholdGain;
        quadraticUnityBound = kneeLow > -100.0 ? kneeLowGain : -infinity;
    }

    detector.setTimes (attack, release);
}

forcedinline double CompressorCore::powerLawDecibels (double e) const noexcept
{
    const auto rawLevel = e > 0.0 ? naturalLog (e) * decibelsPerNeper : -infinity;
    const auto level = juce::jmax (-100.0, rawLevel);
    const auto inKnee = powerLawKneeActive && level > kneeLow && level < kneeHigh;

    if (isExpander)
    {
        if (inKnee)
            return kneeHighGain > e ? powerLawKneeExponent * (rawLevel - kneeHigh) : 0.0;

        return thresholdGain > e ? slope * (rawLevel - threshold) : 0.0;
    }

    if (inKnee)
        return kneeLowGain > e ? 0.0 : powerLawKneeExponent * (rawLevel - kneeLow);

    return thresholdGain > e ? 0.0 : slope * (rawLevel - threshold);
}

forcedinline double CompressorCore::quadraticDecibels (double e) const noexcept
{
    const auto level = e > 0.0 ? juce::jmax (-100.0, naturalLog (e) * decibelsPerNeper) : -100.0;
    const auto d = level - threshold;

    if (isExpander)
    {
        if (d >= halfKnee)  return 0.0;
        if (d >= -halfKnee) return quadraticScale * (d - halfKnee) * (d - halfKnee);
        return slope * d;
    }

    if (d <= -halfKnee) return 0.0;
    if (d <= halfKnee)  return quadraticScale * (d + halfKnee) * (d + halfKnee);
    return slope * d;
}

// The gain the curve asks for, in dB, before the limit
forcedinline double CompressorCore::curveDecibels (double e) const noexcept
{
    if (kneeType != 0 && kneeType != 1)
        return 0.0;

    const auto bound = kneeType == 0 ? powerLawUnityBound : quadraticUnityBound;

    if (isExpander ? e >= bound : e <= bound)
        return 0.0;

    return kneeType == 0 ? powerLawDecibels (e) : quadraticDecibels (e);
}

forcedinline float CompressorCore::gainFor (double envelope, int& gainLimitFlag) noexcept
{
    const auto requested = (float) juce::jmax (-100.0, curveDecibels (envelope));

    if (-gainReductionLimit > (double) requested)
    {
        gainLimitFlag = 1;
        lastGainDb = (float) -gainReductionLimit;
        lastGain = limitGain;
        return lastGain;
    }

    gainLimitFlag = 0;
    lastGainDb = requested;

    if (requested == 0.0f)
        lastGain = 1.0f;
    else
        lastGain = requested <= -100.0f ? 0.0f : (float) naturalExp ((double) requested * nepersPerDecibel);

    return lastGain;
}

double CompressorCore::processSample (int channel, double detectorSample, double signalSample, int& gainLimitFlag) noexcept
{
    const auto envelope = detector.processSample (channel, detectorSample);
    return (double) gainFor (envelope, gainLimitFlag) * signalSample;
}

int CompressorCore::processBlock (int channel, const double* detectorSamples, double* samples, int numSamples,
                                 double& decibelSum) noexcept
{
    int flag = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        samples[i] *= (double) gainFor (detector.processSample (channel, detectorSamples[i]), flag);
        decibelSum += (double) lastGainDb;
    }

    return flag;
}

double CompressorCore::computeGain (int channel, double sample) noexcept
{
    int flag = 0;
    const auto gain = gainFor (detector.processSample (channel, sample), flag);
    gainLimitActive = flag != 0;
    return (double) gain;
}

// Channels are independent, so they run one after the other; the block's peak reduction comes
// from its smallest and largest gain, which spares a logarithm per sample. Channels beyond the
// prepared ones have no envelope and pass unchanged.
void CompressorCore::process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin (block.getNumChannels(), detector.envelope.size());

    // Unity adds no reduction, so it can seed both extremes
    double lowestGain = 1.0, highestGain = 1.0;

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = block.getChannelPointer (ch);

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto gain = computeGain ((int) ch, samples[i]);
            samples[i] *= gain;
            lowestGain = juce::jmin (lowestGain, gain);
            highestGain = juce::jmax (highestGain, gain);
        }
    }

    const auto reductionOf = [] (double gain) { return gain <= 0.0 ? 100.0 : std::abs (20.0 * std::log10 (gain)); };
    const auto peak = juce::jmax (reductionOf (lowestGain), reductionOf (highestGain));

    gainReductionMeter.skip ((int) numSamples);

    if (peak > gainReductionMeter.getCurrentValue())
        gainReductionMeter.setCurrentAndTargetValue (peak);
    else
        gainReductionMeter.setTargetValue (peak);
}
