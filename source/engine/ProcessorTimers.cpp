#include "PluginProcessor.h"

void PluginProcessor::timerCallback (int timerID)
{
    if (timerID == grMeterParameterTimer)
    {
        const auto latency = pendingLatencyReport.exchange (-1);

        if (latency >= 0)
            setLatencySamples (latency);
    }
}

bool PluginProcessor::isSectionOn (juce::String id) const
{
    if (id.equalsIgnoreCase (ParamID::hpass))   return sidechainHpfSectionOn.load();
    if (id.equalsIgnoreCase (ParamID::o2))      return o2SectionOn.load();
    if (id.equalsIgnoreCase (ParamID::clipper)) return clipperSectionOn.load();
    return true;
}

float PluginProcessor::getGainReductionDb() const noexcept       { return gainReductionDb.load(); }
int PluginProcessor::getGrLimitActive() const noexcept           { return grLimitActive.load(); }
float PluginProcessor::getPeakLevelDb (bool, int) const noexcept { return -100.0f; }
float PluginProcessor::getRmsLevelDb (bool, int) const noexcept  { return -100.0f; }
float PluginProcessor::getClipAmount() const noexcept            { return publishedClipAmount.load(); }
float PluginProcessor::getBrickwallGainReduction() const noexcept { return publishedBrickwallReduction.load(); }

float PluginProcessor::measureChannelPeak (float& out, const juce::AudioBuffer<double>& buffer, int channel) const noexcept
{
    if (channel >= getMainBusNumInputChannels())
        return -100.0f;

    if (buffer.hasBeenCleared())
        return out = 0.0f;

    return out = (float) buffer.getMagnitude (channel, 0, buffer.getNumSamples());
}

void PluginProcessor::requestPeakHoldRestart() noexcept
{
    peakHoldRestartTimeMs.store (juce::Time::getMillisecondCounter());
    peakHoldRestartPending.store (true);
}
