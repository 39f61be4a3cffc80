#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

class PluginProcessor;

// The preset files live in one folder under the shared documents folder. Every list of them is a
// fresh snapshot of that folder: "Default" first, the others by name. A preset's position in
// that order is the preset index stored inside the states.

// The documents folder shared by every user of the machine, or an empty file when the system
// names none. Linux has no such folder a user can write to, so there the user's own stands in.
juce::File getCommonDocumentsFolder();

juce::File getPresetFolder();

// The preset files of the folder, after deleting the temporary files an interrupted write left
juce::Array<juce::File> scanPresetFiles (juce::File folder);

// Creates the "Default" preset from the processor's current state when the list has none
juce::Array<juce::File> ensureDefaultPreset (PluginProcessor& processor, juce::Array<juce::File> files);

juce::Array<juce::File> moveDefaultPresetFirst (juce::Array<juce::File> files);
juce::Array<juce::File> sortPresetFilesByName (juce::Array<juce::File> files);

// The bytes of the preset at that position; empty when there is none or it cannot be read whole
juce::MemoryBlock loadPresetData (juce::Array<juce::File> files, int index);

// The name a preset is shown and saved under: its file name without the preset extension; a
// name that does not end with it is kept whole
juce::String presetNameOf (const juce::File& file);
bool isDefaultPreset (const juce::File& file);

// The file a preset chosen under this name is saved as: the name with the preset extension, as
// the list looks for it
juce::File withPresetExtension (const juce::File& file);

// The state element held in state bytes (magic, length, XML text, NUL); null when the bytes
// hold none, or hold markup our writer never makes. Never reads past the data, whatever the
// bytes claim.
std::unique_ptr<juce::XmlElement> parseBinaryState (const void* data, int sizeInBytes);

// The state bytes for an element, exactly as the processor writes its state
juce::MemoryBlock serialiseBinaryState (const juce::XmlElement& element);
