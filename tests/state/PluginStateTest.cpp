/*
 * Checks the bytes a processor saves as its state and what it does with the bytes it is given
 * back. Good states must restore parameters and settings and save again as the same bytes; damaged
 * ones must change nothing, or only leave out the value that is unusable. Tests mostly build a
 * state as text, wrap it with a header, pass it to a processor and then look at raw values,
 * settings and a new save. The last test checks that the compare stashes stay apart from all this.
 */
#include "StateBytes.h"
#include "common/NumericDamage.h"
#include "common/ProcessorAccess.h"
#include "parameters/StrictNumber.h"
#include "presets/PresetList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{




    // Skips the 8 header bytes and leaves out the closing NUL, so a block of 109 bytes gives 100
    // bytes of text. The block must hold at least 9 bytes, or the length turns negative.
    juce::String xmlTextOf (const juce::MemoryBlock& bytes)
    {
        return juce::String::fromUTF8 (static_cast<const char*> (bytes.getData()) + 8, (int) bytes.getSize() - 9);
    }

}

TEST (PluginState, isTheMagicTheLengthTheSingleLineXmlAndANul)
{
    PluginProcessor processor;
    const auto bytes = stateOf (processor);
    const auto* data = static_cast<const unsigned char*> (bytes.getData());

    // The 8 header bytes, the 39 of the XML declaration with its space, and the NUL make 48, so
    // anything longer has content after the declaration.
    ASSERT_GT (bytes.getSize(), 48u);
    EXPECT_EQ (juce::String::fromUTF8 ((const char*) data, 4), "VC2!");
    EXPECT_EQ (juce::ByteOrder::littleEndianInt (data + 4), (juce::uint32) bytes.getSize() - 9);
    EXPECT_EQ (data[bytes.getSize() - 1], 0);

    const auto text = xmlTextOf (bytes);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Brume")) << text.substring (0, 60);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // The declaration takes 38 characters and a single space follows it, where multi-line XML
    // would have a line break.
    EXPECT_EQ (text.indexOf ("<Brume"), 39);
}

TEST (PluginState, restoresEveryParameterAndEverySettingInAnotherInstance)
{
    PluginProcessor original;
    // A fixed seed gives the same values on each run, so a failure can be repeated.
    juce::Random random (27);

    for (const auto& id : original.parameterIDs)
        original.getValueTreeState().getParameter (id)->setValueNotifyingHost (random.nextFloat());

    // Mixes text and whole numbers. They are compared as text below, because a value read back
    // from XML is text and 1400 returns as "1400".
    const std::pair<const juce::String*, juce::var> settings[] = {
        { &themeKey, "grey" }, { &globalThemeKey, "preset" }, { &widthKey, 1400 }, { &heightKey, 415 },
        { &vuMeterLRPosKey, "out" }, { &meterModeKey, "rms" }, { &clipMeterModeKey, "peak" },
        { &clipMeterColourKey, "blue" }, { &versionKey, "2.2.2" }, { &presetIndexKey, 3 },
        { &redDotStateKey, 1 },
    };

    for (const auto& [key, value] : settings)
        original.setExtraSetting (value, *key, extraType);

    PluginProcessor restored;
    setState (restored, stateOf (original));

    for (const auto& id : original.parameterIDs)
        EXPECT_EQ (rawValue (restored, id), rawValue (original, id)) << id;

    for (const auto& [key, value] : settings)
        EXPECT_EQ (restored.getExtraSetting (*key, extraType).toString(), value.toString()) << *key;

    EXPECT_EQ (restored.getExtraSetting (presetNameKey, extraType).toString(), "Default");
    // Stricter than the checks above: it also covers the order of entries and the spelling of
    // numbers.
    EXPECT_EQ (stateOf (restored), stateOf (original));
}

// The root tag is matched without regard to case, but the given spelling must not get into the
// tree, or the next save would carry it on.
TEST (PluginState, aRootTagInOtherLettersIsAcceptedAndKeepsTheTreeType)
{
    PluginProcessor processor;
    setState (processor, stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-12\"/><EXTRA id=\"ca_q27_theme\" value=\"grey\"/>",
                                                "bRUME")));

    EXPECT_EQ (rawValue (processor, ParamID::trshld), -12.0f);
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "grey");
    EXPECT_TRUE (processor.getValueTreeState().state.hasType (stateTreeType));
    EXPECT_TRUE (xmlTextOf (stateOf (processor)).contains ("?> <Brume>"));
}

// A state without settings leaves none behind; a parameter it does not name takes its default.
TEST (PluginState, aRestoredStateReplacesTheSettingsWhole)
{
    PluginProcessor processor;
    processor.setExtraSetting ("bright", themeKey, extraType);
    // Away from its default of 1, so that the check below can tell a reset from a value left
    // alone.
    setRaw (processor, ParamID::ratio, 4.0f);

    setState (processor, stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-20\"/>")));

    // The text getExtraSetting returns for a key that has no entry.
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "Invalid Tree!!");
    EXPECT_EQ (rawValue (processor, ParamID::trshld), -20.0f);
    EXPECT_EQ (rawValue (processor, ParamID::ratio), 1.0f);
}

TEST (PluginState, aLengthFieldBeyondTheDataReadsTheBytesThatAreThere)
{
    PluginProcessor processor;
    // The second argument is added to the true text length, so the header claims 1000 bytes more
    // than there are. Reading must stop at the end of the data.
    setState (processor, stateBytes (stateText ("<PARAM id=\"knee\" value=\"6\"/>"), 1000));

    EXPECT_EQ (rawValue (processor, ParamID::knee), 6.0f);
}

TEST (PluginState, malformedBytesChangeNothing)
{
    // Carries both a parameter and a setting, so a state applied in part would show in either.
    const auto valid = stateText ("<PARAM id=\"trshld\" value=\"-30\"/><EXTRA id=\"ca_q27_theme\" value=\"dark\"/>");
    const auto validBytes = stateBytes (valid);
    const auto truncated = [&validBytes] (size_t size) { return juce::MemoryBlock (validBytes.getData(), size); };

    const auto deep = juce::String::repeatedString ("<a>", 100000);

    // The header announces 10 bytes: the 7 of the root tag and the first 3 of a UTF-8 character
    // that needs 4. A decoder that trusts the lead byte would read past the end.
    const unsigned char badUtf8[] = { 0x56, 0x43, 0x32, 0x21, 10, 0, 0, 0, '<', 'B', 'r', 'u', 'm', 'e', '>', 0xf0, 0x9f, 0x98 };

    // The cases go from the outside in: too few bytes, a wrong length or magic, text that is not
    // XML or has the wrong root, then XML that is costly or ambiguous to parse. 100000 nested tags
    // could exhaust the stack of a recursive parser. The last case names one property twice, since
    // JUCE reads an attribute with the base64: prefix as a binary value of the name behind it.
    const struct { const char* name; juce::MemoryBlock bytes; } cases[] = {
        { "empty", {} },
        { "eight bytes", truncated (8) },
        { "cut in the text", truncated (validBytes.getSize() / 2) },
        { "cut in the text, length beyond the data", juce::MemoryBlock (stateBytes (valid, 500).getData(), 60) },
        { "length field shorter than the text", stateBytes (valid, -10) },
        { "length field zero", stateBytes (valid, -(int) valid.getNumBytesAsUTF8()) },
        { "length field negative", stateBytes (valid, -(int) valid.getNumBytesAsUTF8() - 5) },
        { "another magic", stateBytes (valid, 0, 0x21324357) },
        { "not XML", stateBytes ("trshld = -30; theme = dark") },
        { "another root tag", stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-30\"/>", "Brumes")) },
        { "no root element", stateBytes ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> ") },
        { "an incomplete UTF-8 sequence at the end", juce::MemoryBlock (badUtf8, sizeof (badUtf8)) },
        { "nesting far deeper than any state", stateBytes (stateText (deep)) },
        { "deep nesting behind a quote in a closing tag", stateBytes (stateText ("<a></a \">" + deep)) },
        { "a self-referring entity", stateBytes ("<!DOCTYPE Brume [<!ENTITY e \"&e;\">]><Brume><PARAM id=\"trshld\" value=\"&e;\"/></Brume>") },
        { "an attribute named twice", stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-30\" value=\"1e99999999999\"/>")) },
        { "a binary value beside a plain one", stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-30\" base64:value=\"1.A\"/>")) },
    };

    for (const auto& c : cases)
    {
        PluginProcessor processor;
        // Gives the processor a setting that a restore would wipe and a step in the undo history,
        // so a rejected state that clears either one is noticed.
        processor.setExtraSetting ("grey", themeKey, extraType);
        const auto before = stateOf (processor);
        ASSERT_TRUE (processor.getUndoManager().canUndo());

        // Created after the set-up, so it records only what the restore sends. Even a parameter
        // set and then put back would leave an entry.
        ParameterValueRecorder counter (processor);
        processor.setStateInformation (c.bytes.getData(), (int) c.bytes.getSize());

        EXPECT_TRUE (counter.sent.empty()) << c.name;
        EXPECT_EQ (stateOf (processor), before) << c.name;
        EXPECT_TRUE (processor.getUndoManager().canUndo()) << c.name;
    }

    PluginProcessor processor;
    // No data with a positive size, then valid data with a negative size: both must return without
    // reading, which leaves the threshold at its start value.
    processor.setStateInformation (nullptr, 100);
    processor.setStateInformation (validBytes.getData(), -1);
    EXPECT_EQ (rawValue (processor, ParamID::trshld), 0.0f);
}

TEST (PluginState, aValueNoParameterCanHoldLeavesThatParameterAsItWas)
{
    PluginProcessor processor;
    setRaw (processor, ParamID::trshld, -6.0f);
    setRaw (processor, ParamID::ratio, 3.0f);
    setRaw (processor, ParamID::attck, 0.05f);
    setRaw (processor, ParamID::knee, 4.0f);
    // Read back rather than repeated as 0.05, because the parameter's range may have rounded the
    // value on the way in.
    const auto attack = rawValue (processor, ParamID::attck);

    // 1e39 is an ordinary double but beyond the largest float, about 3.4e38, so it would become
    // infinite only on conversion. The valid mix and theme show that one bad value does not reject
    // the whole state.
    setState (processor, stateBytes (stateText ("<PARAM id=\"trshld\" value=\"nan\"/><PARAM id=\"ratio\" value=\"inf\"/>"
                                                "<PARAM id=\"attck\" value=\"-inf\"/><PARAM id=\"knee\" value=\"1e39\"/>"
                                                "<PARAM id=\"mix\" value=\"0.5\"/><EXTRA id=\"ca_q27_theme\" value=\"grey\"/>")));

    EXPECT_EQ (rawValue (processor, ParamID::trshld), -6.0f);
    EXPECT_EQ (rawValue (processor, ParamID::ratio), 3.0f);
    EXPECT_EQ (rawValue (processor, ParamID::attck), attack);
    EXPECT_EQ (rawValue (processor, ParamID::knee), 4.0f);
    EXPECT_EQ (rawValue (processor, ParamID::mix), 0.5f) << "the rest of the state applies";
    EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), "grey");

    // Both temporary blocks live until the end of the full expression, so the pointer stays valid
    // while the text is parsed.
    auto saved = parseBinaryState (stateOf (processor).getData(), (int) stateOf (processor).getSize());
    ASSERT_NE (saved, nullptr);

    // A value that is not finite must not reach a save either, or it would come back with the next
    // restore.
    for (auto* child : saved->getChildWithTagNameIterator ("PARAM"))
        EXPECT_TRUE (std::isfinite (child->getDoubleAttribute ("value"))) << child->getStringAttribute ("id");

    EXPECT_EQ (saved->getChildByAttribute ("id", ParamID::trshld)->getDoubleAttribute ("value"), -6.0);
}

// Text that is no plain number, wherever a number stands, changes nothing it names: the
// framework's own parsers, which overflow on some of it, never see it.
TEST (PluginState, valuesThatAreNoPlainNumbersKeepTheParameterAndReadAsMissingSettings)
{
    for (const auto& text : unusableNumberTexts())
    {
        PluginProcessor processor;
        setRaw (processor, ParamID::trshld, -6.0f);
        // The restore replaces all settings, so an unusable width must read as missing below and
        // not as this 1400.
        processor.setExtraSetting (1400, widthKey, extraType);

        // Built through XmlElement so that special characters in the text are escaped; without the
        // header, and on one line, it can be placed inside a larger state.
        const auto entry = [&text] (const juce::String& tag, const juce::String& id)
        {
            juce::XmlElement element (tag);
            element.setAttribute ("id", id);
            element.setAttribute ("value", text);
            return element.toString (juce::XmlElement::TextFormat().singleLine().withoutHeader());
        };

        setState (processor, stateBytes (stateText (entry ("PARAM", ParamID::trshld) + "<PARAM id=\"ratio\" value=\"3\"/>"
                                                    + entry ("EXTRA", widthKey) + entry ("EXTRA", presetIndexKey)
                                                    + entry ("EXTRA", redDotStateKey) + entry ("EXTRA", themeKey))));

        EXPECT_EQ (rawValue (processor, ParamID::trshld), -6.0f) << text;
        EXPECT_EQ (rawValue (processor, ParamID::ratio), 3.0f) << text << ": the rest of the state applies";

        for (const auto* key : { &widthKey, &presetIndexKey, &redDotStateKey })
        {
            EXPECT_EQ (processor.getExtraSetting (*key, extraType).toString(), "Invalid Tree!!") << *key << " " << text;
            EXPECT_FALSE (processor.getExtraSettingNumber (*key, extraType).has_value()) << *key << " " << text;
        }

        // The same text is kept in full under a key whose value is not a number, so the rejection
        // depends on the key and not on the text alone.
        EXPECT_EQ (processor.getExtraSetting (themeKey, extraType).toString(), text) << "a text setting is only text";

        const auto saved = stateOf (processor);
        const auto xml = parseBinaryState (saved.getData(), (int) saved.getSize());
        ASSERT_NE (xml, nullptr);
        // The save holds the value still in use, not the rejected text.
        EXPECT_EQ (xml->getChildByAttribute ("id", ParamID::trshld)->getStringAttribute ("value"), "-6.0") << text;
    }
}

TEST (PluginState, plainNumbersAreTakenAsTheyStand)
{
    for (const auto& text : usableNumberTexts())
    {
        PluginProcessor processor;
        setRaw (processor, ParamID::ratio, 3.0f);

        setState (processor, stateBytes (stateText ("<PARAM id=\"trshld\" value=\"" + text + "\"/>"
                                                    "<EXTRA id=\"ca_q27_width\" value=\"" + text + "\"/>")));

        // Dereferenced without a check, so each text in the list must be one that readStrictNumber
        // accepts.
        const auto number = *readStrictNumber (text);
        auto* threshold = processor.getValueTreeState().getParameter (ParamID::trshld);
        // The expected value takes the same way through the parameter's range, so a number beyond
        // its limits or between its steps is compared with what the parameter can hold.
        EXPECT_EQ (rawValue (processor, ParamID::trshld), threshold->convertFrom0to1 (threshold->convertTo0to1 ((float) number))) << text;
        // The setting keeps the spelling it came with; only getExtraSettingNumber turns it into a
        // number.
        EXPECT_EQ (processor.getExtraSetting (widthKey, extraType).toString(), text);
        EXPECT_EQ (processor.getExtraSettingNumber (widthKey, extraType), number) << text;
    }
}

// A save after restoring a good state writes the very bytes it was given
TEST (PluginState, aGoodStateComesBackByteForByte)
{
    PluginProcessor original;
    juce::Random random (16);

    for (const auto& id : original.parameterIDs)
        original.getValueTreeState().getParameter (id)->setValueNotifyingHost (random.nextFloat());

    const auto saved = stateOf (original);
    auto xml = parseBinaryState (saved.getData(), (int) saved.getSize());
    ASSERT_NE (xml, nullptr);

    // Settings in every form their writers give them
    const std::pair<const juce::String*, const char*> settings[] = {
        { &widthKey, "1167" }, { &heightKey, "346.0" }, { &presetIndexKey, "3.0" }, { &redDotStateKey, "0" },
        { &themeKey, "grey" }, { &presetNameKey, "Lead 2" }, { &versionKey, "2.2.2" },
    };

    // Appended without looking for an entry of the same key, so a key the state already holds
    // occurs twice, and that too must come back unchanged.
    for (const auto& [key, value] : settings)
    {
        auto* entry = xml->createNewChildElement (extraType);
        entry->setAttribute ("id", *key);
        entry->setAttribute ("value", value);
    }

    // Written by the project's own serialiser, so that a difference below comes from the restore
    // and not from formatting.
    const auto good = serialiseBinaryState (*xml);

    PluginProcessor restored;
    setState (restored, good);
    EXPECT_EQ (stateOf (restored), good);

    // Restoring its own save must not add, drop or reorder anything, or a project would change
    // each time it is opened and saved.
    setState (restored, stateOf (restored));
    EXPECT_EQ (stateOf (restored), good) << "and again";
}

// The host restoring a project replaces what the start-up preset loaded, but not the stashes.
TEST (PluginState, aRestoreLeavesTheCompareStashesAlone)
{
    PluginProcessor processor;
    const auto stashA = processor.compareStashA;
    const auto stashB = processor.compareStashB;
    // Two empty stashes would compare equal and prove nothing, so the start-up preset must have
    // filled them first.
    ASSERT_GT (stashA.getSize(), 0u);

    setState (processor, stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-20\"/>")));

    EXPECT_EQ (processor.compareStashA, stashA);
    EXPECT_EQ (processor.compareStashB, stashB);
}
