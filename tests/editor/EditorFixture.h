/*
 * Builds a real processor and editor for each test and lets the test stand in for the desktop.
 * SetUp makes only the processor, so a test can set parameters, settings and displays before
 * open() creates the editor, and can close and reopen it on the same processor. The panel, setting
 * and parameter helpers then reach into that live pair.
 */
#pragma once

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"
#include "presets/PresetList.h"
#include "common/RecordingNotifier.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>

// A processor and its editor, headless, on displays and a mouse of the test's own, with a
// preset folder that starts empty: what one test writes into the presets no other test sees
class EditorTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        getPresetFolder().deleteRecursively();
        processor = std::make_unique<PluginProcessor>();
    }

    void TearDown() override
    {
        juce::ModifierKeys::currentModifiers = juce::ModifierKeys();
        // The editor holds a reference to the processor, so it has to go first.
        editor.reset();
        processor.reset();
        getPresetFolder().deleteRecursively();
    }

    PluginEditor& open()
    {
        // Call close() before opening again: the assignment destroys an old editor only after the
        // new one is built.
        editor = std::make_unique<PluginEditor> (*processor, surroundings());
        return *editor;
    }

    void close() { editor.reset(); }

    EditorSurroundings surroundings()
    {
        return { [this] { return displays; },
                 [this] (juce::Component& c) { return hovered.count (&c) > 0; },
                 &notifier };
    }

    Q27GUI& panel() { return editor->mainPanel; }

    void setParameter (const juce::String& id, float value)
    {
        auto* parameter = processor->getValueTreeState().getParameter (id);
        // Takes a value in the parameter's own units; the host interface expects 0 to 1.
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    float parameterValue (const juce::String& id)
    {
        return processor->getValueTreeState().getRawParameterValue (id)->load();
    }

    juce::String setting (const juce::String& key) { return processor->getExtraSetting (key, extraType).toString(); }

    std::unique_ptr<PluginProcessor> processor;
    std::unique_ptr<PluginEditor> editor;
    juce::Rectangle<int> displays { 0, 0, 3840, 2160 };
    std::set<juce::Component*> hovered;
    RecordingNotifier notifier;
};
