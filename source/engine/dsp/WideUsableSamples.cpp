// Built with AVX2 (see CMakeLists.txt), and includes nothing another unit could take an inline
// function from: only its entry is visible to the rest of the library.

#include "WideUsableSamples.h"

#if Q27_WIDE_LANES

#ifndef __AVX2__
 #error "This unit must be compiled with AVX2"
#endif

#include <cfloat>
#include <immintrin.h>

int wideCopyUsableSamples (const double* source, double* destination, int numSamples) noexcept
{
    // |x| <= the largest float is false for NaN as well (an ordered compare); the mask keeps the
    // sample's own bits
    const auto sign = _mm256_set1_pd (-0.0);
    const auto limit = _mm256_set1_pd ((double) FLT_MAX);
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto x = _mm256_loadu_pd (source + i);
        const auto usable = _mm256_cmp_pd (_mm256_andnot_pd (sign, x), limit, _CMP_LE_OQ);
        _mm256_storeu_pd (destination + i, _mm256_and_pd (usable, x));
    }

    return i;
}

#endif
