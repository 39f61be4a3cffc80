#include "FilterBand.h"

// Pass-through stand-in until the filters are built
FilterBand::FilterBand (int filterType)
    : coefficients (new juce::dsp::IIR::Coefficients<double> (1.0, 0.0, 0.0, 1.0, 0.0, 0.0)),
      type (filterType)
{
}

void FilterBand::prepare (const juce::dsp::ProcessSpec& newSpec) { spec = newSpec; }
void FilterBand::updateCoefficients (double) noexcept {}
void FilterBand::process (juce::AudioBuffer<double>&) noexcept {}
