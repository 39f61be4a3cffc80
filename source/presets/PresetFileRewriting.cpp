#include "PresetFileRewriting.h"

#include "PresetList.h"
#include "engine/PluginProcessor.h"
#include "parameters/SharedConstants.h"

namespace
{
    // The entry of that key, found by its "id" attribute ignoring case, as the list passes look
    bool isEntryNamed (const juce::XmlElement& child, const juce::String& key)
    {
        return child.getTagName().equalsIgnoreCase (extraType)
            && child.getStringAttribute ("id").equalsIgnoreCase (key);
    }

    // The entry of that key, found by its first attribute with case, as the settings writers look
    bool firstAttributeIs (const juce::XmlElement& child, const juce::String& key)
    {
        return child.getNumAttributes() > 0 && child.getAttributeValue (0) == key;
    }

    bool isSettingsEntryWithFirstAttribute (const juce::XmlElement& child, const juce::String& key)
    {
        return child.getTagName().equalsIgnoreCase (extraType) && firstAttributeIs (child, key);
    }

    template <typename Predicate>
    bool anyChild (const juce::XmlElement& state, Predicate&& predicate)
    {
        for (auto* child : state.getChildIterator())
            if (predicate (*child))
                return true;

        return false;
    }

    juce::XmlElement& appendEntry (juce::XmlElement& state, const juce::String& key)
    {
        auto* entry = state.createNewChildElement (extraType);
        entry->setAttribute ("id", key);
        return *entry;
    }

    // Sets every entry of the key that the settings writers find, creating one where none is.
    // The theme writer counts a child of any tag as present; the size writer only entries.
    enum class Presence { anyChild, entryOnly };

    void writeEntryByFirstAttribute (juce::XmlElement& state, const juce::String& key, const juce::var& value,
                                     Presence presence)
    {
        const auto present = anyChild (state, [&key, presence] (const juce::XmlElement& child)
        {
            return presence == Presence::anyChild ? firstAttributeIs (child, key)
                                                  : isSettingsEntryWithFirstAttribute (child, key);
        });

        if (! present)
            appendEntry (state, key);

        for (auto* child : state.getChildIterator())
        {
            if (! isSettingsEntryWithFirstAttribute (*child, key))
                continue;

            if (value.isDouble())
                child->setAttribute ("value", (double) value);
            else
                child->setAttribute ("value", value.toString());
        }
    }

    // The edit runs only on a state of ours; a file that holds no state is left alone, and one
    // whose bytes come out the same is not written.
    template <typename Edit>
    void rewritePresetFile (const juce::File& file, Edit&& edit)
    {
        juce::MemoryBlock original;

        if (! file.loadFileAsData (original))
            return;

        auto state = parseBinaryState (original.getData(), (int) original.getSize());

        if (state == nullptr)
            return;

        if (state->getTagName().equalsIgnoreCase (stateTreeType))
            edit (*state);

        const auto rewritten = serialiseBinaryState (*state);

        if (rewritten == original)
            return;

        file.replaceWithData (rewritten.getData(), rewritten.getSize());
    }
}

juce::Array<juce::File> renumberPresetFiles (juce::Array<juce::File> files)
{
    for (int i = 0; i < files.size(); ++i)
    {
        const auto position = (double) (float) i;

        rewritePresetFile (files.getReference (i), [position] (juce::XmlElement& state)
        {
            for (auto* child : state.getChildIterator())
                if (isEntryNamed (*child, presetIndexKey))
                    child->setAttribute ("value", position);
        });
    }

    return files;
}

juce::Array<juce::File> stampPresetNames (juce::Array<juce::File> files)
{
    for (const auto& file : files)
    {
        const auto name = presetNameOf (file);

        rewritePresetFile (file, [&name] (juce::XmlElement& state)
        {
            if (! anyChild (state, [] (const juce::XmlElement& child) { return isEntryNamed (child, presetNameKey); }))
                appendEntry (state, presetNameKey).setAttribute ("value", name);
        });
    }

    return files;
}

void writeGlobalThemeToAllPresets (PluginProcessor& processor, juce::String theme)
{
    for (const auto& file : scanPresetFiles (processor.presetFolder))
        rewritePresetFile (file, [&theme] (juce::XmlElement& state)
        {
            writeEntryByFirstAttribute (state, globalThemeKey, theme, Presence::anyChild);
        });
}

// Where the entries are missing they are created with the size given: the size the user just
// asked to keep is the one the next "Default" load must bring back.
void PluginProcessor::saveSizeToDefaultPreset (int width, int height)
{
    for (const auto& file : scanPresetFiles (presetFolder))
    {
        if (! isDefaultPreset (file))
            continue;

        rewritePresetFile (file, [width, height] (juce::XmlElement& state)
        {
            if (! anyChild (state, [] (const juce::XmlElement& child) { return child.getTagName().equalsIgnoreCase (extraType); }))
                state.createNewChildElement (extraType);

            writeEntryByFirstAttribute (state, widthKey, (double) width, Presence::entryOnly);
            writeEntryByFirstAttribute (state, heightKey, (double) height, Presence::entryOnly);
        });

        return;
    }
}
