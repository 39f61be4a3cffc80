// Random bytes, and valid states damaged at random, handed to the state reader and to the
// processor's restore. Nothing may crash, read outside the data or leave a non-finite value,
// and no text that is no plain number may reach a number parser.

#include "StateBytes.h"
#include "common/NumericDamage.h"
#include "common/ProcessorAccess.h"
#include "engine/PluginProcessor.h"
#include "parameters/StrictNumber.h"
#include "presets/PresetList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>

namespace
{
    juce::MemoryBlock noise (juce::Random& random, int maximumSize)
    {
        // The upper bound of nextInt is exclusive, so sizes run from 0 to the maximum and empty
        // blocks occur too.
        juce::MemoryBlock bytes ((size_t) random.nextInt (maximumSize + 1));
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }

    // The magic and a length that may or may not fit, then noise
    juce::MemoryBlock noiseBehindAHeader (juce::Random& random)
    {
        auto body = noise (random, 200);
        juce::MemoryOutputStream out;
        out.writeInt (0x21324356);
        // Half the time the length fits the body, so the reader goes on to the noise itself;
        // otherwise it is any 32-bit value, negative ones included.
        out.writeInt (random.nextBool() ? (int) body.getSize() : random.nextInt());
        out.write (body.getData(), body.getSize());
        return out.getMemoryBlock();
    }

    // Works on a copy. The valid block must be longer than its eight header bytes, because nextInt
    // needs a range that is not empty.
    juce::MemoryBlock damaged (juce::Random& random, const juce::MemoryBlock& valid)
    {
        auto bytes = valid;
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        switch (random.nextInt (4))
        {
            case 0:
                // The end of the range is exclusive, so one to four bytes are overwritten, header
                // bytes among them.
                for (int n = random.nextInt ({ 1, 5 }); --n >= 0;)
                    data[random.nextInt ((int) bytes.getSize())] = (juce::uint8) random.nextInt (256);
                break;

            case 1:
                // The new size is at most one less than the old, so something is always cut off;
                // it can go down to nothing.
                bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));
                break;

            case 2:
            {
                const auto extra = noise (random, 40);
                // The extra 1 allows the noise to land behind the last byte as well as anywhere
                // before it.
                bytes.insert (extra.getData(), extra.getSize(), (size_t) random.nextInt ((int) bytes.getSize() + 1));
                break;
            }

            default:
            {
                const char* pieces[] = { "<", ">", "/>", "\"", "&", "&#x0;", "nan", "<!--", "<?", "\xf0", "\xc3\xa9", "=" };
                const juce::String piece (pieces[random.nextInt ((int) std::size (pieces))]);
                // Starts at 8 to leave the magic and the length field whole, so the damage falls
                // in the text. The length field is not adjusted to the inserted bytes.
                bytes.insert (piece.toRawUTF8(), piece.getNumBytesAsUTF8(), (size_t) random.nextInt ({ 8, (int) bytes.getSize() }));
                break;
            }
        }

        return bytes;
    }
}

TEST (StateFuzz, randomAndDamagedBytesNeverHurtTheReaderOrTheProcessor)
{
    PluginProcessor processor;

    juce::MemoryBlock full;
    // A complete state from the untouched processor, damaged in a few rounds and restored intact
    // at the end.
    processor.getStateInformation (full);

    const auto small = stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-12.5\"/><PARAM id=\"mix\" value=\"40\"/>"
                                              "<PARAM id=\"osbtn\" value=\"1\"/><EXTRA id=\"ca_q27_theme\" value=\"grey\"/>"
                                              "<EXTRA id=\"ca_q27_width\" value=\"1400\"/>"));
    // A fixed seed repeats the same inputs in each run, so a failure can be reproduced.
    juce::Random random (0x27b);
    int accepted = 0;

    for (int i = 0; i < 100000; ++i)
    {
        // Damaged states that still parse cost a whole restore each, so they are the rarer kind
        const auto kind = random.nextInt (1000);
        // Out of 100000 rounds about 50000 get plain noise, 43600 noise behind a header, 6000 a
        // damaged small state and 400 a damaged full one.
        const auto bytes = kind < 500 ? noise (random, 64)
                         : kind < 936 ? noiseBehindAHeader (random)
                         : kind < 996 ? damaged (random, small)
                                      : damaged (random, full);

        // The reader is also called on its own to count how many inputs get through it; the
        // processor below receives the bytes either way.
        if (auto xml = parseBinaryState (bytes.getData(), (int) bytes.getSize()))
            accepted += xml->getTagName().equalsIgnoreCase (stateTreeType) ? 1 : 0;

        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    }

    // Some 6400 rounds use damaged states. Without this floor the test could pass on inputs that
    // are all turned away at the header.
    EXPECT_GT (accepted, 1000) << "damaged states that still parse must be among the inputs";

    for (const auto& id : processor.parameterIDs)
        EXPECT_TRUE (std::isfinite (processor.getValueTreeState().getRawParameterValue (id)->load())) << id;

    EXPECT_TRUE (processor.getValueTreeState().state.hasType (stateTreeType));

    processor.setStateInformation (full.getData(), (int) full.getSize());
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    // Equal bytes mean that nothing from the damaged rounds is left, neither a stray entry nor a
    // changed value.
    EXPECT_EQ (after, full) << "the processor still restores a good state exactly";
}

namespace
{
    const juce::String missing { "Invalid Tree!!" };

    // Has to name the same keys the processor treats as numbers: a key left out here would go
    // unchecked, and a text setting added here would fail on its ordinary text.
    bool isNumberSetting (const juce::String& key)
    {
        for (const auto* numberKey : { &widthKey, &heightKey, &presetIndexKey, &redDotStateKey })
            if (key.equalsIgnoreCase (*numberKey))
                return true;

        return false;
    }

    // Every value of the processor's state tree that the framework or a settings reader takes as a number
    juce::StringArray numberTextsOf (PluginProcessor& processor)
    {
        juce::StringArray texts;

        for (const auto& child : processor.getValueTreeState().state)
        {
            // Parameters are matched by their exact type, settings in any letter case, because the
            // state below also carries an "extra" entry.
            const auto isNumber = child.hasType ("PARAM")
                               || (child.getType().toString().equalsIgnoreCase (extraType) && isNumberSetting (child.getProperty ("id")));

            if (isNumber && child.hasProperty ("value"))
                texts.add (child.getProperty ("value").toString());
        }

        return texts;
    }

    // A state naming a few parameters and every kind of setting, with one to three of its values
    // replaced by text that breaks number parsers
    juce::XmlElement withNumericDamage (juce::Random& random)
    {
        // One key has capitals and one entry a lower-case type, so the checks that ignore letter
        // case are exercised too.
        const auto valid = juce::parseXML (stateText ("<PARAM id=\"trshld\" value=\"-12.5\"/><PARAM id=\"mix\" value=\"40\"/>"
                                                      "<PARAM id=\"osbtn\" value=\"1\"/><EXTRA id=\"ca_q27_theme\" value=\"grey\"/>"
                                                      "<EXTRA id=\"ca_q27_width\" value=\"1400\"/><EXTRA id=\"ca_q27_HEIGHT\" value=\"415\"/>"
                                                      "<EXTRA id=\"ca_q27_presetIndex\" value=\"2.0\"/><extra id=\"ca_q27_reddotstate\" value=\"1\"/>"));
        // Static, so the table is built once and not in each of the 20000 rounds.
        static const auto table = unusableNumberTexts();
        juce::XmlElement state (*valid);

        for (int n = random.nextInt ({ 1, 4 }); --n >= 0;)
        {
            const auto text = random.nextBool() ? randomNumericDamage (random) : table[(size_t) random.nextInt ((int) table.size())];
            // The same child can be picked twice, in which case the later text stands. The theme
            // can be picked as well, and being a text setting it may keep whatever it gets.
            state.getChildElement (random.nextInt (state.getNumChildElements()))->setAttribute ("value", text);
        }

        return state;
    }
}

// A parameter keeps its value when the text holds no number it can take, a number setting reads
// as missing, and whatever the restore keeps holds plain numbers only.
TEST (StateFuzz, damagedNumbersNeverReachANumberParser)
{
    PluginProcessor processor;
    juce::Random random (0x16);
    int unusable = 0;

    for (int i = 0; i < 20000; ++i)
    {
        const auto state = withNumericDamage (random);
        std::map<juce::String, float> before;

        // Read anew each round, since an earlier round may have moved a parameter; an unusable
        // text must leave this value, not the default.
        for (auto* child : state.getChildWithTagNameIterator ("PARAM"))
            before[child->getStringAttribute ("id")] = rawValue (processor, child->getStringAttribute ("id"));

        setState (processor, serialiseBinaryState (state));

        for (auto* child : state.getChildIterator())
        {
            const auto id = child->getStringAttribute ("id");
            const auto text = child->getStringAttribute ("value");
            const auto number = readStrictNumber (text);

            // A text can be a proper number and still be refused here because it does not fit a
            // float.
            if (child->hasTagName ("PARAM") && ! fittingFloat (number))
            {
                ++unusable;
                ASSERT_EQ (rawValue (processor, id), before[id]) << id << " \"" << text << "\"";
            }

            if (child->getTagName().equalsIgnoreCase (extraType) && isNumberSetting (id))
            {
                // The expected reading: 1400 stays 1400, while 3e9 exceeds 2147483647 and becomes
                // empty. The test for a number comes first, so an empty optional is never
                // dereferenced.
                const auto setting = number && std::abs (*number) <= (double) std::numeric_limits<int>::max() ? number : std::nullopt;
                ASSERT_EQ (processor.getExtraSettingNumber (id, extraType), setting) << id << " \"" << text << "\"";

                if (! setting)
                {
                    // The empty number above could also come from an entry that is still there but
                    // refused on reading; the marker shows that the lookup finds no entry.
                    ASSERT_EQ (processor.getExtraSetting (id, extraType).toString(), missing) << id << " \"" << text << "\"";
                }
            }
        }

        // Looks at the tree itself, so a damaged text left in it is caught even where the
        // parameter's value did not change.
        for (const auto& text : numberTextsOf (processor))
            ASSERT_TRUE (readStrictNumber (text).has_value()) << "\"" << text << "\"";
    }

    // Makes sure the damage really hit parameters often enough for the unchanged-value check to
    // mean something.
    EXPECT_GT (unusable, 5000);
}
