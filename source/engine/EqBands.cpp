#include "PluginProcessor.h"

namespace
{
    bool isLowBand (const juce::String& bandParameterID)
    {
        return bandParameterID.equalsIgnoreCase (ParamID::inlpbellfreq)
            || bandParameterID.equalsIgnoreCase (ParamID::sclpbellfreq);
    }

    // Very low bell frequencies at high sample rates push the biquads towards their precision
    // limits, so the EQ1 bands start higher there.
    float lowBandFloorFor (int sampleRate)
    {
        if (sampleRate <= 96000)
            return 15.0f;

        if (sampleRate <= 191999)
            return 20.0f;

        return sampleRate > 383999 ? 40.0f : 25.0f;
    }
}

void PluginProcessor::updateEqFilterBand (const juce::String& bandParameterID, FilterBand& band, float frequency,
                                          float q, float drift, float gainFactor) noexcept
{
    const auto e = 1.0f + drift;
    auto f = e * frequency;

    if (isLowBand (bandParameterID))
    {
        const auto rate = (int) processSpec.sampleRate;
        lowBellRangeStart = lowBandFloorFor (rate);

        if (rate > 96000)
            f = juce::jmax (f, lowBellRangeStart);
    }

    lowBellFrequencyFloor.store ((int) lowBellRangeStart);

    band.frequency = f;
    band.q = e * q;
    band.gainFactor = e * gainFactor;
    band.updateCoefficients (processSpec.sampleRate);
}

// Every band holds state for two channels at least: the detector can carry a stereo side
// chain while the main bus is mono.
void PluginProcessor::prepareFilterBands (const juce::dsp::ProcessSpec& spec)
{
    auto bandSpec = spec;
    bandSpec.numChannels = juce::jmax (2u, spec.numChannels);

    sidechainHpf1Pole->prepare (bandSpec);

    for (auto* bank : { &eqShelves, &eqBandPasses, &eqPeaksFirst, &eqPeaksSecond })
        for (auto& band : *bank)
            band->prepare (bandSpec);
}
