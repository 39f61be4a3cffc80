#pragma once

#include <juce_audio_processors/juce_audio_processors.h>
#include <functional>

using ValueToText = std::function<juce::String (float value, int maximumLength)>;
using TextToValue = std::function<float (const juce::String& text)>;

// A host parameter, either a number in a range or an on/off switch. It never takes a non-finite
// value, whoever hands it one, and a typed text that holds no number leaves it where it is.
// A typed word that one of its legal values shows ("ON", "POST", "Class A", "OFF") selects that value.
class HostParameter : public juce::RangedAudioParameter
{
public:
    enum class Kind { number, toggle };

    HostParameter (const juce::ParameterID& parameterID,
                   const juce::String& parameterName,
                   Kind kind,
                   juce::NormalisableRange<float> range,
                   float defaultValue,
                   juce::AudioProcessorParameter::Category category,
                   ValueToText valueToText,
                   TextToValue textToValue);

    // The value in the parameter's own units
    float get() const noexcept { return value.load (std::memory_order_relaxed); }

    const juce::NormalisableRange<float>& getNormalisableRange() const override { return range; }

    float getValue() const override;
    void setValue (float newNormalisedValue) override;
    float getDefaultValue() const override;
    int getNumSteps() const override;
    bool isDiscrete() const override;
    bool isBoolean() const override;
    juce::String getText (float normalisedValue, int maximumLength) const override;
    float getValueForText (const juce::String& text) const override;

    // The value a text stands for in the parameter's own units, NaN when it stands for none
    float valueForText (const juce::String& text) const;

private:
    float valueShownAs (const juce::String& word) const;

    const Kind kind;
    const juce::NormalisableRange<float> range;
    const float defaultValue;
    std::atomic<float> value;
    const ValueToText valueToText;
    const TextToValue textToValue;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostParameter)
};
