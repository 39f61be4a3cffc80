#include "engine/PluginProcessor.h"

namespace
{
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };
    const juce::String missingSetting { "Invalid Tree!!" };

    bool hasTypeIgnoringCase (const juce::ValueTree& tree, const juce::String& type)
    {
        return tree.getType().toString().equalsIgnoreCase (type);
    }
}

// Every entry of the key is updated: a state may hold more than one.
void PluginProcessor::setExtraSetting (juce::var value, juce::String key, juce::String entryType)
{
    const juce::ScopedLock lock (stateLock);
    auto root = apvts.state;
    bool found = false;

    for (int i = 0; i < root.getNumChildren(); ++i)
    {
        auto child = root.getChild (i);

        if (hasTypeIgnoringCase (child, entryType) && child.getProperty (idProperty).toString().equalsIgnoreCase (key))
        {
            child.setProperty (valueProperty, value, &undoManager);
            found = true;
        }
    }

    if (found)
        return;

    juce::ValueTree entry (entryType);
    entry.setProperty (idProperty, key, &undoManager);
    entry.setProperty (valueProperty, value, &undoManager);
    root.appendChild (entry, &undoManager);
}

juce::var PluginProcessor::getExtraSetting (juce::String key, juce::String entryType)
{
    const juce::ScopedLock lock (stateLock);
    const auto root = apvts.state;

    if (! root.getChildWithName (entryType).isValid())
        return missingSetting;

    for (const auto& child : root)
        if (child.getProperty (idProperty).toString().equalsIgnoreCase (key) && hasTypeIgnoringCase (child, entryType))
            return child.getProperty (valueProperty);

    return missingSetting;
}
