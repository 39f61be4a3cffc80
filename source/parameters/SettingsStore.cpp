#include "engine/PluginProcessor.h"

void PluginProcessor::setExtraSetting (juce::var, juce::String, juce::String) {}
juce::var PluginProcessor::getExtraSetting (juce::String, juce::String) { return "Invalid Tree!!"; }
void PluginProcessor::saveSizeToDefaultPreset (int, int) {}
