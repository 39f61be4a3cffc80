/*
 * Turns the parameter table into the layout that the value tree state is built from. Each row
 * becomes a HostParameter, and its id is added to parameterIDs in the same order. Defaults are
 * read from the mirrors, not from the rows, so the mirrors must hold their starting values before
 * the layout is created.
 */
#include "engine/PluginProcessor.h"
#include "parameters/ParameterTable.h"

juce::AudioProcessorValueTreeState::ParameterLayout PluginProcessor::createParameterLayout()
{
    juce::AudioProcessorValueTreeState::ParameterLayout layout;

    const auto addRow = [&] (const ParameterSpec& row)
    {
        // Indexed by the row's own index and not by its position, so a mirror stays with its
        // parameter if rows are moved.
        auto& mirrorOfId = mirrors[row.index];

        if (row.kind == HostParameter::Kind::toggle)
        {
            addBoolParameter (layout, row.id, row.name, mirrorOfId, row.valueToText, row.textToValue);
            return;
        }

        // These two frequencies take their ends from the shared constants, which override the
        // start and end in their rows. The interval, skew and text functions still come from the
        // table.
        const auto usesLowBellRange = row.index == Param::inlpbellfreq || row.index == Param::sclpbellfreq;
        addFloatParameter (layout, row.id, row.name, mirrorOfId,
                           usesLowBellRange ? lowBellRangeStart : row.start,
                           usesLowBellRange ? lowBellRangeEnd : row.end,
                           row.interval, row.skew, row.valueToText, row.textToValue);
    };

    // The meter row is held back here and added after the others for AAX, so the remaining
    // parameters have the same order in each plug-in format.
    for (const auto& row : parameterTable())
        if (row.index != Param::ca_w62_aax)
            addRow (row);

    wrapperTypeName = juce::AudioProcessor::getWrapperTypeDescription (wrapperType);

    if (wrapperTypeName.equalsIgnoreCase ("AAX"))
        addRow (grMeterParameterSpec());

    return layout;
}

void PluginProcessor::addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                         juce::String id, juce::String name, std::atomic<float>& mirrorOfId,
                                         float start, float end, float interval, float skew,
                                         ValueToText valueToText, TextToValue textToValue)
{
    parameterIDs.add (id);

    // The category tells the host to treat this parameter as a gain-reduction meter and not as an
    // ordinary control.
    const auto category = id == grMeterID ? juce::AudioProcessorParameter::compressorLimiterGainReductionMeter
                                          : juce::AudioProcessorParameter::genericParameter;

    // The mirror's value is passed as it is; HostParameter's constructor snaps it to the range
    // given here, including a replaced low bell range.
    layout.add (std::make_unique<HostParameter> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                 HostParameter::Kind::number,
                                                 juce::NormalisableRange<float> (start, end, interval, skew),
                                                 mirrorOfId.load(), category,
                                                 std::move (valueToText), std::move (textToValue)));
}

void PluginProcessor::addBoolParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                                        juce::String id, juce::String name, std::atomic<float>& mirrorOfId,
                                        ValueToText valueToText, TextToValue textToValue)
{
    parameterIDs.add (id);

    // Reduced to exactly 0 or 1, the two legal values of the toggle's range.
    const auto isOn = mirrorOfId.load() != 0.0f;   // NaN counts as on

    layout.add (std::make_unique<HostParameter> (juce::ParameterID { id, 1 }, juce::translate (name),
                                                 HostParameter::Kind::toggle,
                                                 juce::NormalisableRange<float> (0.0f, 1.0f, 1.0f),
                                                 isOn ? 1.0f : 0.0f, juce::AudioProcessorParameter::genericParameter,
                                                 std::move (valueToText), std::move (textToValue)));
}
