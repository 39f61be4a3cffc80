#pragma once

#include <juce_dsp/juce_dsp.h>

// Where a sample that is not a number, or is infinite, must count as silence: a glitch upstream
// would otherwise settle in every recursive state of the chain for good.

// Copies numSamples samples, each non-finite one as 0; finite samples keep their bits. Wide takes
// four samples at a time, only where the processor has AVX2 (CompressorCore::wideLanesSupported).
void copyFiniteSamples (const double* source, double* destination, int numSamples, bool wide) noexcept;

// Whether the last sample of every channel is finite, for units whose state is their last output
bool endsFinite (const juce::dsp::AudioBlock<double>& block) noexcept;
