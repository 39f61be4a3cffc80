#include "CompressorCore.h"
#include "LanePair.h"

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

    // naturalLog and naturalExp on both lanes at once, operation for operation; the logarithm
    // takes positive normal numbers only
    inline LanePair naturalLogs (LanePair x) noexcept
    {
       #if JUCE_USE_SSE_INTRINSICS
        const auto bits = _mm_castpd_si128 (x.value);
        const auto biased = _mm_shuffle_epi32 (_mm_srli_epi64 (bits, 52), _MM_SHUFFLE (3, 1, 2, 0));
        const LanePair exponent { _mm_sub_pd (_mm_cvtepi32_pd (biased), _mm_set1_pd (1023.0)) };
        const auto index = _mm_and_si128 (_mm_srli_epi64 (bits, 45), _mm_set_epi32 (0, Tables::logSize - 1, 0, Tables::logSize - 1));
        const auto j0 = _mm_cvtsi128_si32 (index);
        const auto j1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, _MM_SHUFFLE (3, 2, 3, 2)));
        const auto mantissa = _mm_and_si128 (bits, _mm_set_epi32 (0x000fffff, -1, 0x000fffff, -1));
        const LanePair m { _mm_castsi128_pd (_mm_or_si128 (mantissa, _mm_set_epi32 (0x3ff00000, 0, 0x3ff00000, 0))) };

        const auto one = LanePair::broadcast (1.0);
        const auto r = m * LanePair::of (tables.inverseCentre[j0], tables.inverseCentre[j1]) - one;
        const auto r2 = r * r;
        const auto series = (r - LanePair::broadcast (0.5) * r2)
                          + r2 * r * ((LanePair::broadcast (1.0 / 3.0) - LanePair::broadcast (0.25) * r) + LanePair::broadcast (0.2) * r2);
        return (exponent * LanePair::broadcast (ln2) + LanePair::of (tables.logCentre[j0], tables.logCentre[j1])) + series;
       #else
        return LanePair::of (naturalLog (x.left()), naturalLog (x.right()));
       #endif
    }

    inline LanePair naturalExps (LanePair x) noexcept
    {
       #if JUCE_USE_SSE_INTRINSICS
        constexpr double shift = 0x1.8p52;
        constexpr double stepsPerNeper = Tables::expSize / ln2;
        constexpr double stepHigh = 0x1.62e42fefa39efp-7;
        constexpr double stepLow = 0x1.abc9e3b39803fp-62;

        x = { _mm_min_pd (_mm_set1_pd (700.0), _mm_max_pd (_mm_set1_pd (-700.0), x.value)) };
        const auto shifted = x * LanePair::broadcast (stepsPerNeper) + LanePair::broadcast (shift);
        const auto n = _mm_sub_epi64 (_mm_castpd_si128 (shifted.value), _mm_castpd_si128 (_mm_set1_pd (shift)));
        const auto nd = shifted - LanePair::broadcast (shift);
        const auto r = (x - nd * LanePair::broadcast (stepHigh)) - nd * LanePair::broadcast (stepLow);
        const auto r2 = r * r;
        const auto p = (LanePair::broadcast (1.0) + r)
                     + r2 * (LanePair::broadcast (0.5) + r * (LanePair::broadcast (1.0 / 6.0) + r * LanePair::broadcast (1.0 / 24.0)));

        const auto j = _mm_and_si128 (n, _mm_set_epi32 (0, Tables::expSize - 1, 0, Tables::expSize - 1));
        const auto j0 = _mm_cvtsi128_si32 (j);
        const auto j1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (j, _MM_SHUFFLE (3, 2, 3, 2)));

        // (n - j) / 64 shifted into the exponent field: the bits that a logical shift gets wrong
        // for a negative n leave the field again
        const auto octaves = _mm_slli_epi64 (_mm_srli_epi64 (_mm_sub_epi64 (n, j), 6), 52);
        const auto powers = _mm_castpd_si128 (_mm_set_pd (tables.powersOfTwo[j1], tables.powersOfTwo[j0]));
        return LanePair { _mm_castsi128_pd (_mm_add_epi64 (powers, octaves)) } * p;
       #else
        return LanePair::of (naturalExp (x.left()), naturalExp (x.right()));
       #endif
    }

    constexpr double smallestNormal = std::numeric_limits<double>::min();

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
    rightDecibels.resize (spec.maximumBlockSize);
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

forcedinline double CompressorCore::powerLawDecibels (double e, double logOfE) const noexcept
{
    const auto rawLevel = e > 0.0 ? logOfE * decibelsPerNeper : -infinity;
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

forcedinline double CompressorCore::quadraticDecibels (double e, double logOfE) const noexcept
{
    const auto level = e > 0.0 ? juce::jmax (-100.0, logOfE * decibelsPerNeper) : -100.0;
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

// Envelopes the curve leaves at exactly 0 dB, without a logarithm
forcedinline bool CompressorCore::givesUnity (double e) const noexcept
{
    if (kneeType != 0 && kneeType != 1)
        return true;

    const auto bound = kneeType == 0 ? powerLawUnityBound : quadraticUnityBound;
    return isExpander ? e >= bound : e <= bound;
}

// The gain the curve asks for, in dB, before the limit; the logarithm is read only where e > 0
forcedinline double CompressorCore::curveFromLog (double e, double logOfE) const noexcept
{
    return kneeType == 0 ? powerLawDecibels (e, logOfE) : quadraticDecibels (e, logOfE);
}

forcedinline double CompressorCore::curveDecibels (double e) const noexcept
{
    if (givesUnity (e))
        return 0.0;

    return curveFromLog (e, e > 0.0 ? naturalLog (e) : 0.0);
}

forcedinline CompressorCore::GainStep CompressorCore::limitedGain (double curve) const noexcept
{
    const auto requested = (float) juce::jmax (-100.0, curve);

    if (-gainReductionLimit > (double) requested)
        return { (float) -gainReductionLimit, limitGain, false, 1 };

    if (requested == 0.0f)
        return { requested, 1.0f, false, 0 };

    return { requested, 0.0f, requested > -100.0f, 0 };
}

forcedinline float CompressorCore::finishGain (const GainStep& step, float gain, int& gainLimitFlag) noexcept
{
    gainLimitFlag = step.limitFlag;
    lastGainDb = step.decibels;
    lastGain = gain;
    return gain;
}

// limitedGain of a curve's request, with its exponential
forcedinline CompressorCore::GainStep CompressorCore::stepFor (double curve, float& gain) const noexcept
{
    const auto step = limitedGain (curve);
    gain = step.needsExponential ? (float) naturalExp ((double) step.decibels * nepersPerDecibel) : step.gain;
    return step;
}

forcedinline float CompressorCore::gainFor (double envelope, int& gainLimitFlag) noexcept
{
    float gain = 1.0f;
    const auto step = stepFor (curveDecibels (envelope), gain);
    return finishGain (step, gain, gainLimitFlag);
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

// One core's state for a stereo pass: its settings side by side in both lanes, its envelopes in
// locals (the samples the pass writes could otherwise be the core's own members, as far as the
// compiler knows), the steps of a 0 dB curve and the last steps taken
struct CompressorCore::StereoPass
{
    explicit StereoPass (CompressorCore& c)
        : core (c),
          kneeType (c.kneeType), isExpander (c.isExpander), kneeActive (c.powerLawKneeActive),
          alwaysUnity (kneeType != 0 && kneeType != 1),
          attack (lanes (c.detector.attackCoefficient)), release (lanes (c.detector.releaseCoefficient)),
          envelopes (LanePair::of (c.detector.envelope[0], c.detector.envelope[1])),
          bound (lanes (kneeType == 0 ? c.powerLawUnityBound : c.quadraticUnityBound)),
          threshold (lanes (c.threshold)), thresholdGain (lanes (c.thresholdGain)), slope (lanes (c.slope)),
          kneeLow (lanes (c.kneeLow)), kneeHigh (lanes (c.kneeHigh)),
          kneeLowGain (lanes (c.kneeLowGain)), kneeHighGain (lanes (c.kneeHighGain)),
          kneeExponent (lanes (c.powerLawKneeExponent)), halfKnee (lanes (c.halfKnee)), minusHalfKnee (lanes (-c.halfKnee)),
          quadraticScale (lanes (c.quadraticScale)), minusLimit (lanes (-c.gainReductionLimit)),
          limitedDecibels (lanes ((double) (float) -c.gainReductionLimit)), limitedGain (lanes ((double) c.limitGain))
    {
        float unityGain = 1.0f;
        const auto step = c.stepFor (0.0, unityGain);
        unity = { lanes ((double) step.decibels), lanes ((double) unityGain), LanePair::maskOf (step.limitFlag != 0, step.limitFlag != 0) };
        last = unity;
    }

    static LanePair lanes (double x) noexcept { return LanePair::broadcast (x); }

    // Both channels' envelope steps on their keys and the steps of the curve there: unity where it
    // gives 0 dB, the lanes together where both logarithms are of normal numbers, else one by one
    forcedinline const LanePairSteps& step (LanePair keys) noexcept
    {
        envelopes = EnvelopeDetector::follow (envelopes, keys, attack, release);

        const auto e = envelopes;
        const auto unityBits = alwaysUnity ? 3 : (isExpander ? e >= bound : e <= bound).maskBits();
        const auto normalBits = (e >= lanes (smallestNormal)).maskBits();

        if (unityBits == 3)
        {
            last = unity;
        }
        else if ((unityBits | normalBits) == 3)
        {
            last = pairedSteps (e, unityBits);
        }
        else
        {
            float gains[2];
            const GainStep one[] { core.stepFor (core.curveDecibels (e.left()), gains[0]), core.stepFor (core.curveDecibels (e.right()), gains[1]) };
            last = { LanePair::of (one[0].decibels, one[1].decibels), LanePair::of (gains[0], gains[1]),
                     LanePair::maskOf (one[0].limitFlag != 0, one[1].limitFlag != 0) };
        }

        return last;
    }

    // stepFor on both lanes, each branch of the curve and of the limit taken as a choice between
    // lanes; unityBits marks the lanes whose curve gives 0 dB, the others hold positive normal numbers
    forcedinline LanePairSteps pairedSteps (LanePair e, int unityBits) const noexcept
    {
        const auto zero = lanes (0.0), floor = lanes (-100.0);
        const auto atLeastFloor = [floor] (LanePair x) { return LanePair::select (floor < x, x, floor); };

        const auto unityLanes = LanePair::maskOf ((unityBits & 1) != 0, (unityBits & 2) != 0);
        const auto logs = naturalLogs (unityBits == 0 ? e : LanePair::select (unityLanes, lanes (1.0), e));
        LanePair curve;

        if (kneeType == 0)
        {
            const auto rawLevel = logs * lanes (decibelsPerNeper);
            curve = isExpander ? LanePair::select (thresholdGain > e, slope * (rawLevel - threshold), zero)
                               : LanePair::select (thresholdGain > e, zero, slope * (rawLevel - threshold));

            if (kneeActive)
            {
                const auto level = atLeastFloor (rawLevel);
                const auto inKnee = (level > kneeLow) && (level < kneeHigh);
                const auto inKneeCurve = isExpander ? LanePair::select (kneeHighGain > e, kneeExponent * (rawLevel - kneeHigh), zero)
                                                    : LanePair::select (kneeLowGain > e, zero, kneeExponent * (rawLevel - kneeLow));
                curve = LanePair::select (inKnee, inKneeCurve, curve);
            }
        }
        else
        {
            const auto d = atLeastFloor (logs * lanes (decibelsPerNeper)) - threshold;

            if (isExpander)
            {
                const auto bend = quadraticScale * (d - halfKnee) * (d - halfKnee);
                curve = LanePair::select (d >= halfKnee, zero, LanePair::select (d >= minusHalfKnee, bend, slope * d));
            }
            else
            {
                const auto bend = quadraticScale * (d + halfKnee) * (d + halfKnee);
                curve = LanePair::select (d <= minusHalfKnee, zero, LanePair::select (d <= halfKnee, bend, slope * d));
            }
        }

        const auto requested = atLeastFloor (unityBits == 0 ? curve : LanePair::select (unityLanes, zero, curve)).inSinglePrecision();
        const auto limited = minusLimit > requested;
        const auto exps = naturalExps (requested * lanes (nepersPerDecibel)).inSinglePrecision();
        const auto unlimitedGain = LanePair::select (requested == zero, lanes (1.0), LanePair::select (requested > floor, exps, zero));

        return { LanePair::select (limited, limitedDecibels, requested), LanePair::select (limited, limitedGain, unlimitedGain), limited };
    }

    // The envelopes, and the right channel's last gain as the core's last, as a left-then-right
    // pass leaves them; the last flag
    int finish (int numSamples) noexcept
    {
        core.detector.envelope[0] = envelopes.left();
        core.detector.envelope[1] = envelopes.right();

        if (numSamples == 0)
            return 0;

        core.lastGainDb = (float) last.decibels.right();
        core.lastGain = (float) last.gains.right();
        return (last.limited.maskBits() & 2) != 0 ? 1 : 0;
    }

    CompressorCore& core;
    const int kneeType;
    const bool isExpander, kneeActive, alwaysUnity;
    const LanePair attack, release;
    LanePair envelopes;
    const LanePair bound, threshold, thresholdGain, slope, kneeLow, kneeHigh, kneeLowGain, kneeHighGain, kneeExponent,
                   halfKnee, minusHalfKnee, quadraticScale, minusLimit, limitedDecibels, limitedGain;
    LanePairSteps unity, last;
};

int CompressorCore::processStereoBlock (const double* keyLeft, const double* keyRight, double* left, double* right,
                                        int numSamples, double& decibelSum) noexcept
{
    jassert (detector.envelope.size() >= 2);

    if (numSamples > (int) rightDecibels.size())
    {
        const auto flag = processBlock (0, keyLeft, left, numSamples, decibelSum);
        juce::ignoreUnused (flag);
        return processBlock (1, keyRight, right, numSamples, decibelSum);
    }

    StereoPass pass (*this);
    auto leftSum = decibelSum;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto& steps = pass.step (LanePair::of (keyLeft[i], keyRight[i]));
        left[i] *= steps.gains.left();
        right[i] *= steps.gains.right();
        leftSum += steps.decibels.left();
        rightDecibels[(size_t) i] = (float) steps.decibels.right();
    }

    decibelSum = leftSum;

    for (int i = 0; i < numSamples; ++i)
        decibelSum += (double) rightDecibels[(size_t) i];

    return pass.finish (numSamples);
}

forcedinline double CompressorCore::selfKeyedGain (int channel, double sample) noexcept
{
    int flag = 0;
    const auto gain = gainFor (detector.processSample (channel, sample), flag);
    gainLimitActive = flag != 0;
    return (double) gain;
}

double CompressorCore::computeGain (int channel, double sample) noexcept
{
    return selfKeyedGain (channel, sample);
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

    updateGainReductionMeter (lowestGain, highestGain, (int) numSamples);
}

// Channels and samples in any order give the same extremes, so the stages may interleave
void CompressorCore::processStereoInSeries (CompressorCore& first, CompressorCore& second,
                                            double* left, double* right, int numSamples) noexcept
{
    jassert (first.detector.envelope.size() >= 2 && second.detector.envelope.size() >= 2);

    StereoPass passes[] { StereoPass (first), StereoPass (second) };
    const auto one = LanePair::broadcast (1.0);
    LanePair lowest[] { one, one }, highest[] { one, one };

    for (int i = 0; i < numSamples; ++i)
    {
        auto x = LanePair::of (left[i], right[i]);

        for (int stage = 0; stage < 2; ++stage)
        {
            const auto gains = passes[stage].step (x).gains;
            x = x * gains;
            lowest[stage] = LanePair::select (gains < lowest[stage], gains, lowest[stage]);
            highest[stage] = LanePair::select (highest[stage] < gains, gains, highest[stage]);
        }

        left[i] = x.left();
        right[i] = x.right();
    }

    for (int stage = 0; stage < 2; ++stage)
    {
        auto& core = passes[stage].core;
        const auto flag = passes[stage].finish (numSamples);

        if (numSamples > 0)
            core.gainLimitActive = flag != 0;

        core.updateGainReductionMeter (juce::jmin (lowest[stage].left(), lowest[stage].right()),
                                       juce::jmax (highest[stage].left(), highest[stage].right()), numSamples);
    }
}

void CompressorCore::updateGainReductionMeter (double lowestGain, double highestGain, int numSamples) noexcept
{
    const auto reductionOf = [] (double gain) { return gain <= 0.0 ? 100.0 : std::abs (20.0 * std::log10 (gain)); };
    const auto peak = juce::jmax (reductionOf (lowestGain), reductionOf (highestGain));

    gainReductionMeter.skip (numSamples);

    if (peak > gainReductionMeter.getCurrentValue())
        gainReductionMeter.setCurrentAndTargetValue (peak);
    else
        gainReductionMeter.setTargetValue (peak);
}
