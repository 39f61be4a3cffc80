#include "PluginProcessor.h"

void PluginProcessor::processClipper (juce::AudioBuffer<double>&) noexcept {}
