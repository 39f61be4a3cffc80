#pragma once

#include <juce_core/juce_core.h>

// The temporary folder the test binary's main made HOME point at
inline juce::File testHome()
{
    return juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {}));
}
