#pragma once

#if Q27_WIDE_LANES
// The finite copy four samples at a time, with AVX2: copies the whole quads of numSamples, each
// non-finite sample as 0, and returns how many samples it did; the caller does the rest. Call it
// only where the processor has AVX2.
int wideCopyFiniteSamples (const double* source, double* destination, int numSamples) noexcept;
#endif
