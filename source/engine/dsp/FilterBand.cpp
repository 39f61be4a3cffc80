#include "FilterBand.h"

#include <cmath>

namespace
{
    using Makers = juce::dsp::IIR::ArrayCoefficients<double>;

    // A first-order band holds three values, every other type five; the count is fixed from
    // construction, so later updates never resize the array the channel filters read.
    juce::dsp::IIR::Coefficients<double>* makeSilentCoefficients (int type)
    {
        if (type == FilterBand::firstOrderHighPass)
            return new juce::dsp::IIR::Coefficients<double> (0.0, 0.0, 0.0, 0.0);

        return new juce::dsp::IIR::Coefficients<double> (0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    }

    // Writes a maker's b0.., a0.. values normalised by a0 into the shared array, in place
    template <size_t Num>
    void writeNormalised (juce::Array<double>& target, const std::array<double, Num>& values) noexcept
    {
        constexpr auto a0Index = Num / 2;

        if (target.size() != (int) Num - 1)
            return;

        const auto a0 = values[a0Index];
        const auto a0Inverse = a0 != 0.0 ? 1.0 / a0 : 0.0;
        auto* destination = target.getRawDataPointer();

        for (size_t i = 0; i < Num; ++i)
            if (i != a0Index)
                *destination++ = values[i] * a0Inverse;
    }

    bool isUsableSetting (double sampleRate, float frequency, float q, float gainFactor) noexcept
    {
        return sampleRate > 0.0 && frequency > 0.0f && q > 0.0f
            && std::isfinite (frequency) && std::isfinite (q) && std::isfinite (gainFactor);
    }
}

FilterBand::FilterBand (int filterType)
    : coefficients (makeSilentCoefficients (filterType)),
      type (filterType)
{
}

void FilterBand::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;

    const auto numChannels = (size_t) spec.numChannels;

    if (filters.size() > numChannels)
        filters.erase (filters.begin() + (std::ptrdiff_t) numChannels, filters.end());

    while (filters.size() < numChannels)
        filters.emplace_back (coefficients);

    updateCoefficients (spec.sampleRate);

    for (auto& filter : filters)
        filter.reset();
}

void FilterBand::updateCoefficients (double sampleRate) noexcept
{
    if (! isUsableSetting (sampleRate, frequency, q, gainFactor))
        return;

    // Above half the sample rate every one of these designs turns unstable
    const auto f = juce::jmin ((double) frequency, 0.499 * sampleRate);
    const auto quality = (double) q;
    const auto gain = juce::jmax ((double) gainFactor, 1.0e-15);
    auto& target = coefficients->coefficients;

    switch (type)
    {
        case lowPass:            writeNormalised (target, Makers::makeLowPass (sampleRate, f, quality)); break;
        case highPass:           writeNormalised (target, Makers::makeHighPass (sampleRate, f, quality)); break;
        case bandPass:           writeNormalised (target, Makers::makeBandPass (sampleRate, f, quality)); break;
        case lowShelf:           writeNormalised (target, Makers::makeLowShelf (sampleRate, f, quality, gain)); break;
        case highShelf:          writeNormalised (target, Makers::makeHighShelf (sampleRate, f, quality, gain)); break;
        case firstOrderHighPass: writeNormalised (target, Makers::makeFirstOrderHighPass (sampleRate, f)); break;
        case peak:               writeNormalised (target, Makers::makePeakFilter (sampleRate, f, quality, gain)); break;
        default: break;
    }
}

void FilterBand::process (juce::AudioBuffer<double>& buffer) noexcept
{
    const auto numChannels = juce::jmin ((size_t) buffer.getNumChannels(), filters.size());
    const auto numSamples = (size_t) buffer.getNumSamples();

    if (numSamples == 0)
        return;

    for (size_t channel = 0; channel < numChannels; ++channel)
    {
        double* samples[] { buffer.getWritePointer ((int) channel) };
        juce::dsp::AudioBlock<double> block (samples, 1, numSamples);
        filters[channel].process (juce::dsp::ProcessContextReplacing<double> (block));
        filters[channel].snapToZero();
    }
}
