#include "PluginProcessor.h"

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

void PluginProcessor::applySoulStage() noexcept {}
void PluginProcessor::applyO2Stage (juce::AudioBuffer<double>&) noexcept {}
void PluginProcessor::applyAnalogDrift() noexcept {}
