/*
 * Stores extra settings, such as the editor's size, as id and value entries among the children of
 * the plug-in's state tree. Writing and reading take stateLock, and ids and entry types are
 * compared without regard to case. Number settings pass through one check, used both when a value
 * is read and when unusable entries are removed from a state.
 */
#include "engine/PluginProcessor.h"
#include "parameters/StrictNumber.h"

#include <cmath>
#include <limits>

namespace
{
    const juce::Identifier idProperty { "id" };
    const juce::Identifier valueProperty { "value" };
    const juce::String missingSetting { "Invalid Tree!!" };

    bool hasTypeIgnoringCase (const juce::ValueTree& tree, const juce::String& type)
    {
        return tree.getType().toString().equalsIgnoreCase (type);
    }

    bool isNumberSetting (const juce::String& key)
    {
        for (const auto* numberKey : { &widthKey, &heightKey, &presetIndexKey, &redDotStateKey })
            if (key.equalsIgnoreCase (*numberKey))
                return true;

        return false;
    }

    // Every number setting is a whole number an int holds: a size in pixels, a list position, 0 or 1
    std::optional<double> readSettingNumber (const juce::var& value)
    {
        const auto number = readStrictNumber (value);

        // The limit lets callers convert the result to int without overflow: 2147483647 passes and
        // 2147483648 doesn't. NaN fails the comparison too.
        if (number && std::abs (*number) <= (double) std::numeric_limits<int>::max())
            return number;

        return {};
    }
}

// Every entry of the key is updated: a state may hold more than one.
void PluginProcessor::setExtraSetting (juce::var value, juce::String key, juce::String entryType)
{
    const juce::ScopedLock lock (stateLock);
    // A ValueTree is a handle to shared data, so changes made through root reach the live state.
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

    // Reached when no entry matched. The new entry is filled before it's attached, so listeners on
    // the state see it complete.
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

std::optional<double> PluginProcessor::getExtraSettingNumber (juce::String key, juce::String entryType)
{
    // The text returned for a missing entry is no number, so missing and unusable settings both
    // come back empty.
    return readSettingNumber (getExtraSetting (key, entryType));
}

void PluginProcessor::removeUnusableNumberSettings (juce::ValueTree& state)
{
    // Runs backwards because removing a child shifts the ones after it. Passing no undo manager
    // keeps the removal out of the undo history.
    for (int i = state.getNumChildren(); --i >= 0;)
    {
        const auto child = state.getChild (i);

        if (hasTypeIgnoringCase (child, extraType)
            && isNumberSetting (child.getProperty (idProperty).toString())
            && ! readSettingNumber (child.getProperty (valueProperty)))
            state.removeChild (i, nullptr);
    }
}
