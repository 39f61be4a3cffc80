/*
 * Checks the settings that live beside the parameters in the processor's state tree, as child
 * entries with an id and a value. The fixture first strips the tree down to its parameters, so
 * each test decides which entries exist. Some go in through the processor's setter, others
 * straight into the tree to get duplicates, odd letter case or damaged values. The tests then read
 * them back, either at once or after the state has been saved to bytes and restored, and the last
 * one does both from two threads.
 */
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

namespace
{
    const juce::String missing { "Invalid Tree!!" };

    // A processor whose state holds the parameters and nothing else
    struct SettingsStore : public ::testing::Test
    {
        void SetUp() override
        {
            // Counts down because each removal moves the later children forward; counting up would
            // skip the one after a removed child.
            for (int i = state().getNumChildren(); --i >= 0;)
                if (! state().getChild (i).hasType ("PARAM"))
                    state().removeChild (i, nullptr);
        }

        // Returned by value, yet a ValueTree is a handle to shared data, so changes made through
        // it reach the processor's own tree.
        juce::ValueTree state() { return processor.getValueTreeState().state; }

        // Appends without looking for an existing entry of the same key. The returned handle
        // shares the entry's data, so a test can watch what the setter does to it.
        juce::ValueTree addEntry (const juce::String& type, const juce::String& key, const juce::var& value)
        {
            juce::ValueTree entry (type);
            entry.setProperty ("id", key, nullptr);
            entry.setProperty ("value", value, nullptr);
            state().appendChild (entry, nullptr);
            return entry;
        }

        int entryCount()
        {
            int count = 0;

            for (const auto& child : state())
                count += child.hasType (extraType) ? 1 : 0;

            return count;
        }

        PluginProcessor processor;
    };
}

TEST_F (SettingsStore, aNewKeyIsAppendedLastAndLaterWritesUpdateIt)
{
    const auto children = state().getNumChildren();

    processor.setExtraSetting ("bright", themeKey, extraType);
    ASSERT_EQ (state().getNumChildren(), children + 1);

    // The count from before the write is the index of the appended child: with 10 children before,
    // the new one is at 10.
    const auto entry = state().getChild (children);
    EXPECT_TRUE (entry.hasType (extraType));
    EXPECT_EQ (entry.getProperty ("id").toString(), themeKey);
    EXPECT_EQ (entry.getProperty ("value").toString(), "bright");

    processor.setExtraSetting ("grey", themeKey, extraType);
    processor.setExtraSetting ("dark", themeKey.toUpperCase(), extraType);
    EXPECT_EQ (state().getNumChildren(), children + 1);
    EXPECT_EQ (entry.getProperty ("id").toString(), themeKey) << "the entry keeps the letters it was made with";
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "dark");
    EXPECT_EQ (processor.getExtraSetting (themeKey.toLowerCase(), extraType).toString(), "dark");
}

TEST_F (SettingsStore, everyEntryOfAKeyIsWrittenAndTheFirstIsRead)
{
    auto first = addEntry (extraType, widthKey, 1000);
    auto second = addEntry (extraType, widthKey, 2000);

    EXPECT_EQ ((int) processor.getExtraSetting (widthKey, extraType), 1000);

    processor.setExtraSetting (1500, widthKey, extraType);
    EXPECT_EQ ((int) first.getProperty ("value"), 1500);
    // Writing both keeps the duplicates equal, so it no longer matters which one a reader comes
    // upon first.
    EXPECT_EQ ((int) second.getProperty ("value"), 1500);
    EXPECT_EQ (entryCount(), 2);
}

TEST_F (SettingsStore, missingEntriesReadAsTheMissingMarker)
{
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), missing) << "no entry at all";
    // The marker is text without a number, so it converts to 0 and false. A caller that converts
    // directly cannot tell a missing entry from a stored zero; getExtraSettingNumber can.
    EXPECT_EQ ((int) processor.getExtraSetting (presetIndexKey, extraType), 0);
    EXPECT_FALSE ((bool) processor.getExtraSetting (redDotStateKey, extraType));

    processor.setExtraSetting ("in", vuMeterLRPosKey, extraType);
    EXPECT_EQ (processor.getExtraSetting (meterModeKey, extraType).toString(), missing) << "another key only";
}

// Writes find an entry whose type differs in letter case; reads need an exact "EXTRA" beside it.
TEST_F (SettingsStore, anEntryOfAnotherTypeCaseIsWrittenButReadOnlyBesideAnExactOne)
{
    auto lowerCase = addEntry ("extra", meterModeKey, "peak");

    processor.setExtraSetting ("rms", meterModeKey, extraType);
    EXPECT_EQ (lowerCase.getProperty ("value").toString(), "rms");
    EXPECT_EQ (entryCount(), 0);
    EXPECT_EQ (processor.getExtraSetting (meterModeKey, extraType).toString(), missing);

    // The entry for the meter mode held "rms" all along. Adding an exact "EXTRA", even for another
    // key, is what lets the read find it.
    addEntry (extraType, themeKey, "grey");
    EXPECT_EQ (processor.getExtraSetting (meterModeKey, extraType).toString(), "rms");
}

TEST_F (SettingsStore, valuesComeBackAsTextAfterASaveAndRestore)
{
    processor.setExtraSetting (1, redDotStateKey, extraType);
    processor.setExtraSetting (1167, widthKey, extraType);
    processor.setExtraSetting ("yellow", clipMeterColourKey, extraType);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    // A fresh processor, so the values below can only have come from the saved bytes.
    PluginProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());

    const auto marker = restored.getExtraSetting (redDotStateKey, extraType);
    // The state is saved as XML, where an attribute is text, so the number's type is lost and
    // readers must convert.
    EXPECT_TRUE (marker.isString());
    EXPECT_EQ (marker.toString(), "1");
    EXPECT_TRUE ((bool) marker);
    EXPECT_EQ ((int) restored.getExtraSetting (widthKey, extraType), 1167);
    EXPECT_EQ ((float) restored.getExtraSetting (widthKey, extraType), 1167.0f);
    EXPECT_EQ (restored.getExtraSetting (clipMeterColourKey, extraType).toString(), "yellow");
}

TEST_F (SettingsStore, aNumberSettingReadsAsItsNumberOrAsMissing)
{
    EXPECT_FALSE (processor.getExtraSettingNumber (widthKey, extraType).has_value()) << "no entry at all";

    // An int, a text and a double are stored here, and all three read back as a double.
    processor.setExtraSetting (1167, widthKey, extraType);
    processor.setExtraSetting ("346.0", heightKey, extraType);
    processor.setExtraSetting ((double) (float) 3, presetIndexKey, extraType);
    EXPECT_EQ (processor.getExtraSettingNumber (widthKey, extraType), 1167.0);
    EXPECT_EQ (processor.getExtraSettingNumber (heightKey.toUpperCase(), extraType), 346.0);
    EXPECT_EQ (processor.getExtraSettingNumber (presetIndexKey, extraType), 3.0);
    EXPECT_FALSE (processor.getExtraSettingNumber (redDotStateKey, extraType).has_value()) << "another key only";

    // Numbers an int cannot hold are no setting's; the rest is no number at all
    const juce::var unusable[] = { "abc", "1e10", "-3e9", "1e99999999999", "nan", "1 ", juce::var(),
                                   juce::var (1.0e10), juce::var (std::nan ("")), (juce::int64) 1 << 40 };

    for (const auto& value : unusable)
    {
        // Each value overwrites the same entry, which held a usable 1167 before, so an earlier
        // number must not show through.
        processor.setExtraSetting (value, widthKey, extraType);
        EXPECT_FALSE (processor.getExtraSettingNumber (widthKey, extraType).has_value()) << value.toString();
    }

    // Exponents are accepted as such: 1e9 is below the int limit of 2147483647, while 1e10 above
    // was refused for its size.
    processor.setExtraSetting ("1e9", widthKey, extraType);
    EXPECT_EQ (processor.getExtraSettingNumber (widthKey, extraType), 1.0e9);
}

// A restored number setting that holds no usable number goes, whatever the letters of its type
// and key; text settings stay as they are.
TEST_F (SettingsStore, aRestoredNumberSettingWithoutANumberIsDropped)
{
    addEntry (extraType, widthKey, "1e99999999999");
    addEntry ("extra", presetIndexKey.toUpperCase(), "nan");
    addEntry (extraType, heightKey, "415");
    // A well-formed number, but beyond the int range, so this number setting is dropped while the
    // same text survives under the theme key.
    addEntry (extraType, redDotStateKey, "99999999999");
    addEntry (extraType, themeKey, "99999999999");

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    processor.setStateInformation (saved.getData(), (int) saved.getSize());

    EXPECT_EQ (processor.getExtraSetting (widthKey, extraType).toString(), missing);
    EXPECT_EQ (processor.getExtraSetting (presetIndexKey, extraType).toString(), missing);
    EXPECT_EQ (processor.getExtraSetting (redDotStateKey, extraType).toString(), missing);
    EXPECT_EQ (processor.getExtraSettingNumber (heightKey, extraType), 415.0);
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "99999999999");
    // Height and theme remain. This count would miss a leftover "extra" entry, but the read of the
    // preset index above would find one, since exact entries stand beside it.
    EXPECT_EQ (entryCount(), 2);
}

// The message thread writes settings while the host's thread saves and restores the state;
// under ThreadSanitizer this fails unless both sides hold the processor's state lock.
TEST_F (SettingsStore, settingsAndStateSaveAndRestoreMayRunOnTwoThreads)
{
    // Stored before the save, so the live state and every restored one hold the same theme, and
    // the reads below have one right answer at any moment.
    processor.setExtraSetting ("grey", themeKey, extraType);

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);

    std::thread host ([&]
    {
        // The copy belongs to the host thread alone, and the saved block is only read while both
        // run.
        juce::MemoryBlock copy;

        for (int i = 0; i < 200; ++i)
        {
            processor.setStateInformation (saved.getData(), (int) saved.getSize());
            processor.getStateInformation (copy);
        }
    });

    for (int i = 0; i < 200; ++i)
    {
        processor.setExtraSetting (i, widthKey, extraType);
        processor.setExtraSetting (i % 2, redDotStateKey, extraType);
        // A failed expectation lets the loop go on. An assertion would return from the test and
        // destroy a thread not yet joined, which ends the program.
        EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "grey");
    }

    host.join();
}
