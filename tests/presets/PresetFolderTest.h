#pragma once

#include "engine/PluginProcessor.h"
#include "presets/PresetList.h"

#include <gtest/gtest.h>

// An empty preset folder under the test's own documents folder, with helpers that write and read
// the preset files in it.
class PresetFolderTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = getPresetFolder();
        folder.deleteRecursively();
    }

    void TearDown() override { folder.deleteRecursively(); }

    // State bytes whose root holds these children, as the processor would write them
    static juce::MemoryBlock presetBytes (const juce::String& children, const juce::String& root = "Brume")
    {
        auto xml = juce::parseXML ("<" + root + ">" + children + "</" + root + ">");
        return serialiseBinaryState (*xml);
    }

    static juce::String entry (const juce::String& key, const juce::String& value)
    {
        return "<EXTRA id=\"" + key + "\" value=\"" + value + "\"/>";
    }

    juce::File writeFile (const juce::String& fileName, const juce::MemoryBlock& bytes) const
    {
        const auto file = folder.getChildFile (fileName);
        file.getParentDirectory().createDirectory();
        file.replaceWithData (bytes.getData(), bytes.getSize());
        return file;
    }

    juce::File writePreset (const juce::String& name, const juce::String& children = {}) const
    {
        return writeFile (name + presetFileExtension, presetBytes (children));
    }

    static std::unique_ptr<juce::XmlElement> readState (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return parseBinaryState (bytes.getData(), (int) bytes.getSize());
    }

    // The values of every entry of the key, in file order, found as the list passes find them
    static juce::StringArray entryValues (const juce::File& file, const juce::String& key)
    {
        juce::StringArray values;

        if (auto state = readState (file))
            for (auto* child : state->getChildWithTagNameIterator (extraType))
                if (child->getStringAttribute ("id").equalsIgnoreCase (key))
                    values.add (child->getStringAttribute ("value"));

        return values;
    }

    static juce::StringArray namesOf (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        for (const auto& file : files)
            names.add (file.getFileName());

        return names;
    }

    static juce::MemoryBlock contentsOf (const juce::File& file)
    {
        juce::MemoryBlock bytes;
        file.loadFileAsData (bytes);
        return bytes;
    }

    juce::File folder;
};
