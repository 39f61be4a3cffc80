#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
#endif

// Two doubles side by side, for running a left and a right channel through the same arithmetic at
// once. Every operation is the plain IEEE one in each lane (no fused multiply-add), so a lane gives
// exactly what the same code gives on one channel alone.
struct LanePair
{
   #if JUCE_USE_SSE_INTRINSICS
    __m128d value;

    static LanePair load (const double* adjacent) noexcept      { return { _mm_loadu_pd (adjacent) }; }
    static LanePair broadcast (double x) noexcept               { return { _mm_set1_pd (x) }; }
    static LanePair of (double left, double right) noexcept     { return { _mm_set_pd (right, left) }; }
    void store (double* adjacent) const noexcept                { _mm_storeu_pd (adjacent, value); }
    double left() const noexcept                                { return _mm_cvtsd_f64 (value); }
    double right() const noexcept                               { return _mm_cvtsd_f64 (_mm_unpackhi_pd (value, value)); }

    friend LanePair operator+ (LanePair a, LanePair b) noexcept { return { _mm_add_pd (a.value, b.value) }; }
    friend LanePair operator- (LanePair a, LanePair b) noexcept { return { _mm_sub_pd (a.value, b.value) }; }
    friend LanePair operator* (LanePair a, LanePair b) noexcept { return { _mm_mul_pd (a.value, b.value) }; }
   #else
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
   #endif
};
