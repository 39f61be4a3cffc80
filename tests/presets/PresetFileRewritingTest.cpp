/*
 * Checks the passes that change preset files on disk: numbering them by position, stamping names,
 * spreading the global theme and storing the size in the Default preset. Tests write small XML
 * states with the fixture's helpers, run a pass on a file array or through a processor, then read
 * the files back from disk. Much of it is about what must not be written, so several tests set
 * file times back first and compare them afterwards. Where a processor is used it is built before
 * the test's own files, so its list build has not touched them.
 */
#include "PresetFolderTest.h"
#include "presets/PresetFileRewriting.h"

#include <unistd.h>

namespace
{
    // An old time with whole seconds, so any write shows as a newer one and a coarse file system
    // still returns it unchanged. juce::Time counts months from 0.
    const juce::Time past (2020, 0, 1, 12, 0);

}

using PresetFileRewriting = PresetFolderTest;

// The number written is the position in the array, not one taken from the file's name or its old
// entry.
TEST_F (PresetFileRewriting, everyIndexEntryTakesItsFilesPosition)
{
    juce::Array<juce::File> files;

    // Fourteen files reach two-digit positions, and 99 is no position here, so an entry that was
    // passed over would show.
    for (int i = 0; i < 14; ++i)
        files.add (writePreset ("P" + juce::String (i).paddedLeft ('0', 2), entry (presetIndexKey, "99")));

    // This replaces the array slot only: "P03" stays on disk but is no longer in the list, and
    // "Upper" is numbered 3 in its place.
    files.set (3, writePreset ("Upper", entry (presetIndexKey.toUpperCase(), "99")));
    // With a duplicated key both entries must be renumbered, even with another entry between them,
    // or a reader would get a different index depending on which one it takes.
    files.set (5, writePreset ("Twice", entry (presetIndexKey, "1") + entry (themeKey, "grey") + entry (presetIndexKey, "2")));
    files.set (7, writePreset ("None", entry (themeKey, "grey")));

    // The files come back in the same order, so the result can be handed straight to
    // stampPresetNames.
    EXPECT_EQ (renumberPresetFiles (files), files);

    EXPECT_EQ (entryValues (files[0], presetIndexKey), juce::StringArray ("0.0"));
    EXPECT_EQ (entryValues (files[12], presetIndexKey), juce::StringArray ("12.0"));
    EXPECT_EQ (entryValues (files[3], presetIndexKey), juce::StringArray ("3.0"));
    EXPECT_EQ (entryValues (files[5], presetIndexKey), juce::StringArray ("5.0", "5.0"));
    EXPECT_TRUE (entryValues (files[7], presetIndexKey).isEmpty()) << "a file without an index entry gets none";
}

// A name entry is added only where none exists. "Renamed" keeps "Original" although its file name
// differs, and a key in capitals counts as present.
TEST_F (PresetFileRewriting, aFileWithoutANameEntryIsStampedWithItsShownName)
{
    const juce::Array<juce::File> files {
        writePreset ("Fresh", entry (themeKey, "grey")),
        writePreset ("Renamed", entry (presetNameKey, "Original")),
        writePreset ("Upper", entry (presetNameKey.toUpperCase(), "Kept")),
    };

    stampPresetNames (files);

    EXPECT_EQ (entryValues (files[0], presetNameKey), juce::StringArray ("Fresh"));
    EXPECT_EQ (entryValues (files[1], presetNameKey), juce::StringArray ("Original"));
    EXPECT_EQ (entryValues (files[2], presetNameKey), juce::StringArray ("Kept"));

    // The new entry must be the last child, with id before value: the global theme pass finds an
    // entry by its first attribute.
    const auto stamped = readState (files[0]);
    auto* last = stamped->getChildElement (stamped->getNumChildElements() - 1);
    EXPECT_EQ (last->getTagName(), extraType);
    EXPECT_EQ (last->getAttributeName (0), "id");
    EXPECT_EQ (last->getAttributeName (1), "value");
}

TEST_F (PresetFileRewriting, aRewrittenFileIsInTheStateFormat)
{
    const auto file = writePreset ("Lead", entry (presetIndexKey, "3"));
    // As the only file in the list it gets position 0, so the stored 3 becomes 0.0 and the file
    // has to be written.
    renumberPresetFiles ({ file });

    const auto bytes = contentsOf (file);
    const auto* data = static_cast<const juce::uint8*> (bytes.getData());
    ASSERT_GT (bytes.getSize(), 9u);
    // The bytes V, C, 2 and ! read as a little-endian integer. The length after them leaves out 9
    // bytes: the 8 of the header and the closing NUL.
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (data), 0x21324356u);
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (data + 4), (juce::uint32) bytes.getSize() - 9);
    EXPECT_EQ (data[bytes.getSize() - 1], 0);
    EXPECT_EQ (entryValues (file, presetIndexKey), juce::StringArray ("0.0"));
}

// Not their bytes, not their times: a file with the extension that holds anything else is the
// user's business.
TEST_F (PresetFileRewriting, filesThatHoldNoStateOfOursAreNeverWritten)
{
    PluginProcessor processor;

    // Three ways to fail: the right first four bytes with no XML behind them, a well-formed state
    // under a foreign root tag, and a state cut after 30 bytes, which leaves 22 bytes of text,
    // still inside the XML declaration.
    const juce::Array<juce::File> files {
        writeFile ("Garbage" + presetFileExtension, juce::MemoryBlock ("VC2!garbage", 11)),
        writeFile ("Other Root" + presetFileExtension, presetBytes (entry (presetIndexKey, "9"), "Other")),
        writeFile ("Cut" + presetFileExtension, juce::MemoryBlock (presetBytes (entry (presetIndexKey, "9")).getData(), 30)),
    };

    std::vector<juce::MemoryBlock> before;

    for (const auto& file : files)
    {
        file.setLastModificationTime (past);
        before.push_back (contentsOf (file));
    }

    stampPresetNames (renumberPresetFiles (files));
    writeGlobalThemeToAllPresets (processor, "grey");

    for (int i = 0; i < files.size(); ++i)
    {
        EXPECT_EQ (contentsOf (files[i]), before[(size_t) i]) << files[i].getFileName();
        EXPECT_EQ (files[i].getLastModificationTime(), past) << files[i].getFileName();
    }

    // Shows that the theme pass did run over the folder; otherwise the checks above would also
    // hold for a pass that does nothing.
    EXPECT_EQ (entryValues (processor.presetFiles[0], globalThemeKey), juce::StringArray ("grey"));
}

// A list build that finds every file in order writes nothing, so a link stays a link and
// another instance's newer save is not overwritten with what this one read.
TEST_F (PresetFileRewriting, aListBuildThatChangesNothingLeavesLinksAndTimesAlone)
{
    // Lies beside the preset folder, out of reach of TearDown, which is why the test deletes it
    // itself at the end.
    const auto outside = folder.getSiblingFile ("Shared" + presetFileExtension);
    // Index and name are already what the passes would write for position 1, the link's place in
    // the list below. "Default" has no index entry and gains none, so neither file needs a write.
    const auto shared = presetBytes (entry (presetIndexKey, "1.0") + entry (presetNameKey, "Shared"));
    ASSERT_TRUE (folder.createDirectory());
    outside.replaceWithData (shared.getData(), shared.getSize());
    const auto link = folder.getChildFile ("Link" + presetFileExtension);
    ASSERT_EQ (::symlink (outside.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    const auto defaultPreset = writePreset ("Default", entry (presetNameKey, "Default"));
    defaultPreset.setLastModificationTime (past);
    outside.setLastModificationTime (past);

    const juce::Array<juce::File> files { defaultPreset, link };
    stampPresetNames (renumberPresetFiles (files));

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (contentsOf (outside), shared);
    EXPECT_EQ (outside.getLastModificationTime(), past);
    EXPECT_EQ (defaultPreset.getLastModificationTime(), past);
    outside.deleteFile();
}

TEST_F (PresetFileRewriting, theGlobalThemeGoesIntoEveryPresetOfTheFolder)
{
    PluginProcessor processor;   // creates "Default"

    // These files are written after the processor built its list, so the pass has to reach presets
    // that were not there at construction.
    const auto plain = writePreset ("Plain", entry (themeKey, "dark"));
    const auto existing = writePreset ("Existing", entry (globalThemeKey, "dark"));
    const auto upper = writePreset ("Upper", entry (globalThemeKey.toUpperCase(), "dark"));
    // Spelled out by hand because entry() puts the id first.
    const auto valueFirst = writePreset ("Value First", "<EXTRA value=\"dark\" id=\"" + globalThemeKey + "\"/>");

    writeGlobalThemeToAllPresets (processor, "bright");

    EXPECT_EQ (entryValues (processor.presetFiles[0], globalThemeKey), juce::StringArray ("bright"));
    EXPECT_EQ (entryValues (plain, globalThemeKey), juce::StringArray ("bright"));
    EXPECT_EQ (entryValues (existing, globalThemeKey), juce::StringArray ("bright"));
    // entryValues ignores case, so it returns both the untouched old entry and the one appended
    // under the exact key.
    EXPECT_EQ (entryValues (upper, globalThemeKey), juce::StringArray ("dark", "bright")) << "a key in other letters is not the key";
    EXPECT_EQ (entryValues (valueFirst, globalThemeKey), juce::StringArray ("dark", "bright")) << "found by its first attribute";

    // A second run replaces the value; a single result shows that entries do not pile up.
    writeGlobalThemeToAllPresets (processor, "preset");
    EXPECT_EQ (entryValues (existing, globalThemeKey), juce::StringArray ("preset"));
}

TEST_F (PresetFileRewriting, theDefaultSizeIsTheSizeGivenEvenWhereTheEntriesAreNew)
{
    PluginProcessor processor;
    const auto defaultPreset = processor.presetFiles[0];
    const auto other = writePreset ("Other", entry (themeKey, "grey"));
    other.setLastModificationTime (past);

    // The first call has to add both entries and the second has to change them. One value per key
    // after each call shows that nothing is doubled, and the whole numbers are stored with a
    // decimal, 1500 as "1500.0".
    processor.saveSizeToDefaultPreset (1500, 445);
    EXPECT_EQ (entryValues (defaultPreset, widthKey), juce::StringArray ("1500.0"));
    EXPECT_EQ (entryValues (defaultPreset, heightKey), juce::StringArray ("445.0"));

    processor.saveSizeToDefaultPreset (1600, 474);
    EXPECT_EQ (entryValues (defaultPreset, widthKey), juce::StringArray ("1600.0"));
    EXPECT_EQ (entryValues (defaultPreset, heightKey), juce::StringArray ("474.0"));

    EXPECT_EQ (other.getLastModificationTime(), past) << "only the Default preset is written";
}

TEST_F (PresetFileRewriting, aDefaultWithoutSettingsGainsAnEmptyEntryThenTheSize)
{
    PluginProcessor processor;
    // Replaces the file the processor created, so the save must work from what is on disk now.
    const auto defaultPreset = writePreset ("Default", "<PARAM id=\"trshld\" value=\"-3\"/>");

    processor.saveSizeToDefaultPreset (1167, 346);

    const auto state = readState (defaultPreset);
    // The parameter, then an empty settings entry, then width and height, in that order.
    ASSERT_EQ (state->getNumChildElements(), 4);
    EXPECT_EQ (state->getChildElement (1)->getTagName(), extraType);
    EXPECT_EQ (state->getChildElement (1)->getNumAttributes(), 0);
    EXPECT_EQ (state->getChildElement (2)->getStringAttribute ("id"), widthKey);
    EXPECT_EQ (state->getChildElement (2)->getStringAttribute ("value"), "1167.0");
    EXPECT_EQ (state->getChildElement (3)->getStringAttribute ("id"), heightKey);
    EXPECT_EQ (state->getChildElement (3)->getStringAttribute ("value"), "346.0");
}

TEST_F (PresetFileRewriting, withoutADefaultNoSizeIsWritten)
{
    PluginProcessor processor;
    // The processor's array still names the deleted file. The save must neither bring it back nor
    // fall on the next preset.
    processor.presetFiles[0].deleteFile();
    const auto other = writePreset ("Other", entry (widthKey, "1200.0"));

    processor.saveSizeToDefaultPreset (1500, 445);

    EXPECT_EQ (entryValues (other, widthKey), juce::StringArray ("1200.0"));
    EXPECT_FALSE (folder.getChildFile ("Default" + presetFileExtension).exists());
}
