#pragma once

#include "LogExpTables.h"

// The gain computer's envelope step, curve, limit and exponential on any width of lanes: two in the compressor's
// own code (LanePair), four in the unit built for wider vector instructions. Each lane gives
// exactly what the one-channel code gives, operation for operation.
//
// Only plain data and templates live here: a template instantiated on a lane type of a unit's
// own gets that unit's instruction set and is seen by no other unit.
//
// A lane type offers broadcast, + - *, the comparisons as masks, && of masks, select, magnitude and
// inSinglePrecision; beside it, found by argument-dependent lookup, logParts, clampedForExp and
// expScale, which take the numbers apart.

// The curve's settings, as the compressor derives them, and its steps at 0 dB
struct GainCurveSettings
{
    int kneeType;
    bool isExpander, kneeActive, alwaysUnity;
    double bound, threshold, thresholdGain, slope, kneeLow, kneeHigh, kneeLowGain, kneeHighGain,
           kneeExponent, halfKnee, quadraticScale, gainReductionLimit, limitedDecibels, limitedGain;
    double unityDecibels, unityGain;
    bool unityLimited;
};

namespace gaincurve
{
    constexpr double ln2 = 0.693147180559945309417;
    constexpr double decibelsPerNeper = 20.0 / 2.302585092994045684;
    constexpr double nepersPerDecibel = 2.302585092994045684 / 20.0;
    constexpr double smallestNormal = 2.2250738585072014e-308;

    // Added to x / ln 2 * 64, it leaves the nearest whole number in the low bits of the mantissa
    constexpr double expShift = 0x1.8p52;

    constexpr double largest = 1.7976931348623157e308;

    // EnvelopeDetector's step on envelopes side by side, choosing without a branch
    template <typename Lanes>
    Lanes followEnvelopes (Lanes e, Lanes x, Lanes attack, Lanes release) noexcept
    {
        const auto v = x.magnitude();
        e = (e - v) * Lanes::select (v > e, attack, release) + v;

        // A non-finite input would hold the envelope undefined for good; it restarts from silence.
        return Lanes::select (e <= Lanes::broadcast (largest), e, Lanes::broadcast (0.0));
    }

    // Steps side by side: decibels and gains hold single-precision values, limited is a mask
    template <typename Lanes>
    struct Steps
    {
        Lanes decibels, gains, limited;
    };

    // A positive normal x = 2^exponent m, m in [1, 2), with the table entries of m's interval
    template <typename Lanes>
    struct LogParts
    {
        Lanes exponent, mantissa, inverseCentre, logCentre;
    };

    // The settings broadcast to every lane
    template <typename Lanes>
    struct Curve
    {
        explicit Curve (const GainCurveSettings& s) noexcept
            : kneeType (s.kneeType), isExpander (s.isExpander), kneeActive (s.kneeActive), alwaysUnity (s.alwaysUnity),
              bound (all (s.bound)), threshold (all (s.threshold)), thresholdGain (all (s.thresholdGain)), slope (all (s.slope)),
              kneeLow (all (s.kneeLow)), kneeHigh (all (s.kneeHigh)), kneeLowGain (all (s.kneeLowGain)), kneeHighGain (all (s.kneeHighGain)),
              kneeExponent (all (s.kneeExponent)), halfKnee (all (s.halfKnee)), minusHalfKnee (all (-s.halfKnee)),
              quadraticScale (all (s.quadraticScale)), minusLimit (all (-s.gainReductionLimit)),
              limitedDecibels (all (s.limitedDecibels)), limitedGain (all (s.limitedGain)),
              unity { all (s.unityDecibels), all (s.unityGain), s.unityLimited ? all (0.0) == all (0.0) : all (0.0) == all (1.0) }
        {
        }

        static Lanes all (double x) noexcept { return Lanes::broadcast (x); }

        // The lanes whose curve gives 0 dB without a logarithm
        Lanes unityMask (Lanes e) const noexcept
        {
            return alwaysUnity ? all (0.0) == all (0.0) : (isExpander ? e >= bound : e <= bound);
        }

        int kneeType;
        bool isExpander, kneeActive, alwaysUnity;
        Lanes bound, threshold, thresholdGain, slope, kneeLow, kneeHigh, kneeLowGain, kneeHighGain, kneeExponent,
              halfKnee, minusHalfKnee, quadraticScale, minusLimit, limitedDecibels, limitedGain;
        Steps<Lanes> unity;
    };

    // ln x of positive normal numbers: ln m = ln c + ln (m / c) with c the centre of m's 1/128
    // wide interval, so that |m / c - 1| < 1/256 and five terms of the series of ln (1 + r) suffice
    template <typename Lanes>
    Lanes naturalLogs (Lanes x) noexcept
    {
        const auto all = [] (double v) { return Lanes::broadcast (v); };
        const auto parts = logParts (x);
        const auto r = parts.mantissa * parts.inverseCentre - all (1.0);
        const auto r2 = r * r;
        const auto series = (r - all (0.5) * r2) + r2 * r * ((all (1.0 / 3.0) - all (0.25) * r) + all (0.2) * r2);
        return (parts.exponent * all (ln2) + parts.logCentre) + series;
    }

    // e^x = 2^(n/64) e^r with n the nearest whole number to 64 x / ln 2, |r| <= ln 2 / 128, and
    // e^r from five terms of its series; x is held to +-700 first
    template <typename Lanes>
    Lanes naturalExps (Lanes x) noexcept
    {
        constexpr double stepsPerNeper = LogExpTables::expSize / ln2;
        constexpr double stepHigh = 0x1.62e42fefa39efp-7;   // ln 2 / 64, high and low parts
        constexpr double stepLow = 0x1.abc9e3b39803fp-62;

        const auto all = [] (double v) { return Lanes::broadcast (v); };
        x = clampedForExp (x);
        const auto shifted = x * all (stepsPerNeper) + all (expShift);
        const auto nd = shifted - all (expShift);
        const auto r = (x - nd * all (stepHigh)) - nd * all (stepLow);
        const auto r2 = r * r;
        const auto p = (all (1.0) + r) + r2 * (all (0.5) + r * (all (1.0 / 6.0) + r * all (1.0 / 24.0)));
        return expScale (shifted) * p;
    }

    // The curve's request in dB, floored at -100 dB and rounded to single precision, where every lane
    // either gives 0 dB (unityLanes) or holds a positive normal number; each branch of the curve is
    // a choice between lanes
    template <typename Lanes>
    Lanes requestedDecibels (const Curve<Lanes>& c, Lanes e, Lanes unityLanes, bool anyUnity) noexcept
    {
        const auto zero = Lanes::broadcast (0.0), one = Lanes::broadcast (1.0), floor = Lanes::broadcast (-100.0);
        const auto atLeastFloor = [floor] (Lanes x) { return Lanes::select (floor < x, x, floor); };

        const auto logs = naturalLogs (anyUnity ? Lanes::select (unityLanes, one, e) : e);
        Lanes curve;

        if (c.kneeType == 0)
        {
            const auto rawLevel = logs * Lanes::broadcast (decibelsPerNeper);
            curve = c.isExpander ? Lanes::select (c.thresholdGain > e, c.slope * (rawLevel - c.threshold), zero)
                                 : Lanes::select (c.thresholdGain > e, zero, c.slope * (rawLevel - c.threshold));

            if (c.kneeActive)
            {
                const auto level = atLeastFloor (rawLevel);
                const auto inKnee = (level > c.kneeLow) && (level < c.kneeHigh);
                const auto inKneeCurve = c.isExpander ? Lanes::select (c.kneeHighGain > e, c.kneeExponent * (rawLevel - c.kneeHigh), zero)
                                                      : Lanes::select (c.kneeLowGain > e, zero, c.kneeExponent * (rawLevel - c.kneeLow));
                curve = Lanes::select (inKnee, inKneeCurve, curve);
            }
        }
        else
        {
            const auto d = atLeastFloor (logs * Lanes::broadcast (decibelsPerNeper)) - c.threshold;

            if (c.isExpander)
            {
                const auto bend = c.quadraticScale * (d - c.halfKnee) * (d - c.halfKnee);
                curve = Lanes::select (d >= c.halfKnee, zero, Lanes::select (d >= c.minusHalfKnee, bend, c.slope * d));
            }
            else
            {
                const auto bend = c.quadraticScale * (d + c.halfKnee) * (d + c.halfKnee);
                curve = Lanes::select (d <= c.minusHalfKnee, zero, Lanes::select (d <= c.halfKnee, bend, c.slope * d));
            }
        }

        return atLeastFloor (anyUnity ? Lanes::select (unityLanes, zero, curve) : curve).inSinglePrecision();
    }

    // The limit and the exponential applied to a request; a request of 0 dB gives the unity steps
    template <typename Lanes>
    Steps<Lanes> stepsFor (const Curve<Lanes>& c, Lanes requested) noexcept
    {
        const auto zero = Lanes::broadcast (0.0), one = Lanes::broadcast (1.0), floor = Lanes::broadcast (-100.0);
        const auto limited = c.minusLimit > requested;
        const auto exps = naturalExps (requested * Lanes::broadcast (nepersPerDecibel)).inSinglePrecision();
        const auto unlimitedGain = Lanes::select (requested == zero, one, Lanes::select (requested > floor, exps, zero));

        return { Lanes::select (limited, c.limitedDecibels, requested), Lanes::select (limited, c.limitedGain, unlimitedGain), limited };
    }
}
