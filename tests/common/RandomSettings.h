#pragma once

#include "common/ProcessorHarness.h"
#include "parameters/ParameterTable.h"

#include <cmath>
#include <initializer_list>
#include <memory>

// Drift and MOD draw from seeded sources on a clock that moves the same in every processor so made
inline void makeRepeatable (PluginProcessor& processor)
{
    auto now = std::make_shared<double> (0.0);
    processor.driftClock = [now] { return *now += 2.5; };
    processor.driftRandom.setSeed (11);
    processor.modRandom.setSeed (12);
}

// The same random settings into each harness: whole steps for the choices and switches, any
// value for the rest; bypass and the AAX meter stay as they are
inline void randomiseSettings (juce::Random& random, std::initializer_list<ProcessorHarness*> harnesses)
{
    for (const auto& row : parameterTable())
    {
        if (row.index == Param::ca_w62_aax || row.index == Param::bypss)
            continue;

        auto value = row.start + random.nextFloat() * (row.end - row.start);

        if (row.interval >= 1.0f || row.kind == HostParameter::Kind::toggle)
            value = juce::jlimit (row.start, row.end, std::round (value));

        for (auto* h : harnesses)
            h->processor.parameterChanged (row.id, value);
    }
}
