#pragma once

#include <juce_core/juce_core.h>

class PluginProcessor;

// Settings entries written straight into preset files, never through a processor's state.
// A file is written only when its bytes change, so a list build that finds every file in order
// touches nothing, and cannot put a stale copy over another instance's save.

// Each file's position in the list goes into its preset-index entry, where it has one
juce::Array<juce::File> renumberPresetFiles (juce::Array<juce::File> files);

// A file without a preset-name entry gets one holding the name it is shown under
juce::Array<juce::File> stampPresetNames (juce::Array<juce::File> files);

// The global theme goes into every preset of the processor's folder, so a preset load keeps it
void writeGlobalThemeToAllPresets (PluginProcessor& processor, juce::String theme);
