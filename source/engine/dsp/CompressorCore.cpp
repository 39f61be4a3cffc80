/*
 * Turns a detector's envelope into a compressor or expander gain and applies it to the samples.
 * update() derives the curve's constants from the settings and prepare() sizes the buffers, so
 * both come before processing. Each sample passes through the detector, the curve in decibels, the
 * limit on gain reduction and an exponential. Stereo blocks take the same steps several lanes at a
 * time through StereoPass, which leaves its results in frameGains and frameDecibels; blocks that
 * do not fit there go through one channel at a time. The envelopes, the last gain and the meter
 * carry over between blocks.
 */
#include "CompressorCore.h"
#include "GainCurveLanes.h"
#include "LanePair.h"
#include "WideGainCurve.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    using gaincurve::decibelsPerNeper;
    using gaincurve::nepersPerDecibel;
    using gaincurve::smallestNormal;
    constexpr double infinity = std::numeric_limits<double>::infinity();

    // memcpy is the defined way to view the same bits as another type; a pointer cast would break
    // the aliasing rules.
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

    // The per-sample logarithm and exponential, in the manner of the C library's but inline and
    // without its special cases, at about half its cost. Both stay within 1e-12 relative, far
    // inside the single-precision rounding of the gain. The lane versions in GainCurveLanes.h
    // do the same operations.

    // ln x for a positive finite x
    inline double naturalLog (double x) noexcept
    {
        // x splits into 2^exponent times m with m in [1, 2): 6 becomes 2^2 times 1.5. The result
        // is exponent * ln 2 + ln m.
        auto bits = toBits (x);
        auto exponent = (int) (bits >> 52) - 1023;

        // An exponent field of zero marks a subnormal number. Scaling it by 2^54 makes it normal,
        // and the 54 comes off the exponent again.
        if (exponent == -1023)
        {
            bits = toBits (x * 0x1p54);
            exponent = (int) (bits >> 52) - 1023 - 54;
        }

        // The top mantissa bits choose the table entry whose centre lies near m.
        const auto j = (int) (bits >> 45) & (LogExpTables::logSize - 1);
        const auto m = fromBits ((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
        // r is the small relative distance of m from that centre, so ln m is the centre's
        // logarithm plus ln(1 + r), which the series takes up to r^5 / 5.
        const auto r = m * logExpTables.inverseCentre[j] - 1.0;
        const auto r2 = r * r;
        const auto series = (r - 0.5 * r2) + r2 * r * ((1.0 / 3.0 - 0.25 * r) + 0.2 * r2);
        return (exponent * gaincurve::ln2 + logExpTables.logCentre[j]) + series;
    }

    // Splits e^x into 2^(n / 64) times e^r, with n the nearest whole number of steps. What is left
    // for r is at most about 0.0054 either way, so a polynomial of fourth degree is enough.
    inline double naturalExp (double x) noexcept
    {
        constexpr double shift = gaincurve::expShift;
        constexpr double stepsPerNeper = LogExpTables::expSize / gaincurve::ln2;
        constexpr double stepHigh = 0x1.62e42fefa39efp-7;   // ln 2 / 64, high and low parts
        constexpr double stepLow = 0x1.abc9e3b39803fp-62;

        // e^700 is about 1e304 and e^-700 about 1e-304, both normal doubles, so the exponent field
        // set below cannot run over.
        x = juce::jlimit (-700.0, 700.0, x);
        // Adding the large shift rounds the product to a whole number, which then sits in the low
        // mantissa bits.
        const auto shifted = x * stepsPerNeper + shift;
        const auto n = (std::int64_t) (toBits (shifted) - toBits (shift));
        const auto nd = shifted - shift;
        // Taking the step away in two parts keeps r exact beyond the rounding of ln 2 / 64 to one
        // double.
        const auto r = (x - nd * stepHigh) - nd * stepLow;
        const auto r2 = r * r;
        const auto p = (1.0 + r) + r2 * (0.5 + r * (1.0 / 6.0 + r * (1.0 / 24.0)));
        // The mask gives a j from 0 to 63 for negative n too: n = -1 gives j = 63 and -1 octaves,
        // which is 2^(63/64) / 2 = 2^(-1/64).
        const auto j = (int) (n & (LogExpTables::expSize - 1));
        const auto octaves = (std::uint64_t) ((n - j) / LogExpTables::expSize);
        // Adding to the exponent field multiplies by a power of two. Negative octaves work through
        // unsigned wraparound.
        const auto scale = fromBits (toBits (logExpTables.powersOfTwo[j]) + (octaves << 52));
        return scale * p;
    }
}

// The number work of the lane logarithm and exponential on LanePair
#if JUCE_USE_SSE_INTRINSICS
static gaincurve::LogParts<LanePair> logParts (LanePair x) noexcept
{
    // Unlike naturalLog this has no step for subnormal numbers. stepsAt therefore brings lanes
    // here only if they are normal or their result is replaced by unity.
    const auto bits = _mm_castpd_si128 (x.value);
    // The shift leaves each exponent in the low half of its 64-bit lane. The shuffle puts the two
    // side by side, where _mm_cvtepi32_pd reads its integers.
    const auto biased = _mm_shuffle_epi32 (_mm_srli_epi64 (bits, 52), _MM_SHUFFLE (3, 1, 2, 0));
    const LanePair exponent { _mm_sub_pd (_mm_cvtepi32_pd (biased), _mm_set1_pd (1023.0)) };
    const auto index = _mm_and_si128 (_mm_srli_epi64 (bits, 45), _mm_set_epi32 (0, LogExpTables::logSize - 1, 0, LogExpTables::logSize - 1));
    const auto j0 = _mm_cvtsi128_si32 (index);
    const auto j1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (index, _MM_SHUFFLE (3, 2, 3, 2)));
    const auto mantissa = _mm_and_si128 (bits, _mm_set_epi32 (0x000fffff, -1, 0x000fffff, -1));
    const LanePair m { _mm_castsi128_pd (_mm_or_si128 (mantissa, _mm_set_epi32 (0x3ff00000, 0, 0x3ff00000, 0))) };

    return { exponent, m, LanePair::of (logExpTables.inverseCentre[j0], logExpTables.inverseCentre[j1]),
             LanePair::of (logExpTables.logCentre[j0], logExpTables.logCentre[j1]) };
}

static LanePair clampedForExp (LanePair x) noexcept
{
    // With x as the second operand, min and max pass a NaN through, as jlimit does in the version
    // without SSE.
    return { _mm_min_pd (_mm_set1_pd (700.0), _mm_max_pd (_mm_set1_pd (-700.0), x.value)) };
}

// 2^(n / 64) for the whole number n that expShift left in the mantissa of shifted
static LanePair expScale (LanePair shifted) noexcept
{
    const auto n = _mm_sub_epi64 (_mm_castpd_si128 (shifted.value), _mm_castpd_si128 (_mm_set1_pd (gaincurve::expShift)));
    const auto j = _mm_and_si128 (n, _mm_set_epi32 (0, LogExpTables::expSize - 1, 0, LogExpTables::expSize - 1));
    const auto j0 = _mm_cvtsi128_si32 (j);
    const auto j1 = _mm_cvtsi128_si32 (_mm_shuffle_epi32 (j, _MM_SHUFFLE (3, 2, 3, 2)));

    // (n - j) / 64 shifted into the exponent field: the bits that a logical shift gets wrong for a
    // negative n leave the field again
    const auto octaves = _mm_slli_epi64 (_mm_srli_epi64 (_mm_sub_epi64 (n, j), 6), 52);
    // _mm_set_pd takes the upper lane first, hence j1 before j0.
    const auto powers = _mm_castpd_si128 (_mm_set_pd (logExpTables.powersOfTwo[j1], logExpTables.powersOfTwo[j0]));
    return LanePair { _mm_castsi128_pd (_mm_add_epi64 (powers, octaves)) };
}
#else
static gaincurve::LogParts<LanePair> logParts (LanePair x) noexcept
{
    // One row each for the exponent, the mantissa, the inverse centre and the centre's logarithm,
    // with left and right as columns.
    double lanes[4][2];

    for (int lane = 0; lane < 2; ++lane)
    {
        const auto bits = toBits (lane == 0 ? x.left() : x.right());
        const auto j = (int) (bits >> 45) & (LogExpTables::logSize - 1);
        lanes[0][lane] = (double) (int) (bits >> 52) - 1023.0;
        lanes[1][lane] = fromBits ((bits & 0x000fffffffffffffULL) | 0x3ff0000000000000ULL);
        lanes[2][lane] = logExpTables.inverseCentre[j];
        lanes[3][lane] = logExpTables.logCentre[j];
    }

    return { LanePair::load (lanes[0]), LanePair::load (lanes[1]), LanePair::load (lanes[2]), LanePair::load (lanes[3]) };
}

static LanePair clampedForExp (LanePair x) noexcept
{
    return LanePair::of (juce::jlimit (-700.0, 700.0, x.left()), juce::jlimit (-700.0, 700.0, x.right()));
}

static LanePair expScale (LanePair shifted) noexcept
{
    // The same split into table entry and octaves as at the end of naturalExp.
    const auto scale = [] (double s)
    {
        const auto n = (std::int64_t) (toBits (s) - toBits (gaincurve::expShift));
        const auto j = (int) (n & (LogExpTables::expSize - 1));
        const auto octaves = (std::uint64_t) ((n - j) / LogExpTables::expSize);
        return fromBits (toBits (logExpTables.powersOfTwo[j]) + (octaves << 52));
    };

    return LanePair::of (scale (shifted.left()), scale (shifted.right()));
}
#endif

namespace
{
    // -20 dB gives 0.1. From -100 dB down the gain is exactly zero, matching the floor the curves
    // put under the level.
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

bool CompressorCore::wideLanesSupported() noexcept
{
   #if Q27_WIDE_LANES
    // The processor is asked once, on the first call; later calls read the stored answer.
    static const bool supported = []
    {
        __builtin_cpu_init();
        return __builtin_cpu_supports ("avx2") != 0;
    }();
    return supported;
   #else
    return false;
   #endif
}

CompressorCore::CompressorCore()
{
    update();
}

void CompressorCore::prepare (const juce::dsp::ProcessSpec& spec)
{
    detector.prepare (spec.sampleRate, (int) spec.numChannels);
    // Two values per frame, left and right side by side.
    frameGains.resize (2 * (size_t) spec.maximumBlockSize);
    frameDecibels.resize (2 * (size_t) spec.maximumBlockSize);
    // The meter's ramp lasts half a second, 24000 samples at 48 kHz.
    gainReductionMeter.reset ((int) std::floor (0.5 * spec.sampleRate));
    update();
    resetEnvelopes();
}

// Has to run after a setting changes. The curve reads some settings directly and others through
// the constants derived here, so without it old and new values would mix.
void CompressorCore::update()
{
    // A threshold of -200 dB or less counts as zero gain, and its inverse becomes infinity without
    // a division by zero.
    thresholdGain = threshold <= -200.0 ? 0.0 : std::pow (10.0, threshold / 20.0);
    inverseThresholdGain = thresholdGain > 0.0 ? 1.0 / thresholdGain : infinity;
    inverseRatio = 1.0 / ratio;

    isExpander = direction == 1;
    // A ratio of 4 gives -0.75, so 8 dB above the threshold asks for -6 dB. The expander's slope
    // of +0.75 asks for the same -6 dB at 8 dB below it.
    const auto compressorSlope = inverseRatio - 1.0;
    slope = isExpander ? -compressorSlope : compressorSlope;

    halfKnee = knee / 2.0;
    // Chosen so that the parabola meets the straight line at the knee's edge. Ratio 4 and a 6 dB
    // knee give -0.0625; times 6 squared that is -2.25 dB, the same as -0.75 * 3. The expander
    // needs the negative compressor slope here too, since its squared distance is positive.
    quadraticScale = knee > 0.0 ? compressorSlope / (2.0 * knee) : 0.0;
    kneeLow = threshold - halfKnee;
    kneeHigh = threshold + halfKnee;
    kneeLowGain = gainOf (kneeLow);
    kneeHighGain = gainOf (kneeHigh);

    // Above 0 dBFS the power-law knee ends at full scale, which steepens its exponent
    const auto kneeTop = juce::jmin (0.0, kneeHigh);
    powerLawKneeActive = ratio > 1.0 && knee > 0.0 && kneeTop > kneeLow;
    // The exponent is the slope's share at the threshold, on a line from 0 at the knee's low end
    // to the full slope at its top. A whole knee gives half the slope, -0.375 for 4:1. With the
    // threshold at -1 dB and a 6 dB knee the top is cut from 2 to 0 dB, and the exponent becomes
    // -0.5625.
    powerLawKneeExponent = powerLawKneeActive ? lagrangeInterpolate (kneeLow, 0.0, kneeTop, slope, threshold) : 0.0;

    // A limit of 12 dB gives a gain of about 0.25.
    limitGain = (float) std::pow (10.0, -gainReductionLimit / 20.0);

    // givesUnity compares the envelope with these bounds: a compressor leaves envelopes at or
    // below its bound alone, an expander those at or above. A ratio of 1 changes nothing, so here
    // the bound takes in every envelope.
    if (compressorSlope == 0.0)
    {
        powerLawUnityBound = quadraticUnityBound = isExpander ? -infinity : infinity;
    }
    else if (isExpander)
    {
        powerLawUnityBound = powerLawKneeActive ? kneeHighGain : thresholdGain;
        // The level never falls below -100 dB, so with the knee's top at or under that every
        // envelope is at unity, and -infinity says so.
        quadraticUnityBound = kneeHigh > -100.0 ? kneeHighGain : -infinity;
    }
    else
    {
        powerLawUnityBound = powerLawKneeActive ? kneeLowGain : thresholdGain;
        // Here -infinity means the opposite: no envelope is let off early, because even the floor
        // of -100 dB can lie inside the knee.
        quadraticUnityBound = kneeLow > -100.0 ? kneeLowGain : -infinity;
    }

    detector.setTimes (attack, release);
}

forcedinline double CompressorCore::powerLawDecibels (double e, double logOfE) const noexcept
{
    // The floor of -100 dB only decides whether the level is in the knee. The gain uses the raw
    // level, so silence in an expander asks for -infinity dB, which limitedGain brings back to
    // -100 dB.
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
    // Here the floored level sets the gain as well. An expander at 4:1 with its threshold at -40
    // dB asks for 0.75 * -60 = -45 dB on silence.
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
    // A knee type other than 0 or 1 leaves every envelope at unity.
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

    // naturalLog takes positive numbers only. The 0.0 handed over for a silent envelope is not
    // used as a logarithm.
    return curveFromLog (e, e > 0.0 ? naturalLog (e) : 0.0);
}

forcedinline CompressorCore::GainStep CompressorCore::limitedGain (double curve) const noexcept
{
    // Rounding to float comes before the comparisons, so the limit, the unity test and the
    // reported decibels all work from the same number.
    const auto requested = (float) juce::jmax (-100.0, curve);

    // With a limit of 12 dB a request of -20 dB becomes -12 dB and raises the flag. A request of
    // exactly -12 dB does not.
    if (-gainReductionLimit > (double) requested)
        return { (float) -gainReductionLimit, limitGain, false, 1 };

    if (requested == 0.0f)
        return { requested, 1.0f, false, 0 };

    // At -100 dB the gain is a true zero. Above that the 0.0f is a placeholder that stepFor
    // replaces with the exponential.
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
    // -20 dB is about -2.303 nepers, which gives a gain of 0.1.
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
        // The key sample is read before the product is stored, so detectorSamples and samples may
        // be the same buffer.
        samples[i] *= (double) gainFor (detector.processSample (channel, detectorSamples[i]), flag);
        decibelSum += (double) lastGainDb;
    }

    // The flag is that of the last sample, or 0 for an empty block.
    return flag;
}

// One core's state for a stereo pass: its curve in both lanes and its envelopes in locals (the
// samples the pass writes could otherwise be the core's own members, as far as the compiler knows)
struct CompressorCore::StereoPass
{
    // Reads envelopes 0 and 1 without a check, so the caller asks holdsStereoBlock first.
    explicit StereoPass (CompressorCore& c)
        : core (c), settings (c.curveSettings()), curve (settings),
          attack (LanePair::broadcast (c.detector.attackCoefficient)), release (LanePair::broadcast (c.detector.releaseCoefficient)),
          envelopes (LanePair::of (c.detector.envelope[0], c.detector.envelope[1]))
    {
    }

    // The curve's steps: unity where it gives 0 dB, the lanes together where both logarithms are
    // of normal numbers, else one by one
    forcedinline Steps stepsAt (LanePair e) const noexcept
    {
        // Bit 0 of a mask stands for the left lane and bit 1 for the right, so 3 means both. A
        // left lane at unity (1) and a normal right lane (2) still go together.
        const auto unityLanes = curve.unityMask (e);
        const auto unityBits = unityLanes.maskBits();
        const auto normalBits = (e >= LanePair::broadcast (smallestNormal)).maskBits();

        if (unityBits == 3)
            return curve.unity;

        if ((unityBits | normalBits) == 3)
            return gaincurve::stepsFor (curve, gaincurve::requestedDecibels (curve, e, unityLanes, unityBits != 0));

        // Reached when a lane is neither at unity nor a normal number, such as silence in an
        // expander; curveDecibels handles zero and subnormal envelopes.
        float gains[2];
        const GainStep one[] { core.stepFor (core.curveDecibels (e.left()), gains[0]), core.stepFor (core.curveDecibels (e.right()), gains[1]) };
        return { LanePair::of (one[0].decibels, one[1].decibels), LanePair::of (gains[0], gains[1]),
                 LanePair::maskOf (one[0].limitFlag != 0, one[1].limitFlag != 0) };
    }

    // The steps of a block's frames: their gains (left and right side by side) into frames, their
    // decibels into decibels; four lanes at a time where the machine has them, two for what they leave
    void run (const double* keyLeft, const double* keyRight, double* frames, double* decibels, int numFrames, bool wide) noexcept
    {
        int frame = 0;

       #if Q27_WIDE_LANES
        // Where envelopes of silence stop the wide pass (an expander's do), they run on two lanes
        // for a stretch rather than going back and forth a pair at a time
        constexpr int framesOnTwoLanes = 64;

        if (wide)
        {
            // While the wide pass runs, the follower holds the current envelopes. They are copied
            // to the member before a stretch on two lanes and back after it.
            StereoFollower follower { attack.left(), release.left(), { envelopes.left(), envelopes.right() } };

            while (numFrames - frame >= 2)
            {
                frame += wideFollowAndSteps (settings, follower, keyLeft + frame, keyRight + frame,
                                             frames + 2 * frame, decibels + 2 * frame, numFrames - frame);

                // At most one frame is left, and the call to followAndStep after the wide pass
                // takes it.
                if (numFrames - frame < 2)
                    break;

                // The pair it stopped at has its envelopes followed
                stepFrame (frames + 2 * frame, decibels + 2 * frame);
                stepFrame (frames + 2 * frame + 2, decibels + 2 * frame + 2);
                frame += 2;

                envelopes = LanePair::load (follower.envelopes);
                frame = followAndStep (keyLeft, keyRight, frames, decibels, frame, juce::jmin (numFrames, frame + framesOnTwoLanes));
                envelopes.store (follower.envelopes);
            }

            // The last call below continues from these envelopes, and finish() stores them in the
            // detector.
            envelopes = LanePair::load (follower.envelopes);
        }
       #else
        juce::ignoreUnused (wide);
       #endif

        followAndStep (keyLeft, keyRight, frames, decibels, frame, numFrames);
    }

    // Frames from up to end on two lanes; returns end
    int followAndStep (const double* keyLeft, const double* keyRight, double* frames, double* decibels, int frame, int end) noexcept
    {
        for (; frame < end; ++frame)
        {
            envelopes = EnvelopeDetector::follow (envelopes, LanePair::of (keyLeft[frame], keyRight[frame]), attack, release);
            // The frame's slot first holds its envelopes, which stepFrame reads and overwrites
            // with the gains.
            envelopes.store (frames + 2 * frame);
            stepFrame (frames + 2 * frame, decibels + 2 * frame);
        }

        return end;
    }

    forcedinline void stepFrame (double* frame, double* decibels) const noexcept
    {
        const auto steps = stepsAt (LanePair::load (frame));
        steps.gains.store (frame);
        steps.decibels.store (decibels);
    }

    // The envelopes, and the right channel's last gain as the core's last, as a left-then-right
    // pass leaves them; the last flag
    int finish (int numSamples) noexcept
    {
        core.detector.envelope[0] = envelopes.left();
        core.detector.envelope[1] = envelopes.right();

        if (numSamples == 0)
            return 0;

        // The gains of the last frame follow from its envelopes alone, so they are worked out
        // again here instead of being kept during the run. An empty block has returned before this
        // and leaves the last gain as it was.
        const auto last = stepsAt (envelopes);
        core.lastGainDb = (float) last.decibels.right();
        core.lastGain = (float) last.gains.right();
        return (last.limited.maskBits() & 2) != 0 ? 1 : 0;
    }

    CompressorCore& core;
    // Members are initialised in the order they are declared, and curve is built from settings, so
    // settings has to stay ahead of it.
    const GainCurveSettings settings;
    const gaincurve::Curve<LanePair> curve;
    const LanePair attack, release;
    LanePair envelopes;
};

GainCurveSettings CompressorCore::curveSettings() const noexcept
{
    // The unity step passes through limitedGain like any other request, so the lanes get the same
    // gain, decibels and flag as the single path.
    float unityGain = 1.0f;
    const auto unity = stepFor (0.0, unityGain);

    // The values go in by position and many share a type, so their order must follow the fields of
    // GainCurveSettings. The limit passes through float to match the rounding in limitedGain.
    return { kneeType, isExpander, powerLawKneeActive, kneeType != 0 && kneeType != 1,
             kneeType == 0 ? powerLawUnityBound : quadraticUnityBound,
             threshold, thresholdGain, slope, kneeLow, kneeHigh, kneeLowGain, kneeHighGain,
             powerLawKneeExponent, halfKnee, quadraticScale, gainReductionLimit,
             (double) (float) -gainReductionLimit, (double) limitGain,
             (double) unity.decibels, (double) unityGain, unity.limitFlag != 0 };
}

bool CompressorCore::holdsStereoBlock (int numSamples) const noexcept
{
    // A core prepared for 512 frames has room for 1024 values, so 600 frames, needing 1200, do not
    // fit.
    return detector.envelope.size() >= 2 && 2 * (size_t) numSamples <= frameGains.size();
}

int CompressorCore::stereoSteps (const double* keyLeft, const double* keyRight, int numSamples) noexcept
{
    StereoPass pass (*this);
    pass.run (keyLeft, keyRight, frameGains.data(), frameDecibels.data(), numSamples, useWideLanes);
    return pass.finish (numSamples);
}

int CompressorCore::processStereoBlock (const double* keyLeft, const double* keyRight, double* left, double* right,
                                        int numSamples, double& decibelSum) noexcept
{
    if (! holdsStereoBlock (numSamples))
    {
        // The right channel's flag is returned, as StereoPass::finish does.
        const auto flag = processBlock (0, keyLeft, left, numSamples, decibelSum);
        juce::ignoreUnused (flag);
        return processBlock (1, keyRight, right, numSamples, decibelSum);
    }

    const auto flag = stereoSteps (keyLeft, keyRight, numSamples);
    const auto* gains = frameGains.data();
    const auto* decibels = frameDecibels.data();
    auto leftSum = decibelSum;

    for (int i = 0; i < numSamples; ++i)
    {
        left[i] *= gains[2 * i];
        right[i] *= gains[2 * i + 1];
        leftSum += decibels[2 * i];
    }

    decibelSum = leftSum;

    // The right channel is added after the whole of the left, in the order of two processBlock
    // calls, because the rounding of a floating-point sum depends on its order.
    for (int i = 0; i < numSamples; ++i)
        decibelSum += decibels[2 * i + 1];

    return flag;
}

// Moves the channel's envelope on by one sample, so it is called once per sample. gainLimitActive
// keeps the state of the latest call.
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

// Each stage keyed by its own input, as process() of first and then of second
void CompressorCore::processStereoInSeries (CompressorCore& first, CompressorCore& second,
                                            double* left, double* right, int numSamples) noexcept
{
    // The first stage has scaled both channels before the second reads them, so the second is
    // keyed by the first one's output.
    for (auto* stage : { &first, &second })
    {
        if (! stage->holdsStereoBlock (numSamples))
        {
            double* channels[] { left, right };
            juce::dsp::AudioBlock<double> block (channels, 2, (size_t) numSamples);
            stage->process (juce::dsp::ProcessContextReplacing<double> (block));
            continue;
        }

        const auto flag = stage->stereoSteps (left, right, numSamples);
        const auto* gains = stage->frameGains.data();
        double lowestGain = 1.0, highestGain = 1.0;

        // The gains of both channels lie side by side, so one loop covers the two.
        for (int i = 0; i < 2 * numSamples; ++i)
        {
            lowestGain = juce::jmin (lowestGain, gains[i]);
            highestGain = juce::jmax (highestGain, gains[i]);
        }

        for (int i = 0; i < numSamples; ++i)
        {
            left[i] *= gains[2 * i];
            right[i] *= gains[2 * i + 1];
        }

        // An empty block leaves the flag alone, as process() does when its loop does not run.
        if (numSamples > 0)
            stage->gainLimitActive = flag != 0;

        stage->updateGainReductionMeter (lowestGain, highestGain, numSamples);
    }
}

void CompressorCore::updateGainReductionMeter (double lowestGain, double highestGain, int numSamples) noexcept
{
    // The absolute value counts a boost like a cut, and a gain of zero reads as 100 dB. Extremes
    // of 0.25 and 1 give about 12 dB and 0 dB, so the peak is 12 dB.
    const auto reductionOf = [] (double gain) { return gain <= 0.0 ? 100.0 : std::abs (20.0 * std::log10 (gain)); };
    const auto peak = juce::jmax (reductionOf (lowestGain), reductionOf (highestGain));

    // The ramp first moves on by the block's length, so the peak is compared with the value at the
    // block's end. A higher peak shows at once; a lower one is approached over the ramp.
    gainReductionMeter.skip (numSamples);

    if (peak > gainReductionMeter.getCurrentValue())
        gainReductionMeter.setCurrentAndTargetValue (peak);
    else
        gainReductionMeter.setTargetValue (peak);
}
