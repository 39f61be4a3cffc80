/*
 * Keeps one parameter as an atomic float in its own units and converts at the border with the
 * host, which speaks in values from 0 to 1. Typed text is first compared with what the parameter
 * itself displays, then given to its text reader. NaN travels along that path as the sign for "no
 * value", and getValueForText turns it into the current value, so the host always gets something
 * usable.
 */
#include "HostParameter.h"

#include <cmath>
#include <limits>

// range, defaultValue and value are initialised from one another, so their declaration order in
// the class has to stay as it is. Snapping makes an out-of-range default legal: 0.5 in a range of
// 9 to 1000 in steps of 1 becomes 9.
HostParameter::HostParameter (const juce::ParameterID& parameterID,
                              const juce::String& parameterName,
                              Kind kindToUse,
                              juce::NormalisableRange<float> rangeToUse,
                              float defaultToUse,
                              juce::AudioProcessorParameter::Category categoryToUse,
                              ValueToText toText,
                              TextToValue fromText)
    : RangedAudioParameter (parameterID, parameterName,
                            juce::AudioProcessorParameterWithIDAttributes().withCategory (categoryToUse)),
      kind (kindToUse),
      range (rangeToUse),
      defaultValue (range.snapToLegalValue (defaultToUse)),
      value (defaultValue),
      valueToText (std::move (toText)),
      textToValue (std::move (fromText))
{
}

float HostParameter::getValue() const
{
    return convertTo0to1 (get());
}

// A non-finite value is dropped before the conversion, which leaves the previous value in place.
// The conversion itself limits the input to 0 to 1 and snaps it to the range's interval.
void HostParameter::setValue (float newNormalisedValue)
{
    if (std::isfinite (newNormalisedValue))
        value.store (convertFrom0to1 (newNormalisedValue), std::memory_order_relaxed);
}

float HostParameter::getDefaultValue() const
{
    return convertTo0to1 (defaultValue);
}

int HostParameter::getNumSteps() const
{
    return kind == Kind::toggle ? 2 : juce::AudioProcessor::getDefaultNumParameterSteps();
}

bool HostParameter::isDiscrete() const { return kind == Kind::toggle; }
bool HostParameter::isBoolean() const  { return kind == Kind::toggle; }

juce::String HostParameter::getText (float normalisedValue, int maximumLength) const
{
    const auto shown = convertFrom0to1 (normalisedValue);
    return valueToText (kind == Kind::toggle ? (shown >= 0.5f ? 1.0f : 0.0f) : shown, maximumLength);
}

float HostParameter::getValueForText (const juce::String& text) const
{
    const auto typed = valueForText (text);
    // convertTo0to1 snaps first, so a typed number beyond the range lands on the nearest end.
    return std::isfinite (typed) ? convertTo0to1 (typed) : getValue();
}

float HostParameter::valueForText (const juce::String& text) const
{
    // Words go first because some begin with a digit: "1 Pole" is shown at 0, while its leading
    // number is 1.
    const auto shownWord = valueShownAs (text);

    if (! std::isnan (shownWord))
        return shownWord;

    const auto typed = textToValue (text);

    if (! std::isfinite (typed))
        return std::numeric_limits<float>::quiet_NaN();

    // Any number except zero switches a toggle on. Without this, a typed 0.3 would later be
    // snapped to off.
    return kind == Kind::toggle ? (typed != 0.0f ? 1.0f : 0.0f) : typed;
}

// Choices and switches show words; compare the text with what each legal whole step shows, and
// with what the two ends show (the side-chain filter shows "OFF" at its start).
float HostParameter::valueShownAs (const juce::String& word) const
{
    const auto trimmed = word.trim();
    constexpr auto none = std::numeric_limits<float>::quiet_NaN();

    // A parameter whose formatter shows nothing would otherwise match an empty text at its start.
    if (trimmed.isEmpty())
        return none;

    const auto matches = [&] (float candidate)
    {
        return valueToText (candidate, 0).trim().equalsIgnoreCase (trimmed);
    };

    if (matches (range.start))
        return range.start;

    constexpr auto mostChoices = 16.0f;

    // The limit keeps a wide range from being formatted step by step. A range of 0 to 2 tries 0, 1
    // and 2; one from 0.000001 to 0.25 tries nothing, as its first whole step is already past the
    // end.
    if (range.end - range.start <= mostChoices)
        for (auto step = std::ceil (range.start); step <= range.end; step += 1.0f)
            if (matches (step))
                return step;

    // Still needed after the loop, for wide ranges and for ends that are not whole, such as 1.2.
    return matches (range.end) ? range.end : none;
}
