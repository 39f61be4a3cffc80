/*
 * Checks what a processor holds right after construction, when it loads the Default preset from
 * the folder. Files are written first, the processor is built, and its parameters, settings and
 * two compare stashes are read. The last test turns this round and checks that building one leaves
 * an ordered folder untouched.
 */
#include "PresetFolderTest.h"
#include "common/ProcessorAccess.h"

namespace
{

}

using StartupPreset = PresetFolderTest;

TEST_F (StartupPreset, aFreshProcessorLoadsTheDefaultAndHoldsItInBothStashes)
{
    PluginProcessor processor;

    const auto live = stateOf (processor);
    EXPECT_EQ (processor.compareStashA, live);
    EXPECT_EQ (processor.compareStashB, live);
    EXPECT_EQ (processor.compareSlot, 0);
    EXPECT_EQ (processor.getExtraSetting (presetNameKey, extraType).toString(), "Default");
    // Loading the start-up preset must not leave a step that the user could undo.
    EXPECT_FALSE (processor.getUndoManager().canUndo());
}

TEST_F (StartupPreset, theStoredDefaultIsWhatTheProcessorStartsWith)
{
    writePreset ("Default", "<PARAM id=\"trshld\" value=\"-12\"/><PARAM id=\"ratio\" value=\"4\"/>"
                            + entry (themeKey, "grey") + entry (presetNameKey, "Default"));
    // Its different threshold would show if any preset but the Default were loaded.
    writePreset ("Other", "<PARAM id=\"trshld\" value=\"-40\"/>");

    PluginProcessor processor;

    EXPECT_EQ (rawValue (processor, ParamID::trshld), -12.0f);
    EXPECT_EQ (rawValue (processor, ParamID::ratio), 4.0f);
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "grey");
    EXPECT_EQ (processor.compareStashA, stateOf (processor));
    EXPECT_EQ (processor.compareStashB, stateOf (processor));
}

TEST_F (StartupPreset, aDefaultThatCannotBeLoadedLeavesTheFactoryStateAndEmptyStashes)
{
    const struct { const char* name; juce::MemoryBlock bytes; } cases[] = {
        { "an empty file", {} },
        { "not a state", juce::MemoryBlock ("not a state", 11) },
        { "another root", presetBytes ("<PARAM id=\"trshld\" value=\"-12\"/>", "Other") },
    };

    for (const auto& c : cases)
    {
        const auto file = folder.getChildFile ("Default" + presetFileExtension);
        // Not done with writeFile: JUCE's replaceWithData deletes the file when given no bytes,
        // and the processor would then create a fresh Default instead of meeting an empty one.
        file.deleteFile();
        file.create();
        file.appendData (c.bytes.getData(), c.bytes.getSize());

        PluginProcessor processor;

        EXPECT_EQ (rawValue (processor, ParamID::trshld), 0.0f) << c.name;
        // The stashes take the bytes as read, before anyone knows whether they form a state, so
        // the two unusable texts fill them and only the empty file does not.
        EXPECT_EQ (processor.compareStashA.isEmpty(), c.bytes.isEmpty()) << c.name << ": only read bytes fill the stashes";
        const auto after = contentsOf (file);
        EXPECT_TRUE (after.getSize() == c.bytes.getSize() && (after.isEmpty() || after == c.bytes))
            << c.name << ": a file that holds no state is left alone";
    }
}

// Another instance, or the same one opened again, finds every file in order and writes nothing.
TEST_F (StartupPreset, aSecondProcessorInTheSameFolderChangesNoFile)
{
    writePreset ("Lead", entry (presetIndexKey, "4"));
    writePreset ("bass");
    writePreset ("Pad", entry (presetNameKey, "Old Pad") + entry (globalThemeKey, "dark"));

    {
        // Brings the folder into order: it creates the Default, numbers the files and stamps the
        // missing names.
        PluginProcessor first;
    }

    const juce::Time past (2020, 0, 1, 12, 0);
    std::vector<std::pair<juce::File, juce::MemoryBlock>> before;

    for (const auto& file : folder.findChildFiles (juce::File::findFiles, false))
    {
        file.setLastModificationTime (past);
        before.push_back ({ file, contentsOf (file) });
    }

    // The three presets above plus the Default that the first processor created.
    ASSERT_EQ (before.size(), 4u);

    PluginProcessor second;

    // Catches a file added by the second processor, which the loop below would not notice.
    EXPECT_EQ ((size_t) folder.getNumberOfChildFiles (juce::File::findFiles), before.size());

    for (const auto& [file, bytes] : before)
    {
        EXPECT_EQ (contentsOf (file), bytes) << file.getFileName();
        EXPECT_EQ (file.getLastModificationTime(), past) << file.getFileName();
    }
}
