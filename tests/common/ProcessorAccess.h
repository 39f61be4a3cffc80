#pragma once

#include "engine/PluginProcessor.h"

#include <memory>
#include <utility>
#include <vector>

// Small ways into a PluginProcessor that several test folders share

// Constructs the processor as the given format client would
inline std::unique_ptr<PluginProcessor> makeProcessorFor (juce::AudioProcessor::WrapperType wrapper)
{
    juce::AudioProcessor::setTypeOfNextNewPlugin (wrapper);
    auto processor = std::make_unique<PluginProcessor>();
    juce::AudioProcessor::setTypeOfNextNewPlugin (juce::AudioProcessor::wrapperType_Undefined);
    return processor;
}

inline juce::MemoryBlock stateOf (PluginProcessor& processor)
{
    juce::MemoryBlock bytes;
    processor.getStateInformation (bytes);
    return bytes;
}

inline void setState (PluginProcessor& processor, const juce::MemoryBlock& bytes)
{
    processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
}

inline float rawValue (PluginProcessor& processor, const juce::String& id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// Sets a parameter to a value in its own units, as a host would
inline void setRaw (PluginProcessor& processor, const juce::String& id, float value)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

// Every value the processor's parameters report, in order
struct ParameterValueRecorder : public juce::AudioProcessorParameter::Listener
{
    explicit ParameterValueRecorder (juce::AudioProcessor& p) : processor (p)
    {
        for (auto* parameter : processor.getParameters())
            parameter->addListener (this);
    }

    ~ParameterValueRecorder() override
    {
        for (auto* parameter : processor.getParameters())
            parameter->removeListener (this);
    }

    void parameterValueChanged (int index, float value) override { sent.push_back ({ index, value }); }
    void parameterGestureChanged (int, bool) override {}

    juce::AudioProcessor& processor;
    std::vector<std::pair<int, float>> sent;
};
