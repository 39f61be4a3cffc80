#pragma once

#include <juce_dsp/juce_dsp.h>

#include <limits>

// Where a sample the chain cannot hold must count as silence: a glitch upstream would otherwise
// settle in every recursive state of the chain for good. A usable sample is one a float holds:
// a number no larger in magnitude than the largest float. Only a double-precision host can send
// a finite one beyond that, and the chain's single-precision stages would turn it infinite.
constexpr double largestUsableSample = (double) std::numeric_limits<float>::max();

// Copies numSamples samples, each unusable one as 0; usable samples keep their bits. Wide takes
// four samples at a time, only where the processor has AVX2 (CompressorCore::wideLanesSupported).
void copyUsableSamples (const double* source, double* destination, int numSamples, bool wide) noexcept;

// Whether the last sample of every channel is finite, for units whose state is their last output
bool endsFinite (const juce::dsp::AudioBlock<double>& block) noexcept;
