#include "BufferConversion.h"

namespace
{
    template <typename Source, typename Destination>
    void convertInto (const juce::AudioBuffer<Source>& source, juce::AudioBuffer<Destination>& destination) noexcept
    {
        destination.makeCopyOf (source, true);
    }
}

juce::AudioBuffer<double> copyToDoubleBuffer (const juce::AudioBuffer<float>& source)
{
    juce::AudioBuffer<double> result;
    convertInto (source, result);
    return result;
}

juce::AudioBuffer<float> copyToFloatBuffer (const juce::AudioBuffer<double>& source)
{
    juce::AudioBuffer<float> result;
    convertInto (source, result);
    return result;
}

void copyToDoubleBuffer (const juce::AudioBuffer<float>& source, juce::AudioBuffer<double>& destination) noexcept
{
    convertInto (source, destination);
}

void copyToFloatBuffer (const juce::AudioBuffer<double>& source, juce::AudioBuffer<float>& destination) noexcept
{
    convertInto (source, destination);
}
