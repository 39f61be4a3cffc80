#include "PluginProcessor.h"
#include "engine/dsp/StereoRms.h"

namespace
{
    // The sum of every channel's RMS over the block (the chain's buffers have one or two)
    float summedRms (const juce::AudioBuffer<double>& buffer, bool together)
    {
        jassert (buffer.getNumChannels() <= 2);

        double levels[2];
        measureRmsLevels (buffer, together, levels);
        float sum = 0.0f;

        for (int ch = 0; ch < juce::jmin (2, buffer.getNumChannels()); ++ch)
            sum += (float) levels[ch];

        return sum;
    }

    // The level of the channels' mean RMS; silence, and a level that is not a finite number, count
    // as -100 dB (two infinite levels would give the meter an undefined difference)
    float meanLevelDb (float summed, int numChannels)
    {
        const auto mean = numChannels > 0 ? summed / (float) numChannels : 0.0f;
        return mean > 0.0f && std::isfinite (mean) ? juce::jmax (-100.0f, 20.0f * std::log10 (mean)) : -100.0f;
    }
}

// The clipper and the meter of the level it removed. The peak meter shows a rise at once and
// glides down over the ramp; the RMS meter glides both ways, two and a half times as fast.
void PluginProcessor::processClipper (juce::AudioBuffer<double>& buffer) noexcept
{
    const auto numChannels = buffer.getNumChannels();
    const auto numSamples = buffer.getNumSamples();
    const auto levelBefore = summedRms (buffer, useFastPaths);

    if (clipperSectionOn.load())
        runLimiter (*clipper, buffer);

    const auto levelAfter = summedRms (buffer, useFastPaths);
    const double clipAmount = meanLevelDb (levelBefore, numChannels) - meanLevelDb (levelAfter, numChannels);

    if (mirror (Param::clipmetermode) != 0.0f)
    {
        clipMeterRamp.skip (numSamples);

        if (clipMeterRamp.getCurrentValue() < clipAmount)
            clipMeterRamp.setCurrentAndTargetValue (clipAmount);
        else
            clipMeterRamp.setTargetValue (clipAmount);
    }
    else
    {
        clipMeterRamp.skip ((int) (numSamples * 2.5));
        clipMeterRamp.setTargetValue (clipAmount);
    }

    publishedClipAmount.store ((float) clipMeterRamp.getCurrentValue());
}
