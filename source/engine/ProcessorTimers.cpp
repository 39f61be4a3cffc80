#include "PluginProcessor.h"

namespace
{
    constexpr int peakHoldMs = 1000;
    constexpr int lengthenedPeakHoldMs = 2000;
    constexpr float grMeterFullScaleDb = 35.0f;

    float holdToDecibels (float hold) noexcept
    {
        return juce::Decibels::gainToDecibels (hold, -100.0f);
    }
}

void PluginProcessor::timerCallback (int timerID)
{
    if (timerID == modifiedMarkerTimer)
    {
        if (presetModified.exchange (false))
            setExtraSetting (1, redDotStateKey, extraType);
    }
    else if (timerID == peakHoldTimer)
    {
        resetPeakHoldsWhenDue();
    }
    else if (timerID == grMeterParameterTimer)
    {
        // -1 stands for nothing pending, so a latency of 0 is still reported.
        const auto latency = pendingLatencyReport.exchange (-1);

        if (latency >= 0)
            setLatencySamples (latency);

        feedGrMeterParameter();
    }
}

// The audio thread may not restart this timer itself (that takes the timer locks), so it only
// notes when the input last reached a new maximum. A tick that finds such a note holds the peaks
// until 2000 ms after it and keeps that longer period from then on.
void PluginProcessor::resetPeakHoldsWhenDue()
{
    if (peakHoldRestartPending.exchange (false))
    {
        peakHoldLengthened = true;
        // The unsigned difference stays right when the millisecond counter wraps. A restart time
        // stored meanwhile can make it slightly negative, which jmax below counts as 0.
        const auto sinceRestart = (int) (juce::Time::getMillisecondCounter() - peakHoldRestartTimeMs.load());
        const auto remaining = lengthenedPeakHoldMs - juce::jmax (0, sinceRestart);

        if (remaining > 0)
        {
            // A maximum 700 ms ago leaves 1300 ms. The tick after that finds no new note, resets
            // the holds and returns the timer to 2000 ms.
            startTimer (peakHoldTimer, remaining);
            return;
        }
    }

    // Holds are linear gains, and gainToDecibels turns any gain not above zero into its floor, so
    // -100 reads as -100 dB.
    for (auto* hold : { &inputPeakHold[0], &inputPeakHold[1], &outputPeakHold[0], &outputPeakHold[1] })
        hold->store (-100.0f);

    const auto period = peakHoldLengthened ? lengthenedPeakHoldMs : peakHoldMs;

    if (getTimerInterval (peakHoldTimer) != period)
        startTimer (peakHoldTimer, period);
}

// Only an AAX host has the meter parameter; a value is sent only when it changed.
void PluginProcessor::feedGrMeterParameter()
{
    if (! wrapperTypeName.equalsIgnoreCase ("AAX"))
        return;

    // 7 dB of reduction gives 0.2, and 35 dB or more gives 1.
    const auto v = juce::jlimit (0.0f, grMeterFullScaleDb, gainReductionDb.load()) / grMeterFullScaleDb;

    if (v == lastGrMeterValue)
        return;

    // The skew raises the fraction to the power 0.43, so 0.2 is sent as about 0.5 and small
    // reductions stay visible.
    const auto normalised = juce::NormalisableRange<float> (0.0f, 1.0f, 0.00001f, 0.43f).convertTo0to1 (v);

    if (auto* meter = apvts.getParameter (grMeterID))
        meter->setValueNotifyingHost (normalised);

    lastGrMeterValue = v;
}

// An id that matches none of the three counts as on.
bool PluginProcessor::isSectionOn (juce::String id) const
{
    if (id.equalsIgnoreCase (ParamID::hpass))   return sidechainHpfSectionOn.load();
    if (id.equalsIgnoreCase (ParamID::o2))      return o2SectionOn.load();
    if (id.equalsIgnoreCase (ParamID::clipper)) return clipperSectionOn.load();
    return true;
}

float PluginProcessor::getGainReductionDb() const noexcept { return gainReductionDb.load(); }
int PluginProcessor::getGrLimitActive() const noexcept     { return grLimitActive.load(); }

// The second channel reads only while the main bus has one
float PluginProcessor::getPeakLevelDb (bool isOutput, int channel) const noexcept
{
    if (channel != 0 && ! (channel == 1 && getMainBusNumInputChannels() > 1))
        return -100.0f;

    const auto& holds = isOutput ? outputPeakHold : inputPeakHold;
    return holdToDecibels (holds[channel].load());
}

float PluginProcessor::getRmsLevelDb (bool isOutput, int channel) const noexcept
{
    if (channel != 0 && ! (channel == 1 && getMainBusNumInputChannels() > 1))
        return -100.0f;

    const auto& levels = isOutput ? publishedOutputRms : publishedInputRms;
    return levels[channel].load();
}

float PluginProcessor::getClipAmount() const noexcept             { return publishedClipAmount.load(); }
float PluginProcessor::getBrickwallGainReduction() const noexcept { return publishedBrickwallReduction.load(); }

float PluginProcessor::measureChannelPeak (float& out, const juce::AudioBuffer<double>& buffer, int channel) const noexcept
{
    if (channel >= getMainBusNumInputChannels())
        return -100.0f;

    if (buffer.hasBeenCleared())
        return out = 0.0f;

    // A peak no float can hold reads as silence, as the level meters read it
    const auto peak = (float) buffer.getMagnitude (channel, 0, buffer.getNumSamples());
    return out = std::isfinite (peak) ? peak : 0.0f;
}

void PluginProcessor::requestPeakHoldRestart() noexcept
{
    // The time goes in before the flag, because the timer reads it once it sees the flag and would
    // otherwise pair the flag with an old time.
    peakHoldRestartTimeMs.store (juce::Time::getMillisecondCounter());
    peakHoldRestartPending.store (true);
}
