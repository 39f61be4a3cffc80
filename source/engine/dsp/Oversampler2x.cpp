/*
 * Raises a block to the oversampled rate by repeating samples and brings it back through FIR
 * decimators, one per channel. On the way up, samples are narrowed to float in baseRateCopy, held
 * into oversampledBuffer and widened again into out. The factor sizes the buffers and goes into
 * the decimator designs, so setFactor must be followed by prepare. Interpolators and decimators
 * carry state from block to block until reset.
 */
#include "Oversampler2x.h"
#include "BufferConversion.h"

Oversampler2x::Oversampler2x() = default;

void Oversampler2x::setFactor (float newFactor) noexcept
{
    factor = newFactor;
    inverseFactor = 1.0f / newFactor;
}

void Oversampler2x::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    numChannels = juce::jmax (0, numChannels);
    interpolators.clear();

    for (int ch = 0; ch < numChannels; ++ch)
    {
        auto* interpolator = interpolators.add (new juce::Interpolators::ZeroOrderHold());
        interpolator->reset();
    }

    oversampledBuffer.setSize (numChannels, (int) ((float) maximumBlockSize * factor));
    oversampledBuffer.clear();
    baseRateCopy.setSize (numChannels, maximumBlockSize);
    baseRateCopy.clear();

    decimatorLeft.design (sampleRate, passbandEdge * sampleRate, (int) factor, decimatorOrder);

    if (numChannels == 2)
        decimatorRight.design (sampleRate, passbandEdge * sampleRate, (int) factor, decimatorOrder);
}

void Oversampler2x::reset() noexcept
{
    for (auto* interpolator : interpolators)
        interpolator->reset();

    decimatorLeft.reset();
    decimatorRight.reset();
}

void Oversampler2x::upsample (const juce::AudioBuffer<double>& in, juce::AudioBuffer<double>& out) noexcept
{
    const auto n = in.getNumSamples();
    const auto produced = (int) ((float) n * factor);
    jassert (in.getNumChannels() <= oversampledBuffer.getNumChannels());
    jassert (produced <= oversampledBuffer.getNumSamples());

    const auto held = juce::jmin (produced, oversampledBuffer.getNumSamples());
    const auto channels = juce::jmin (in.getNumChannels(), interpolators.size());

    copyToFloatBuffer (in, baseRateCopy);
    // Channels the input lacks stay silent, since out takes the prepared channel count rather than
    // the input's.
    oversampledBuffer.clear (0, held);

    // The ratio is input samples per output sample: at 0.5, 256 outputs consume 128 inputs.
    for (int ch = 0; ch < channels; ++ch)
        interpolators[ch]->process (inverseFactor, baseRateCopy.getReadPointer (ch),
                                    oversampledBuffer.getWritePointer (ch), held);

    out.setSize (oversampledBuffer.getNumChannels(), produced, false, false, true);

    for (int ch = 0; ch < out.getNumChannels(); ++ch)
    {
        const auto* source = oversampledBuffer.getReadPointer (ch);
        auto* destination = out.getWritePointer (ch);

        for (int i = 0; i < held; ++i)
            destination[i] = (double) source[i];

        // Only a block larger than prepared leaves a tail here, which must not keep old contents
        // of out.
        std::fill (destination + held, destination + produced, 0.0);
    }
}

void Oversampler2x::downsample (juce::AudioBuffer<double>& out, const juce::AudioBuffer<double>& in) noexcept
{
    const auto channels = in.getNumChannels();

    if (channels != 1 && channels != 2)
        return;

    // k counts base-rate samples: 256 in at a decimator factor of 2 give 128, or fewer if out is
    // shorter. The floor of 1 keeps a zero factor from dividing.
    const auto k = juce::jmin (out.getNumSamples(), in.getNumSamples() / juce::jmax (1, decimatorLeft.factor));
    FirDecimator* decimators[] { &decimatorLeft, &decimatorRight };

    for (int ch = 0; ch < juce::jmin (channels, out.getNumChannels()); ++ch)
        decimators[ch]->process (in.getReadPointer (ch), out.getWritePointer (ch), k);
}
