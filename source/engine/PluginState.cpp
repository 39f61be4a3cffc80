#include "PluginProcessor.h"

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    auto state = apvts.copyState();
    std::unique_ptr<juce::XmlElement> xml (state.createXml());
    copyXmlToBinary (*xml, destData);
}

void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    std::unique_ptr<juce::XmlElement> xml (getXmlFromBinary (data, sizeInBytes));

    if (xml != nullptr && xml->getTagName().equalsIgnoreCase (stateTreeType))
        apvts.replaceState (juce::ValueTree::fromXml (*xml));
}

void PluginProcessor::loadStartupPreset() {}
