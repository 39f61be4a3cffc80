#include "PluginProcessor.h"

namespace
{
    // The SOUL stage's level trim in dB; it depends on the amount and on which unit MOD selects
    float soulTrimDecibels (float soul, bool modOn) noexcept
    {
        return modOn ? -(soul * 0.7f / 100.0f + 0.3f) : -(soul * 0.3f / 100.0f - 0.1f);
    }

    // A drift draw: one of 200 steps in [-0.01, 0.0099]
    float drawDrift (juce::Random& random) noexcept
    {
        return (float) (random.nextInt (200) - 100) / 100.0f / 100.0f;
    }

    // A clock a test left empty falls back to the counter rather than throwing on the audio thread
    double readClock (const std::function<double()>& clock) noexcept
    {
        return clock ? clock() : juce::Time::getMillisecondCounterHiRes();
    }

    void runUnits (juce::AudioBuffer<double>& buffer, K_614& first, K_614& second) noexcept
    {
        const auto channels = buffer.getNumChannels();
        auto* const* data = buffer.getArrayOfWritePointers();

        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            for (int ch = 0; ch < channels; ++ch)
            {
                first.callProcessHook (data[ch] + i, ch);
                second.callProcessHook (data[ch] + i, ch);
            }
        }

        first.recoverLowCut();
        second.recoverLowCut();
    }
}

void PluginProcessor::setSoulAmount (float soul) noexcept
{
    soulTransformerClassA->setAmount (soul * 0.1f / 100.0f);
    soulTransformerClassAB->setAmount (soul * 0.08f / 100.0f);
}

void PluginProcessor::setO2Amount (float o2) noexcept
{
    const auto amountAB = soulTransformerClassAB->getAmount();
    const auto amountA = soulTransformerClassA->getAmount();
    o2Transformers[0]->setAmount (amountAB);
    o2Transformers[1]->setAmount (amountAB + 0.22f * o2);
    o2Transformers[2]->setAmount (amountA);
    o2Transformers[3]->setAmount (amountA + 0.22f * o2);
}

void PluginProcessor::applySoulStage() noexcept
{
    auto& work = workBuffer;
    const auto modOn = mirror (Param::modvin) != 0.0f;
    auto& unit = modOn ? *soulTransformerClassAB : *soulTransformerClassA;

    runSaturation (unit, work.getArrayOfWritePointers(), work.getNumChannels(), work.getNumSamples());

    const auto gain = (double) juce::Decibels::decibelsToGain (soulTrimDecibels (mirror (Param::soul), modOn));
    const auto trimmedChannels = juce::jmin (work.getNumChannels(), getMainBusNumInputChannels());

    for (int ch = 0; ch < trimmedChannels; ++ch)
        work.applyGain (ch, 0, work.getNumSamples(), gain);
}

// Adds o2Gain x (driven (x) - plain (x)), the driven pair having the larger amounts
void PluginProcessor::applyO2Stage (juce::AudioBuffer<double>& buffer) noexcept
{
    if (! o2SectionOn.load (std::memory_order_relaxed))
        return;

    // Driven and plain units alike give a difference of exactly 0; nothing to add. Their low-cut
    // states then rest together, which leaves every later difference as it would have been.
    const auto channels = buffer.getNumChannels();

    if (o2Transformers[1]->isInSameStateAs (*o2Transformers[0], channels) && o2Transformers[3]->isInSameStateAs (*o2Transformers[2], channels))
        return;

    auto& driven = o2ScratchBuffers[0];
    auto& plain = o2ScratchBuffers[1];
    driven.makeCopyOf (buffer, true);
    plain.makeCopyOf (buffer, true);

    runUnits (driven, *o2Transformers[1], *o2Transformers[3]);
    runUnits (plain, *o2Transformers[0], *o2Transformers[2]);

    for (int ch = 0; ch < driven.getNumChannels(); ++ch)
    {
        driven.addFrom (ch, 0, plain, ch, 0, driven.getNumSamples(), -1.0);
        driven.applyGain (ch, 0, driven.getNumSamples(), (double) o2Gain);
        buffer.addFrom (ch, 0, driven, ch, 0, buffer.getNumSamples());
    }
}

void PluginProcessor::applyAnalogDrift() noexcept
{
    const auto r1 = drawDrift (driftRandom);
    saturationDrift = r1;

    if (r1 != appliedSaturationDrift
        && readClock (driftClock) - saturationDriftTime >= (double) ((1.0f + 20.0f * r1) * 1500.0f))
    {
        const auto d1 = 0.15f * r1;
        clipper->threshold = (double) ((1.0f + 0.5f * r1) * mirror (Param::clipper));
        clipper->update();
        setSoulAmount (mirror (Param::soul) * (1.0f + d1));
        setO2Amount (mirror (Param::o2) * (1.0f + d1));
        appliedSaturationDrift = r1;
        saturationDriftTime = readClock (driftClock);
    }

    const auto r2 = drawDrift (driftRandom);
    eqDrift = r2;
    const auto d2 = 0.15f * r2;

    if (r2 != appliedEqDrift && readClock (driftClock) - eqDriftTime >= (double) ((1.0f + d2) * 30.0f))
    {
        for (int band = 0; band < 4; ++band)
            updateEqBand (band, d2);

        appliedEqDrift = r2;
        eqDriftTime = readClock (driftClock);
    }
}
