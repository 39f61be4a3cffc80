// The plug-in's state as a VST3 host saves it into a project and hands it back.

#include "common/HostedBundle.h"
#include "common/NumericDamage.h"

#include "parameters/StrictNumber.h"

#include <functional>

namespace
{
    // The plug-in's own bytes at the front of what the VST3 client stores; the client appends
    // its private data after them.
    juce::MemoryBlock pluginPart (const juce::MemoryBlock& componentState)
    {
        // Nine bytes are the least a stored state can take: four of magic, four of length and the
        // closing NUL. Anything shorter gives an empty block, which also keeps the length read
        // below inside the data.
        if (componentState.getSize() < 9)
            return {};

        // The length counts only the XML text, so the part is length + 9 bytes: a text of 100
        // bytes gives 109. The cap at the block's own size matters for cut-off input, whose length
        // field promises more bytes than are there.
        const auto length = juce::ByteOrder::littleEndianInt (static_cast<const char*> (componentState.getData()) + 4);
        return juce::MemoryBlock (componentState.getData(), juce::jmin ((size_t) length + 9, componentState.getSize()));
    }

    // Null when the bytes hold no readable XML, so callers check the result before they use it.
    std::unique_ptr<juce::XmlElement> stateXml (const juce::MemoryBlock& componentState)
    {
        const auto bytes = pluginPart (componentState);
        return juce::AudioProcessor::getXmlFromBinary (bytes.getData(), (int) bytes.getSize());
    }

    // Keyed by id, so the order of the children plays no part in a comparison. If an id occurs
    // twice the later value wins, and the map's size counts distinct ids, not elements.
    std::map<juce::String, juce::String> childValues (const juce::XmlElement& state, const juce::String& tag)
    {
        std::map<juce::String, juce::String> values;

        for (auto* child : state.getChildWithTagNameIterator (tag))
            values[child->getStringAttribute ("id")] = child->getStringAttribute ("value");

        return values;
    }

    const char* const settingsKeys[] = { "ca_q27_theme", "ca_q27_globaltheme", "ca_q27_width", "ca_q27_height",
                                         "ca_q27_vumeterLRpos", "ca_q27_metermode", "ca_q27_clipmetermode",
                                         "ca_q27_clipmetercolour", "ca_q27_version", "ca_q27_presetIndex",
                                         "ca_q27_presetname", "ca_q27_reddotstate" };

    // The subset of settingsKeys whose values have to read as numbers. A key listed here must also
    // stand in settingsKeys, or preparedState never writes it.
    const char* const numberSettingKeys[] = { "ca_q27_width", "ca_q27_height", "ca_q27_presetIndex", "ca_q27_reddotstate" };

    bool isNumberSetting (const juce::String& key)
    {
        return juce::StringArray (numberSettingKeys, (int) std::size (numberSettingKeys)).contains (key);
    }

    // A state of the first instance with random parameter values and every setting written
    juce::MemoryBlock preparedState (PluginHost& host)
    {
        // A fixed seed gives the same parameter values and settings on every run, so a failure can
        // be repeated.
        juce::Random random (5);

        for (auto* parameter : host.plugin().getParameters())
            parameter->setValueNotifyingHost (random.nextFloat());

        auto xml = stateXml (host.getPluginState());
        EXPECT_NE (xml, nullptr);

        // The expectation above only records a failure and runs on. A fatal assertion needs a
        // function returning void, so this check is what keeps a null pointer from being used
        // below.
        if (xml == nullptr)
            return {};

        for (auto* key : settingsKeys)
        {
            // An entry already in the state goes first. Otherwise the key would stand there twice,
            // and which of the two values counted would depend on the reader.
            if (auto* existing = xml->getChildByAttribute ("id", key))
                xml->removeChildElement (existing, true);

            auto* entry = xml->createNewChildElement ("EXTRA");
            entry->setAttribute ("id", key);
            const auto number = juce::String (random.nextInt (100));
            // Number settings get a plain integer from 0 to 99. The others get the end of their
            // key and the number, so "ca_q27_theme" with 42 becomes "theme-42", which differs
            // between keys and cannot pass for a number.
            entry->setAttribute ("value", isNumberSetting (key) ? number : juce::String (key).fromLastOccurrenceOf ("_", false, false) + "-" + number);
        }

        juce::MemoryBlock withSettings;
        juce::AudioProcessor::copyXmlToBinary (*xml, withSettings);
        // The edited XML goes through the plug-in once and is read back, so callers get a state
        // the plug-in wrote itself, with the client's data behind it again, and not the hand-made
        // block.
        host.setPluginState (withSettings);
        return host.getPluginState();
    }
}

TEST (StateThroughVst3, isTheMagicTheLengthTheXmlAndANulBeforeTheClientsOwnData)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    const auto state = host->getPluginState();
    const auto* data = static_cast<const unsigned char*> (state.getData());
    // Fatal, because the reads below use fixed offsets into the block.
    ASSERT_GT (state.getSize(), 48u);

    EXPECT_EQ (juce::String::fromUTF8 ((const char*) data, 4), "VC2!");
    const auto length = juce::ByteOrder::littleEndianInt (data + 4);
    // Strictly less, so at least one byte follows the NUL at offset 8 + length. It also keeps the
    // read of that NUL within the block.
    ASSERT_LT ((size_t) length + 9, state.getSize());
    EXPECT_EQ (data[8 + length], 0);

    const auto text = juce::String::fromUTF8 ((const char*) data + 8, (int) length);
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <Brume")) << text.substring (0, 60);
    EXPECT_FALSE (text.containsAnyOf ("\r\n"));
    // strlen stops at the first NUL, so it matches the stored byte count only if the text has none
    // inside.
    EXPECT_EQ ((int) std::strlen (text.toRawUTF8()), (int) length) << "no NUL inside the text";

    const juce::String clientMarker ("JUCEPrivateData");
    const auto markerSize = (size_t) clientMarker.length();
    ASSERT_GE (state.getSize(), 9 + length + markerSize);
    // The client's data ends with its marker, so the comparison counts back from the end of the
    // block. The marker is plain ASCII, which makes its character count its byte count too.
    EXPECT_EQ (std::memcmp (data + state.getSize() - markerSize, clientMarker.toRawUTF8(), markerSize), 0);
}

TEST (StateThroughVst3, aFreshInstanceRestoresEveryParameterAndSetting)
{
    auto first = loadBuiltBundle();
    ASSERT_NE (first, nullptr);
    const auto saved = preparedState (*first);

    // Both instances stay loaded together, so the restored values can be compared with the live
    // ones of the first and not just with the saved text.
    auto second = loadBuiltBundle();
    ASSERT_NE (second, nullptr);
    second->setPluginState (saved);

    const auto& before = first->plugin().getParameters();
    const auto& after = second->plugin().getParameters();
    // The count is pinned: adding or removing a parameter means changing it here and in the check
    // of the PARAM entries below.
    ASSERT_EQ (after.size(), 68);
    ASSERT_EQ (before.size(), after.size());

    for (int i = 0; i < after.size(); ++i)
        EXPECT_FLOAT_EQ (after[i]->getValue(), before[i]->getValue()) << after[i]->getName (100);

    const auto savedXml = stateXml (saved);
    const auto restoredXml = stateXml (second->getPluginState());
    ASSERT_NE (savedXml, nullptr);
    ASSERT_NE (restoredXml, nullptr);

    const auto savedParameters = childValues (*savedXml, "PARAM");
    // The sizes are checked as well as the contents, since two empty maps would also compare
    // equal.
    EXPECT_EQ (savedParameters.size(), 68u);
    EXPECT_EQ (childValues (*restoredXml, "PARAM"), savedParameters);

    const auto savedSettings = childValues (*savedXml, "EXTRA");
    EXPECT_EQ (savedSettings.size(), std::size (settingsKeys));
    EXPECT_EQ (childValues (*restoredXml, "EXTRA"), savedSettings);
}

TEST (StateThroughVst3, statesThatHoldNothingOfOursLeaveTheInstanceAsItWas)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    // Only the plug-in's own bytes, so that halving them cuts into the XML and not into the
    // client's data.
    const auto good = pluginPart (preparedState (*host));
    const auto before = host->getPluginState();

    juce::MemoryBlock otherRoot;
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("Other"), otherRoot);

    // In order: magic and length with no text after them, a text cut off half way, 18 bytes
    // without the magic, and a well-formed state whose root tag is not the plug-in's.
    const juce::MemoryBlock cases[] = {
        juce::MemoryBlock (good.getData(), 8),
        juce::MemoryBlock (good.getData(), good.getSize() / 2),
        juce::MemoryBlock ("not a state at all", 18),
        otherRoot,
    };

    for (const auto& bytes : cases)
    {
        // The instance is not reset between cases. Each one must leave the state equal to before,
        // so the next starts from the same point.
        host->setPluginState (bytes);
        EXPECT_EQ (host->getPluginState(), before) << bytes.getSize();
    }
}

// Damaged numbers in a project's state, where parameters and number settings keep them: each
// parameter keeps its value and each number setting goes; the rest of the state applies.
TEST (StateThroughVst3, numbersThatAreNoPlainNumbersChangeNothingTheyName)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    const auto good = preparedState (*host);
    const auto goodXml = stateXml (good);
    ASSERT_NE (goodXml, nullptr);

    const auto goodParameters = childValues (*goodXml, "PARAM");
    auto goodTextSettings = childValues (*goodXml, "EXTRA");

    // A damaged number setting is expected to be missing after the restore, so these keys leave
    // the expected map. The parameters stay in theirs with their good values.
    for (auto* key : numberSettingKeys)
        goodTextSettings.erase (key);

    // Loads the good state with the text put in place of the value of each child that damages
    // picks, and returns what the plug-in saves afterwards. It works on a copy, so damage from one
    // call never reaches the next through goodXml.
    const auto restoreWith = [&] (const juce::String& text, std::function<bool (const juce::XmlElement&)> damages)
    {
        juce::XmlElement state (*goodXml);

        for (auto* child : state.getChildIterator())
            if (damages (*child))
                child->setAttribute ("value", text);

        juce::MemoryBlock bytes;
        juce::AudioProcessor::copyXmlToBinary (state, bytes);
        host->setPluginState (bytes);
        return stateXml (host->getPluginState());
    };

    const auto expectNothingNamedChanged = [&] (const juce::XmlElement* restored, const juce::String& text)
    {
        // A fatal assertion inside a lambda leaves only the lambda. That is enough to protect the
        // two lines below, and the calling loop goes on to the next text.
        ASSERT_NE (restored, nullptr) << text;
        EXPECT_EQ (childValues (*restored, "PARAM"), goodParameters) << text;
        EXPECT_EQ (childValues (*restored, "EXTRA"), goodTextSettings) << text;
    };

    const auto everyNumber = [] (const juce::XmlElement& child)
    {
        return child.hasTagName ("PARAM") || isNumberSetting (child.getStringAttribute ("id"));
    };

    // The good state is not reloaded between texts, so a parameter that once took a damaged value
    // would show up in later rounds too. The temporary XML lives until the call returns, which
    // makes get() valid here.
    for (const auto& text : unusableNumberTexts())
        expectNothingNamedChanged (restoreWith (text, everyNumber).get(), text);

    juce::Random random (16);

    for (int i = 0; i < 300; ++i)
    {
        const auto text = randomNumericDamage (random);
        // Any child may be picked, a text setting included. The checks below look only at
        // parameters and number settings, so such a round shows that those still read as numbers.
        const auto id = goodXml->getChildElement (random.nextInt (goodXml->getNumChildElements()))->getStringAttribute ("id");
        const auto restored = restoreWith (text, [&id] (const juce::XmlElement& child) { return child.getStringAttribute ("id") == id; });

        ASSERT_NE (restored, nullptr) << text;

        for (auto* child : restored->getChildIterator())
        {
            // An entry without a value is passed over; one that has a value must hold a number the
            // strict reader accepts, whatever text was put in.
            if (everyNumber (*child) && child->hasAttribute ("value"))
            {
                ASSERT_TRUE (readStrictNumber (child->getStringAttribute ("value")).has_value()) << id << " \"" << text << "\"";
            }
        }

        // Puts the good values back, so that each round starts from the same state and a failure
        // belongs to its own text.
        host->setPluginState (pluginPart (good));
    }

    EXPECT_EQ (pluginPart (host->getPluginState()), pluginPart (good)) << "a good state still comes back byte for byte";
}
