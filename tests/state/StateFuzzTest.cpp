// Random bytes, and valid states damaged at random, handed to the state reader and to the
// processor's restore. Nothing may crash, read outside the data or leave a non-finite value.

#include "StateBytes.h"
#include "engine/PluginProcessor.h"
#include "presets/PresetList.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    juce::MemoryBlock noise (juce::Random& random, int maximumSize)
    {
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
        out.writeInt (random.nextBool() ? (int) body.getSize() : random.nextInt());
        out.write (body.getData(), body.getSize());
        return out.getMemoryBlock();
    }

    juce::MemoryBlock damaged (juce::Random& random, const juce::MemoryBlock& valid)
    {
        auto bytes = valid;
        auto* data = static_cast<juce::uint8*> (bytes.getData());

        switch (random.nextInt (4))
        {
            case 0:
                for (int n = random.nextInt ({ 1, 5 }); --n >= 0;)
                    data[random.nextInt ((int) bytes.getSize())] = (juce::uint8) random.nextInt (256);
                break;

            case 1:
                bytes.setSize ((size_t) random.nextInt ((int) bytes.getSize()));
                break;

            case 2:
            {
                const auto extra = noise (random, 40);
                bytes.insert (extra.getData(), extra.getSize(), (size_t) random.nextInt ((int) bytes.getSize() + 1));
                break;
            }

            default:
            {
                const char* pieces[] = { "<", ">", "/>", "\"", "&", "&#x0;", "nan", "<!--", "<?", "\xf0", "\xc3\xa9", "=" };
                const juce::String piece (pieces[random.nextInt ((int) std::size (pieces))]);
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
    processor.getStateInformation (full);

    const auto small = stateBytes (stateText ("<PARAM id=\"trshld\" value=\"-12.5\"/><PARAM id=\"mix\" value=\"40\"/>"
                                              "<PARAM id=\"osbtn\" value=\"1\"/><EXTRA id=\"ca_q27_theme\" value=\"grey\"/>"
                                              "<EXTRA id=\"ca_q27_width\" value=\"1400\"/>"));
    juce::Random random (0x27b);
    int accepted = 0;

    for (int i = 0; i < 100000; ++i)
    {
        // Damaged states that still parse cost a whole restore each, so they are the rarer kind
        const auto kind = random.nextInt (1000);
        const auto bytes = kind < 500 ? noise (random, 64)
                         : kind < 936 ? noiseBehindAHeader (random)
                         : kind < 996 ? damaged (random, small)
                                      : damaged (random, full);

        if (auto xml = parseBinaryState (bytes.getData(), (int) bytes.getSize()))
            accepted += xml->getTagName().equalsIgnoreCase (stateTreeType) ? 1 : 0;

        processor.setStateInformation (bytes.getData(), (int) bytes.getSize());
    }

    EXPECT_GT (accepted, 1000) << "damaged states that still parse must be among the inputs";

    for (const auto& id : processor.parameterIDs)
        EXPECT_TRUE (std::isfinite (processor.getValueTreeState().getRawParameterValue (id)->load())) << id;

    EXPECT_TRUE (processor.getValueTreeState().state.hasType (stateTreeType));

    processor.setStateInformation (full.getData(), (int) full.getSize());
    juce::MemoryBlock after;
    processor.getStateInformation (after);
    EXPECT_EQ (after, full) << "the processor still restores a good state exactly";
}
