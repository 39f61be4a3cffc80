#pragma once

#include "HostParameter.h"
#include "SharedConstants.h"

#include <vector>

// One row per host parameter, in host order: what the layout builds and what the mirrors start at.
struct ParameterSpec
{
    Param::Index index;
    const juce::String& id;
    const char* name;
    HostParameter::Kind kind;
    float start, end, interval, skew;
    float defaultValue;
    ValueToText valueToText;
    TextToValue textToValue;
};

// Rows 1 to 68, then the AAX gain-reduction meter
const std::vector<ParameterSpec>& parameterTable();

// The row of the AAX gain-reduction meter
const ParameterSpec& grMeterParameterSpec();
