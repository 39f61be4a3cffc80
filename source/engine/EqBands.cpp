#include "PluginProcessor.h"

void PluginProcessor::updateEqFilterBand (const juce::String&, FilterBand& band, float frequency,
                                          float q, float drift, float gainFactor) noexcept
{
    const auto e = 1.0f + drift;
    band.frequency = e * frequency;
    band.q = e * q;
    band.gainFactor = e * gainFactor;
    band.updateCoefficients (processSpec.sampleRate);
}

void PluginProcessor::prepareFilterBands (const juce::dsp::ProcessSpec& spec)
{
    sidechainHpf1Pole->prepare (spec);

    for (auto* bank : { &eqShelves, &eqBandPasses, &eqPeaksFirst, &eqPeaksSecond })
        for (auto& band : *bank)
            band->prepare (spec);
}
