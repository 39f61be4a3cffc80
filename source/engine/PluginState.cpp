#include "PluginProcessor.h"

#include "parameters/StrictNumber.h"
#include "presets/PresetFileRewriting.h"
#include "presets/PresetList.h"

namespace
{
    const juce::Identifier parameterType { "PARAM" };
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };

    bool isUsableParameterValue (const juce::var& value)
    {
        return fittingFloat (readStrictNumber (value)).has_value();
    }

    // A value no parameter can hold (no plain number, "nan", "inf", or beyond what a float
    // holds) leaves that parameter where it is: the tree gets its current value instead, so the
    // tree and the parameter agree and the next save does not carry the bad value on. The
    // framework's parameter adapters read these texts with parsers that overflow on long digit
    // runs, so no other text may reach them.
    void keepCurrentValuesForUnusableOnes (juce::ValueTree& state, juce::AudioProcessorValueTreeState& apvts)
    {
        for (auto child : state)
        {
            if (! child.hasType (parameterType) || ! child.hasProperty (valueProperty))
                continue;

            if (isUsableParameterValue (child.getProperty (valueProperty)))
                continue;

            if (auto* current = apvts.getRawParameterValue (child.getProperty (idProperty).toString()))
                child.setProperty (valueProperty, current->load(), nullptr);
            else
                child.removeProperty (valueProperty, nullptr);
        }
    }
}

void PluginProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    juce::ValueTree state;
    {
        const juce::ScopedLock lock (stateLock);
        state = apvts.copyState();
    }

    if (std::unique_ptr<juce::XmlElement> xml { state.createXml() })
        copyXmlToBinary (*xml, destData);
}

// Bytes that hold no state of ours change nothing at all.
void PluginProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    auto xml = parseBinaryState (data, sizeInBytes);

    if (xml == nullptr || ! xml->getTagName().equalsIgnoreCase (stateTreeType))
        return;

    // The tree keeps its own type whatever letter case the saved one had
    xml->setTagName (stateTreeType);
    auto state = juce::ValueTree::fromXml (*xml);

    const juce::ScopedLock lock (stateLock);
    keepCurrentValuesForUnusableOnes (state, apvts);
    removeUnusableNumberSettings (state);
    apvts.replaceState (state);
}

void PluginProcessor::loadStartupPreset()
{
    presetFiles = stampPresetNames (renumberPresetFiles (sortPresetFilesByName (moveDefaultPresetFirst (
                      ensureDefaultPreset (*this, scanPresetFiles (presetFolder))))));

    const auto index = (int) getExtraSettingNumber (presetIndexKey, extraType).value_or (0.0);
    const auto preset = loadPresetData (presetFiles, index);

    if (preset.getSize() == 0)
        return;

    setStateInformation (preset.getData(), (int) preset.getSize());
    getStateInformation (compareStashB);
    getStateInformation (compareStashA);
    compareSlot = 0;
}
