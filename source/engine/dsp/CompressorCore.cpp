#include "CompressorCore.h"

#include <cmath>
#include <limits>

namespace
{
    constexpr double decibelsPerNeper = 20.0 / 2.302585092994045684;
    constexpr double nepersPerDecibel = 2.302585092994045684 / 20.0;
    constexpr double infinity = std::numeric_limits<double>::infinity();

    double gainOf (double decibels)
    {
        return decibels <= -100.0 ? 0.0 : std::pow (10.0, decibels / 20.0);
    }

    // The straight line through (x0, y0) and (x1, y1), at x
    double lagrangeInterpolate (double x0, double y0, double x1, double y1, double x)
    {
        return y0 * (x - x1) / (x0 - x1) + y1 * (x - x0) / (x1 - x0);
    }
}

CompressorCore::CompressorCore()
{
    update();
}

void CompressorCore::prepare (const juce::dsp::ProcessSpec& spec)
{
    detector.prepare (spec.sampleRate, (int) spec.numChannels);
    gainReductionMeter.reset ((int) std::floor (0.5 * spec.sampleRate));
    update();
    resetEnvelopes();
}

void CompressorCore::update()
{
    thresholdGain = threshold <= -200.0 ? 0.0 : std::pow (10.0, threshold / 20.0);
    inverseThresholdGain = thresholdGain > 0.0 ? 1.0 / thresholdGain : infinity;
    inverseRatio = 1.0 / ratio;

    isExpander = direction == 1;
    const auto compressorSlope = inverseRatio - 1.0;
    slope = isExpander ? -compressorSlope : compressorSlope;

    halfKnee = knee / 2.0;
    quadraticScale = knee > 0.0 ? compressorSlope / (2.0 * knee) : 0.0;
    kneeLow = threshold - halfKnee;
    kneeHigh = threshold + halfKnee;
    kneeLowGain = gainOf (kneeLow);
    kneeHighGain = gainOf (kneeHigh);

    // Above 0 dBFS the power-law knee ends at full scale, which steepens its exponent
    const auto kneeTop = juce::jmin (0.0, kneeHigh);
    powerLawKneeActive = ratio > 1.0 && knee > 0.0 && kneeTop > kneeLow;
    powerLawKneeExponent = powerLawKneeActive ? lagrangeInterpolate (kneeLow, 0.0, kneeTop, slope, threshold) : 0.0;

    limitGain = (float) std::pow (10.0, -gainReductionLimit / 20.0);

    if (compressorSlope == 0.0)
    {
        powerLawUnityBound = quadraticUnityBound = isExpander ? -infinity : infinity;
    }
    else if (isExpander)
    {
        powerLawUnityBound = powerLawKneeActive ? kneeHighGain : thresholdGain;
        quadraticUnityBound = kneeHigh > -100.0 ? kneeHighGain : -infinity;
    }
    else
    {
        powerLawUnityBound = powerLawKneeActive ? kneeLowGain : thresholdGain;
        quadraticUnityBound = kneeLow > -100.0 ? kneeLowGain : -infinity;
    }

    detector.setTimes (attack, release);
}

double CompressorCore::powerLawDecibels (double e) const noexcept
{
    const auto rawLevel = e > 0.0 ? std::log (e) * decibelsPerNeper : -infinity;
    const auto level = juce::jmax (-100.0, rawLevel);
    const auto inKnee = powerLawKneeActive && level > kneeLow && level < kneeHigh;

    if (isExpander)
    {
        if (inKnee)
            return kneeHighGain > e ? powerLawKneeExponent * (rawLevel - kneeHigh) : 0.0;

        return thresholdGain > e ? slope * (rawLevel - threshold) : 0.0;
    }

    if (inKnee)
        return kneeLowGain > e ? 0.0 : powerLawKneeExponent * (rawLevel - kneeLow);

    return thresholdGain > e ? 0.0 : slope * (rawLevel - threshold);
}

double CompressorCore::quadraticDecibels (double e) const noexcept
{
    const auto level = e > 0.0 ? juce::jmax (-100.0, std::log (e) * decibelsPerNeper) : -100.0;
    const auto d = level - threshold;

    if (isExpander)
    {
        if (d >= halfKnee)  return 0.0;
        if (d >= -halfKnee) return quadraticScale * (d - halfKnee) * (d - halfKnee);
        return slope * d;
    }

    if (d <= -halfKnee) return 0.0;
    if (d <= halfKnee)  return quadraticScale * (d + halfKnee) * (d + halfKnee);
    return slope * d;
}

// The gain the curve asks for, in dB, before the limit
double CompressorCore::curveDecibels (double e) const noexcept
{
    if (kneeType != 0 && kneeType != 1)
        return 0.0;

    const auto bound = kneeType == 0 ? powerLawUnityBound : quadraticUnityBound;

    if (isExpander ? e >= bound : e <= bound)
        return 0.0;

    return kneeType == 0 ? powerLawDecibels (e) : quadraticDecibels (e);
}

float CompressorCore::gainFor (double envelope, int& gainLimitFlag) noexcept
{
    const auto requested = (float) juce::jmax (-100.0, curveDecibels (envelope));

    if (-gainReductionLimit > (double) requested)
    {
        gainLimitFlag = 1;
        lastGainDb = (float) -gainReductionLimit;
        lastGain = limitGain;
        return lastGain;
    }

    gainLimitFlag = 0;
    lastGainDb = requested;

    if (requested == 0.0f)
        lastGain = 1.0f;
    else
        lastGain = requested <= -100.0f ? 0.0f : (float) std::exp ((double) requested * nepersPerDecibel);

    return lastGain;
}

double CompressorCore::processSample (int channel, double detectorSample, double signalSample, int& gainLimitFlag) noexcept
{
    const auto envelope = detector.processSample (channel, detectorSample);
    return (double) gainFor (envelope, gainLimitFlag) * signalSample;
}

double CompressorCore::computeGain (int channel, double sample) noexcept
{
    int flag = 0;
    const auto gain = gainFor (detector.processSample (channel, sample), flag);
    gainLimitActive = flag != 0;
    return (double) gain;
}

// Channels are independent, so they run one after the other; the block's peak reduction comes
// from its smallest and largest gain, which spares a logarithm per sample. Channels beyond the
// prepared ones have no envelope and pass unchanged.
void CompressorCore::process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept
{
    if (context.isBypassed)
        return;

    auto& block = context.getOutputBlock();
    const auto numSamples = block.getNumSamples();
    const auto numChannels = juce::jmin (block.getNumChannels(), detector.envelope.size());

    // Unity adds no reduction, so it can seed both extremes
    double lowestGain = 1.0, highestGain = 1.0;

    for (size_t ch = 0; ch < numChannels; ++ch)
    {
        auto* samples = block.getChannelPointer (ch);

        for (size_t i = 0; i < numSamples; ++i)
        {
            const auto gain = computeGain ((int) ch, samples[i]);
            samples[i] *= gain;
            lowestGain = juce::jmin (lowestGain, gain);
            highestGain = juce::jmax (highestGain, gain);
        }
    }

    const auto reductionOf = [] (double gain) { return gain <= 0.0 ? 100.0 : std::abs (20.0 * std::log10 (gain)); };
    const auto peak = juce::jmax (reductionOf (lowestGain), reductionOf (highestGain));

    gainReductionMeter.skip ((int) numSamples);

    if (peak > gainReductionMeter.getCurrentValue())
        gainReductionMeter.setCurrentAndTargetValue (peak);
    else
        gainReductionMeter.setTargetValue (peak);
}
