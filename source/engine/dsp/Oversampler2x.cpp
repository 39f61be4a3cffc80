#include "Oversampler2x.h"

// Stand-in that repeats and drops samples until the real path is built
Oversampler2x::Oversampler2x() {}

void Oversampler2x::setFactor (float newFactor) noexcept
{
    factor = newFactor;
    inverseFactor = 1.0f / newFactor;
}

void Oversampler2x::prepare (double sampleRate, int maximumBlockSize, int numChannels)
{
    interpolators.clear();

    for (int ch = 0; ch < numChannels; ++ch)
        interpolators.add (new juce::Interpolators::ZeroOrderHold());
    oversampledBuffer.setSize (numChannels, maximumBlockSize * (int) factor);
    decimatorLeft.design (sampleRate, passbandEdge * sampleRate, (int) factor, decimatorOrder);
    decimatorRight.design (sampleRate, passbandEdge * sampleRate, (int) factor, decimatorOrder);
}

void Oversampler2x::upsample (const juce::AudioBuffer<double>& in, juce::AudioBuffer<double>& out) noexcept
{
    const auto n = in.getNumSamples();
    out.setSize (in.getNumChannels(), n * 2, false, false, true);

    for (int ch = 0; ch < in.getNumChannels(); ++ch)
        for (int i = 0; i < n; ++i)
            out.setSample (ch, 2 * i, in.getSample (ch, i)), out.setSample (ch, 2 * i + 1, in.getSample (ch, i));
}

void Oversampler2x::downsample (juce::AudioBuffer<double>& out, const juce::AudioBuffer<double>& in) noexcept
{
    if (in.getNumChannels() >= 1)
        decimatorLeft.process (in.getReadPointer (0), out.getWritePointer (0), out.getNumSamples());

    if (in.getNumChannels() == 2 && out.getNumChannels() >= 2)
        decimatorRight.process (in.getReadPointer (1), out.getWritePointer (1), out.getNumSamples());
}
