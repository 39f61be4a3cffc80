// Built with AVX2 (see CMakeLists.txt), and includes nothing another unit could take an inline
// function from: only its entry is visible to the rest of the library.

#include "WideFiniteSamples.h"

#if Q27_WIDE_LANES

#ifndef __AVX2__
 #error "This unit must be compiled with AVX2"
#endif

#include <immintrin.h>

int wideCopyFiniteSamples (const double* source, double* destination, int numSamples) noexcept
{
    // x - x is exactly 0 for every finite x and NaN otherwise; the mask keeps the sample's own bits
    const auto zero = _mm256_setzero_pd();
    int i = 0;

    for (; i + 4 <= numSamples; i += 4)
    {
        const auto x = _mm256_loadu_pd (source + i);
        const auto finite = _mm256_cmp_pd (_mm256_sub_pd (x, x), zero, _CMP_EQ_OQ);
        _mm256_storeu_pd (destination + i, _mm256_and_pd (finite, x));
    }

    return i;
}

#endif
