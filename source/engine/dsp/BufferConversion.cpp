/*
 * Converts audio blocks between float and double. The copy functions leave the work to JUCE's
 * makeCopyOf, while the convert functions run convertSamples on each channel and turn to
 * makeCopyOf for a cleared source or, on the way back to float, for differing sizes.
 */
#include "BufferConversion.h"

#if JUCE_USE_SSE_INTRINSICS
 #include <emmintrin.h>
#endif

namespace
{
    template <typename Source, typename Destination>
    void convertInto (const juce::AudioBuffer<Source>& source, juce::AudioBuffer<Destination>& destination) noexcept
    {
        // The true keeps the destination's storage when it is large enough. A cleared source
        // leaves the destination cleared as well.
        destination.makeCopyOf (source, true);
    }

    void convertSamples (const float* source, double* destination, int numSamples) noexcept
    {
        int i = 0;

       #if JUCE_USE_SSE_INTRINSICS
        // Ten samples take two rounds of four here, and the plain loop below does the last two.
        // Without SSE that loop does them all.
        for (; i + 4 <= numSamples; i += 4)
        {
            const auto four = _mm_loadu_ps (source + i);
            _mm_storeu_pd (destination + i, _mm_cvtps_pd (four));
            // _mm_cvtps_pd reads only the two low floats, so the upper two are moved down first.
            _mm_storeu_pd (destination + i + 2, _mm_cvtps_pd (_mm_movehl_ps (four, four)));
        }
       #endif

        for (; i < numSamples; ++i)
            destination[i] = (double) source[i];
    }

    void convertSamples (const double* source, float* destination, int numSamples) noexcept
    {
        int i = 0;

       #if JUCE_USE_SSE_INTRINSICS
        // Each conversion leaves two floats in the low half of its register, and _mm_movelh_ps
        // joins the halves.
        for (; i + 4 <= numSamples; i += 4)
            _mm_storeu_ps (destination + i, _mm_movelh_ps (_mm_cvtpd_ps (_mm_loadu_pd (source + i)),
                                                           _mm_cvtpd_ps (_mm_loadu_pd (source + i + 2))));
       #endif

        for (; i < numSamples; ++i)
            destination[i] = (float) source[i];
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

void convertToDouble (const juce::AudioBuffer<float>& source, juce::AudioBuffer<double>& destination) noexcept
{
    if (source.hasBeenCleared())
    {
        convertInto (source, destination);
        return;
    }

    // Old contents need not be kept, as every sample is overwritten below.
    destination.setSize (source.getNumChannels(), source.getNumSamples(), false, false, true);

    for (int ch = 0; ch < source.getNumChannels(); ++ch)
        convertSamples (source.getReadPointer (ch), destination.getWritePointer (ch), source.getNumSamples());
}

void convertToFloat (const juce::AudioBuffer<double>& source, juce::AudioBuffer<float>& destination, int numChannels) noexcept
{
    // This path converts every channel, whatever numChannels says, and resizes the destination to
    // match the source.
    if (source.hasBeenCleared() || source.getNumChannels() != destination.getNumChannels()
        || source.getNumSamples() != destination.getNumSamples())
    {
        convertInto (source, destination);
        return;
    }

    // Channels from numChannels on keep what the destination already holds.
    for (int ch = 0; ch < juce::jmin (numChannels, source.getNumChannels()); ++ch)
        convertSamples (source.getReadPointer (ch), destination.getWritePointer (ch), source.getNumSamples());
}
