#pragma once

#if Q27_WIDE_LANES
// The usable-sample copy four samples at a time, with AVX2: copies the whole quads of numSamples,
// each unusable sample as 0, and returns how many samples it did; the caller does the rest. Call
// it only where the processor has AVX2.
int wideCopyUsableSamples (const double* source, double* destination, int numSamples) noexcept;
#endif
