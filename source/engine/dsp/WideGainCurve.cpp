// Built with AVX2 (see CMakeLists.txt). Everything here is of this unit alone: the lane type and
// the templates instantiated on it, so no function compiled for AVX2 can stand in for one that
// the rest of the library calls on any processor.

#include "WideGainCurve.h"

#if Q27_WIDE_LANES

#ifndef __AVX2__
 #error "This unit must be compiled with AVX2"
#endif

#include <immintrin.h>

namespace
{
    // Two doubles side by side, for the envelope steps
    struct LaneDuo
    {
        __m128d value;

        static LaneDuo broadcast (double x) noexcept                { return { _mm_set1_pd (x) }; }
        friend LaneDuo operator+ (LaneDuo a, LaneDuo b) noexcept    { return { _mm_add_pd (a.value, b.value) }; }
        friend LaneDuo operator- (LaneDuo a, LaneDuo b) noexcept    { return { _mm_sub_pd (a.value, b.value) }; }
        friend LaneDuo operator* (LaneDuo a, LaneDuo b) noexcept    { return { _mm_mul_pd (a.value, b.value) }; }
        friend LaneDuo operator>  (LaneDuo a, LaneDuo b) noexcept   { return { _mm_cmpgt_pd (a.value, b.value) }; }
        friend LaneDuo operator<= (LaneDuo a, LaneDuo b) noexcept   { return { _mm_cmple_pd (a.value, b.value) }; }
        LaneDuo magnitude() const noexcept                          { return { _mm_andnot_pd (_mm_set1_pd (-0.0), value) }; }

        static LaneDuo select (LaneDuo mask, LaneDuo ifTrue, LaneDuo ifFalse) noexcept
        {
            return { _mm_blendv_pd (ifFalse.value, ifTrue.value, mask.value) };
        }
    };

    // Four doubles side by side, with the plain IEEE operation in each lane, as LanePair
    struct LaneQuad
    {
        __m256d value;

        static LaneQuad broadcast (double x) noexcept                { return { _mm256_set1_pd (x) }; }
        static LaneQuad load (const double* adjacent) noexcept       { return { _mm256_loadu_pd (adjacent) }; }
        void store (double* adjacent) const noexcept                 { _mm256_storeu_pd (adjacent, value); }

        friend LaneQuad operator+ (LaneQuad a, LaneQuad b) noexcept  { return { _mm256_add_pd (a.value, b.value) }; }
        friend LaneQuad operator- (LaneQuad a, LaneQuad b) noexcept  { return { _mm256_sub_pd (a.value, b.value) }; }
        friend LaneQuad operator* (LaneQuad a, LaneQuad b) noexcept  { return { _mm256_mul_pd (a.value, b.value) }; }

        friend LaneQuad operator>  (LaneQuad a, LaneQuad b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_GT_OQ) }; }
        friend LaneQuad operator>= (LaneQuad a, LaneQuad b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_GE_OQ) }; }
        friend LaneQuad operator<  (LaneQuad a, LaneQuad b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_LT_OQ) }; }
        friend LaneQuad operator<= (LaneQuad a, LaneQuad b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_LE_OQ) }; }
        friend LaneQuad operator== (LaneQuad a, LaneQuad b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_EQ_OQ) }; }
        friend LaneQuad operator&& (LaneQuad a, LaneQuad b) noexcept { return { _mm256_and_pd (a.value, b.value) }; }

        static LaneQuad select (LaneQuad mask, LaneQuad ifTrue, LaneQuad ifFalse) noexcept
        {
            return { _mm256_blendv_pd (ifFalse.value, ifTrue.value, mask.value) };
        }

        int maskBits() const noexcept                                { return _mm256_movemask_pd (value); }
        LaneQuad inSinglePrecision() const noexcept                  { return { _mm256_cvtps_pd (_mm256_cvtpd_ps (value)) }; }
    };

    __m256i bitsOf (LaneQuad x) noexcept            { return _mm256_castpd_si256 (x.value); }
    __m256i everyLane (long long x) noexcept        { return _mm256_set1_epi64x (x); }

    gaincurve::LogParts<LaneQuad> logParts (LaneQuad x) noexcept
    {
        // The biased exponent (x is positive) made a double exactly: its bits under those of 2^52
        const auto bits = bitsOf (x);
        const auto twoTo52 = _mm256_set1_pd (0x1p52);
        const auto biased = _mm256_sub_pd (_mm256_castsi256_pd (_mm256_or_si256 (_mm256_srli_epi64 (bits, 52), _mm256_castpd_si256 (twoTo52))), twoTo52);
        const auto index = _mm256_and_si256 (_mm256_srli_epi64 (bits, 45), everyLane (LogExpTables::logSize - 1));
        const auto mantissa = _mm256_or_si256 (_mm256_and_si256 (bits, everyLane (0x000fffffffffffffLL)), everyLane (0x3ff0000000000000LL));

        return { { _mm256_sub_pd (biased, _mm256_set1_pd (1023.0)) }, { _mm256_castsi256_pd (mantissa) },
                 { _mm256_i64gather_pd (logExpTables.inverseCentre, index, 8) },
                 { _mm256_i64gather_pd (logExpTables.logCentre, index, 8) } };
    }

    LaneQuad clampedForExp (LaneQuad x) noexcept
    {
        return { _mm256_min_pd (_mm256_set1_pd (700.0), _mm256_max_pd (_mm256_set1_pd (-700.0), x.value)) };
    }

    // 2^(n / 64) for the whole number n that expShift left in the mantissa of shifted
    LaneQuad expScale (LaneQuad shifted) noexcept
    {
        const auto n = _mm256_sub_epi64 (bitsOf (shifted), bitsOf (LaneQuad::broadcast (gaincurve::expShift)));
        const auto j = _mm256_and_si256 (n, everyLane (LogExpTables::expSize - 1));
        const auto octaves = _mm256_slli_epi64 (_mm256_srli_epi64 (_mm256_sub_epi64 (n, j), 6), 52);
        const auto powers = _mm256_castpd_si256 (_mm256_i64gather_pd (logExpTables.powersOfTwo, j, 8));
        return { _mm256_castsi256_pd (_mm256_add_epi64 (powers, octaves)) };
    }
}

// Two passes, so that neither holds the whole chain from envelope to gain: the out-of-order core
// overlaps far more of the short ones. The first follows the envelopes and leaves the curve's
// requests in decibels, the second turns them into steps.
int wideFollowAndSteps (const GainCurveSettings& settings, StereoFollower& follower, const double* keyLeft,
                        const double* keyRight, double* frames, double* decibels, int numFrames) noexcept
{
    const gaincurve::Curve<LaneQuad> curve (settings);
    const auto smallestNormal = LaneQuad::broadcast (gaincurve::smallestNormal), zero = LaneQuad::broadcast (0.0);
    const auto attack = LaneDuo::broadcast (follower.attack), release = LaneDuo::broadcast (follower.release);
    LaneDuo envelopes { _mm_loadu_pd (follower.envelopes) };
    int frame = 0;

    for (; frame + 2 <= numFrames; frame += 2)
    {
        const auto first = gaincurve::followEnvelopes (envelopes, LaneDuo { _mm_set_pd (keyRight[frame], keyLeft[frame]) }, attack, release);
        envelopes = gaincurve::followEnvelopes (first, LaneDuo { _mm_set_pd (keyRight[frame + 1], keyLeft[frame + 1]) }, attack, release);

        const LaneQuad e { _mm256_set_m128d (envelopes.value, first.value) };
        const auto unityLanes = curve.unityMask (e);
        const auto unityBits = unityLanes.maskBits();

        if (unityBits == 15)
        {
            zero.store (decibels + 2 * frame);
            continue;
        }

        if ((unityBits | (e >= smallestNormal).maskBits()) != 15)
        {
            e.store (frames + 2 * frame);
            break;
        }

        gaincurve::requestedDecibels (curve, e, unityLanes, unityBits != 0).store (decibels + 2 * frame);
    }

    _mm_storeu_pd (follower.envelopes, envelopes.value);

    for (int done = 0; done < frame; done += 2)
    {
        const auto requested = LaneQuad::load (decibels + 2 * done);
        const auto allUnity = _mm256_testz_si256 (bitsOf (requested), bitsOf (requested)) != 0;   // +0 in every lane
        const auto steps = allUnity ? curve.unity : gaincurve::stepsFor (curve, requested);
        steps.gains.store (frames + 2 * done);
        steps.decibels.store (decibels + 2 * done);
    }

    return frame;
}

#endif
