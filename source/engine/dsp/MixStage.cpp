#include "MixStage.h"

// Stand-in that passes the wet signal until the mixer is built
MixStage::MixStage() : wetBuffer (2, 4096) {}

void MixStage::prepare (double, int maximumBlockSize, int numChannels)
{
    wetBuffer.setSize (numChannels, maximumBlockSize);
    wetBuffer.clear();
}

void MixStage::setDryProportion (float) noexcept {}
void MixStage::setMixingRule (int) noexcept {}

void MixStage::process (juce::AudioBuffer<double>& buffer) noexcept
{
    buffer.makeCopyOf (wetBuffer, true);
}
