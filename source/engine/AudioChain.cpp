#include "PluginProcessor.h"

// The chain of stages; a straight copy until the stages are built
void PluginProcessor::processChain (juce::AudioBuffer<double>&) {}
