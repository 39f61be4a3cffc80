/*
 * Wraps two doubles as one value type, held in an SSE2 register where the platform has it and in a
 * plain array elsewhere, behind the same interface. Data comes in through load, broadcast or of,
 * goes through the operators and leaves through store, left or right. Comparisons replace
 * branches: their result goes through && into select, which picks a value per lane, or into
 * maskBits for an ordinary test. A mask has different contents in the two builds, so it must only
 * be passed to those functions, not used in arithmetic.
 */
#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <cmath>

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
#endif

// Two doubles side by side, for running a left and a right channel through the same arithmetic at
// once. Every operation is the plain IEEE one in each lane (no fused multiply-add), so a lane gives
// exactly what the same code gives on one channel alone.
struct LanePair
{
   #if JUCE_USE_SSE_INTRINSICS
    // The left channel sits in the low half and the right in the high half; the accessors and mask
    // bits rely on this order.
    __m128d value;

    // The unaligned load accepts any double pointer, but two doubles must be readable there.
    static LanePair load (const double* adjacent) noexcept      { return { _mm_loadu_pd (adjacent) }; }
    static LanePair broadcast (double x) noexcept               { return { _mm_set1_pd (x) }; }
    // The intrinsic takes the high lane first, hence right before left.
    static LanePair of (double left, double right) noexcept     { return { _mm_set_pd (right, left) }; }
    void store (double* adjacent) const noexcept                { _mm_storeu_pd (adjacent, value); }
    double left() const noexcept                                { return _mm_cvtsd_f64 (value); }
    // Only the low lane can be read out directly, so the high one is first copied down into it.
    double right() const noexcept                               { return _mm_cvtsd_f64 (_mm_unpackhi_pd (value, value)); }

    friend LanePair operator+ (LanePair a, LanePair b) noexcept { return { _mm_add_pd (a.value, b.value) }; }
    friend LanePair operator- (LanePair a, LanePair b) noexcept { return { _mm_sub_pd (a.value, b.value) }; }
    friend LanePair operator* (LanePair a, LanePair b) noexcept { return { _mm_mul_pd (a.value, b.value) }; }

    // Comparisons give a mask per lane, false where either side is not a number, as in C++
    friend LanePair operator>  (LanePair a, LanePair b) noexcept { return { _mm_cmpgt_pd (a.value, b.value) }; }
    friend LanePair operator>= (LanePair a, LanePair b) noexcept { return { _mm_cmpge_pd (a.value, b.value) }; }
    friend LanePair operator<  (LanePair a, LanePair b) noexcept { return { _mm_cmplt_pd (a.value, b.value) }; }
    friend LanePair operator<= (LanePair a, LanePair b) noexcept { return { _mm_cmple_pd (a.value, b.value) }; }
    friend LanePair operator== (LanePair a, LanePair b) noexcept { return { _mm_cmpeq_pd (a.value, b.value) }; }
    // Both sides are already computed, as there is no short circuit. The bitwise AND is a logical
    // one only because mask lanes are all ones or all zeros.
    friend LanePair operator&& (LanePair a, LanePair b) noexcept { return { _mm_and_pd (a.value, b.value) }; }

    // mask ? ifTrue : ifFalse in each lane
    static LanePair select (LanePair mask, LanePair ifTrue, LanePair ifFalse) noexcept
    {
        // Keeps the bits of ifTrue under the mask and those of ifFalse outside it, so a mask lane
        // with mixed bits would blend two numbers into a meaningless one.
        return { _mm_or_pd (_mm_and_pd (mask.value, ifTrue.value), _mm_andnot_pd (mask.value, ifFalse.value)) };
    }

    static LanePair maskOf (bool left, bool right) noexcept
    {
        // Each 64-bit lane is filled by two 32-bit integers, high lane first; -1 sets all their
        // bits. With left true and right false only the low lane is set, and maskBits gives 1.
        return { _mm_castsi128_pd (_mm_set_epi32 (right ? -1 : 0, right ? -1 : 0, left ? -1 : 0, left ? -1 : 0)) };
    }

    // Bit 0 for the left lane's mask, bit 1 for the right one's
    int maskBits() const noexcept                               { return _mm_movemask_pd (value); }

    // (double) (float) x in each lane
    LanePair inSinglePrecision() const noexcept                 { return { _mm_cvtps_pd (_mm_cvtpd_ps (value)) }; }

    // std::abs in each lane: the sign bit cleared
    LanePair magnitude() const noexcept                         { return { _mm_andnot_pd (_mm_set1_pd (-0.0), value) }; }
   #else
    // Index 0 is left and 1 is right, the order in which load and store use memory.
    double lanes[2];

    static LanePair load (const double* adjacent) noexcept      { return { { adjacent[0], adjacent[1] } }; }
    static LanePair broadcast (double x) noexcept               { return { { x, x } }; }
    static LanePair of (double left, double right) noexcept     { return { { left, right } }; }
    void store (double* adjacent) const noexcept                { adjacent[0] = lanes[0]; adjacent[1] = lanes[1]; }
    double left() const noexcept                                { return lanes[0]; }
    double right() const noexcept                               { return lanes[1]; }

    friend LanePair operator+ (LanePair a, LanePair b) noexcept { return { { a.lanes[0] + b.lanes[0], a.lanes[1] + b.lanes[1] } }; }
    friend LanePair operator- (LanePair a, LanePair b) noexcept { return { { a.lanes[0] - b.lanes[0], a.lanes[1] - b.lanes[1] } }; }
    friend LanePair operator* (LanePair a, LanePair b) noexcept { return { { a.lanes[0] * b.lanes[0], a.lanes[1] * b.lanes[1] } }; }

    // Applies the test to each lane in turn and is shared by the comparisons below; the overload
    // taking two bools builds a mask from known answers.
    template <typename Test>
    static LanePair maskOf (LanePair a, LanePair b, Test test) noexcept
    {
        // A mask lane here is the number 1.0 or 0.0, not a bit pattern as in the SSE2 branch.
        return { { test (a.lanes[0], b.lanes[0]) ? 1.0 : 0.0, test (a.lanes[1], b.lanes[1]) ? 1.0 : 0.0 } };
    }

    friend LanePair operator>  (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x > y; }); }
    friend LanePair operator>= (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x >= y; }); }
    friend LanePair operator<  (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x < y; }); }
    friend LanePair operator<= (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x <= y; }); }
    friend LanePair operator== (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x == y; }); }
    friend LanePair operator&& (LanePair a, LanePair b) noexcept { return maskOf (a, b, [] (double x, double y) { return x != 0.0 && y != 0.0; }); }

    static LanePair select (LanePair mask, LanePair ifTrue, LanePair ifFalse) noexcept
    {
        // A mask of { 1.0, 0.0 } takes the left lane from ifTrue and the right from ifFalse.
        return { { mask.lanes[0] != 0.0 ? ifTrue.lanes[0] : ifFalse.lanes[0], mask.lanes[1] != 0.0 ? ifTrue.lanes[1] : ifFalse.lanes[1] } };
    }

    static LanePair maskOf (bool left, bool right) noexcept      { return { { left ? 1.0 : 0.0, right ? 1.0 : 0.0 } }; }
    // A mask set in the right lane alone gives 2, in both lanes 3, matching the SSE2 bit order.
    int maskBits() const noexcept                               { return (lanes[0] != 0.0 ? 1 : 0) | (lanes[1] != 0.0 ? 2 : 0); }
    LanePair inSinglePrecision() const noexcept                 { return { { (double) (float) lanes[0], (double) (float) lanes[1] } }; }
    LanePair magnitude() const noexcept                         { return { { std::abs (lanes[0]), std::abs (lanes[1]) } }; }
   #endif
};
