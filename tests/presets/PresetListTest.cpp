/*
 * Checks how the preset list is built: where the folder lies, which files are listed, in what
 * order, and when a Default is created. The ordering functions are tested on bare paths, the rest
 * on real files in the fixture's folder. Building a processor runs the whole sequence, so those
 * tests write their files first and then inspect presetFiles and the disk. The last tests cover a
 * folder that is missing or has no path.
 */
#include "PresetFolderTest.h"
#include "common/TestHome.h"

namespace
{
    // Builds paths without creating files, which is enough for the ordering functions, since they
    // go by name.
    juce::Array<juce::File> filesNamed (std::initializer_list<const char*> names)
    {
        juce::Array<juce::File> files;

        for (auto* name : names)
            files.add (juce::File ("/presets").getChildFile (juce::String (name) + presetFileExtension));

        return files;
    }

    juce::StringArray shownNames (const juce::Array<juce::File>& files)
    {
        juce::StringArray names;

        for (const auto& file : files)
            names.add (presetNameOf (file));

        return names;
    }
}

using PresetList = PresetFolderTest;

TEST_F (PresetList, theFolderLiesInTheUsersDocumentsOnLinux)
{
    const auto documents = getCommonDocumentsFolder();

    EXPECT_EQ (documents, juce::File::getSpecialLocation (juce::File::userDocumentsDirectory));
    // The fixture deletes the preset folder recursively, so it has to lie under the test home and
    // not among a user's real documents.
    EXPECT_TRUE (documents.isAChildOf (testHome()));
    EXPECT_EQ (getPresetFolder(), documents.getChildFile ("Corvalen Audio").getChildFile ("Q27 Brume").getChildFile ("Presets"));
}

TEST_F (PresetList, aFreshProcessorCreatesTheDefaultFromTheFactoryStateAndNothingUnderOpt)
{
    const juce::File underOpt ("/opt/Corvalen Audio");
    // The machine may already have this folder, so the test compares before and after instead of
    // demanding that it is absent.
    const auto existedUnderOpt = underOpt.exists();

    PluginProcessor processor;

    ASSERT_TRUE (folder.isDirectory());
    EXPECT_EQ (namesOf (processor.presetFiles), juce::StringArray ("Default" + presetFileExtension));
    EXPECT_EQ (namesOf (folder.findChildFiles (juce::File::findFilesAndDirectories, false)), namesOf (processor.presetFiles));
    EXPECT_EQ (underOpt.exists(), existedUnderOpt);

    const auto state = readState (processor.presetFiles[0]);
    ASSERT_NE (state, nullptr);
    EXPECT_TRUE (state->hasTagName (stateTreeType));

    int parameters = 0;

    for (auto* child : state->getChildWithTagNameIterator ("PARAM"))
    {
        auto* parameter = processor.getValueTreeState().getParameter (child->getStringAttribute ("id"));
        ASSERT_NE (parameter, nullptr) << child->getStringAttribute ("id");
        // The file holds values in the parameter's own units, while getDefaultValue gives 0 to 1,
        // so the default is converted before comparing.
        EXPECT_FLOAT_EQ ((float) child->getDoubleAttribute ("value"), parameter->convertFrom0to1 (parameter->getDefaultValue()))
            << child->getStringAttribute ("id");
        ++parameters;
    }

    // The loop would also pass with no PARAM children at all; the count rules that out.
    EXPECT_EQ (parameters, 68);
    EXPECT_EQ (entryValues (processor.presetFiles[0], presetNameKey), juce::StringArray ("Default"));
    EXPECT_TRUE (entryValues (processor.presetFiles[0], presetIndexKey).isEmpty()) << "the factory state has no index entry";
}

TEST_F (PresetList, listsDefaultFirstThenByNameAndStampsEveryPreset)
{
    // All share index 7, so the expected numbers can only come from the list build.
    for (auto* name : { "Lead", "bass", "10 Pad", "9 Bass", "_Under", ".Lead" })
        writePreset (name, entry (presetIndexKey, "7"));

    writePreset ("Kept Name", entry (presetNameKey, "Old Name") + entry (presetIndexKey, "7"));
    // A name of this pattern is taken as the remains of an interrupted write, and the list build
    // deletes it. The text file and the folder below must survive but stay out of the list.
    const auto temporary = writePreset (".Bass_temp1a2b3c4d");
    const auto otherExtension = writeFile ("Notes.txt", presetBytes ({}));
    const auto folderLikeAPreset = folder.getChildFile ("Folder" + presetFileExtension);
    folderLikeAPreset.createDirectory();

    PluginProcessor processor;

    // Names compare as text without regard to case: "10 Pad" comes before "9 Bass" because 1 sorts
    // before 9, and the underscore comes after the letters, as it does next to capitals.
    const juce::StringArray expected { "Default", ".Lead", "10 Pad", "9 Bass", "bass", "Kept Name", "Lead", "_Under" };
    EXPECT_EQ (shownNames (processor.presetFiles), expected);
    EXPECT_FALSE (temporary.exists());
    EXPECT_TRUE (otherExtension.existsAsFile());
    EXPECT_TRUE (folderLikeAPreset.isDirectory());

    // Starts at 1 because the Default, made from the factory state, has no index entry and is
    // given none.
    for (int i = 1; i < processor.presetFiles.size(); ++i)
    {
        const auto& file = processor.presetFiles.getReference (i);
        EXPECT_EQ (entryValues (file, presetIndexKey), juce::StringArray (juce::String (i) + ".0")) << file.getFileName();

        // "Kept Name" already stores another name, and that one stays; the others are stamped with
        // their file name.
        const auto storedName = file.getFileName() == "Kept Name" + presetFileExtension ? "Old Name" : presetNameOf (file);
        EXPECT_EQ (entryValues (file, presetNameKey), juce::StringArray (storedName)) << file.getFileName();
    }
}

// On a file system that tells case apart, a second "Default" could be created beside this one. It
// must not be, and "DEFAULT" must lead although "Alpha" sorts before it.
TEST_F (PresetList, aDefaultInCapitalsIsTheDefault)
{
    writePreset ("Alpha");
    writePreset ("DEFAULT");

    PluginProcessor processor;

    EXPECT_EQ (namesOf (processor.presetFiles), juce::StringArray ("DEFAULT" + presetFileExtension, "Alpha" + presetFileExtension));
    EXPECT_FALSE (folder.getChildFile ("Default" + presetFileExtension).existsAsFile());
}

// A swap, not a shift: "Default" at position 2 trades places with "a" at 0, giving Default, b, a,
// c. Sorting afterwards puts the rest in order.
TEST_F (PresetList, theDefaultChangesPlaceWithTheFirstEntry)
{
    EXPECT_EQ (shownNames (moveDefaultPresetFirst (filesNamed ({ "a", "b", "Default", "c" }))),
               juce::StringArray ("Default", "b", "a", "c"));
    EXPECT_EQ (shownNames (moveDefaultPresetFirst (filesNamed ({ "a", "b" }))), juce::StringArray ("a", "b"));
}

// Only the entries from the second on are sorted, so the Default must already be in front. "Zed"
// therefore stays first although it sorts last, and "b", "a" is left as it is.
TEST_F (PresetList, sortingLeavesTheFirstEntryWhereItIs)
{
    const struct { std::initializer_list<const char*> in; juce::StringArray out; } cases[] = {
        { { "Zed", "b", "A", "10 Pad", "9 Bass" }, { "Zed", "10 Pad", "9 Bass", "A", "b" } },
        { { "Default", "Lead", "bass", "10 Pad" }, { "Default", "10 Pad", "bass", "Lead" } },
        { { "Default", "b", "a" }, { "Default", "a", "b" } },
        { { "b", "a" }, { "b", "a" } },
        { { "a b", "a_b", "aB1", "ab" }, { "a b", "ab", "aB1", "a_b" } },
    };

    for (const auto& c : cases)
        EXPECT_EQ (shownNames (sortPresetFilesByName (filesNamed (c.in))), c.out) << c.out.joinIntoString (",");
}

TEST_F (PresetList, readsAPresetOnlyWhenItIsThereWhole)
{
    const auto preset = writePreset ("Lead", entry (themeKey, "grey"));
    auto folderEntry = folder.getChildFile ("Folder" + presetFileExtension);
    folderEntry.createDirectory();
    const juce::Array<juce::File> files { preset, folderEntry, folder.getChildFile ("Gone" + presetFileExtension) };

    EXPECT_EQ (loadPresetData (files, 0), contentsOf (preset));

    // One below the range, a folder, a file that does not exist, and one past the end: each gives
    // an empty block.
    for (const auto index : { -1, 1, 2, 3 })
        EXPECT_EQ (loadPresetData (files, index).getSize(), 0u) << index;
}

TEST_F (PresetList, aMissingFolderListsNothingAndIsNotCreatedByAScan)
{
    EXPECT_TRUE (scanPresetFiles (folder).isEmpty());
    EXPECT_FALSE (folder.exists());
    EXPECT_TRUE (scanPresetFiles (juce::File()).isEmpty());
}

// Without a documents folder the relative path would resolve from the root of the file system.
TEST_F (PresetList, withoutAPresetFolderNoDefaultIsCreatedAnywhere)
{
    PluginProcessor processor;
    // A default-constructed File has an empty path, which stands for a system without a documents
    // folder.
    processor.presetFolder = juce::File();

    EXPECT_TRUE (ensureDefaultPreset (processor, {}).isEmpty());
    EXPECT_FALSE (juce::File ("/Default" + presetFileExtension).exists());
}
