#pragma once

#include "PluginHost.h"

#include <gtest/gtest.h>

// The bundle this build tree produced
inline juce::File builtBundle()
{
    return juce::File (Q27_VST3_BUNDLE);
}

// Loads the freshly built bundle through JUCE's VST3 hosting, failing the test when it cannot
inline std::unique_ptr<PluginHost> loadBuiltBundle (double sampleRate = 48000.0, int blockSize = 512)
{
    juce::String error;
    auto host = PluginHost::load (builtBundle(), sampleRate, blockSize, error);
    EXPECT_NE (host, nullptr) << error;
    return host;
}
