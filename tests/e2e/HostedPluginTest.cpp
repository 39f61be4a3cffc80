// The built VST3 bundle as a host sees it, loaded through JUCE's VST3 hosting.

#include "common/HostedBundle.h"

namespace
{
    struct ExpectedParameter
    {
        const char* id;
        const char* name;
        const char* defaultText;
    };

    // Listed in the order in which the host must see the parameters. Rows are matched by index, so
    // two swapped entries fail on their ids in both places, and a new parameter needs its row at
    // the same position.
    const ExpectedParameter expectedParameters[] = {
        { "infoDump", "InfoDump", "" }, { "hpass", "S/C HPF", "OFF" }, { "outvol", "T. OUT", "0.00 dB" },
        { "invol", "T. IN", "0.00 dB" }, { "mix", "Mix", "0% D" }, { "bypss", "Bypass#", "OFF" },
        { "phaseflip", "Phase W", "OFF" }, { "mixedphaseflip", "Phase", "OFF" }, { "trshld", "Threshold", "0.00 dB" },
        { "ratio", "Ratio", "1.00:1" }, { "attck", "Attack", "22.80 ms" }, { "rls", "Release", "81.00 ms" },
        { "gainrl", "GR Limit", "50.00 dB" }, { "knee", "Knee", "0.00 dB" }, { "scbtn", "S/C Listen", "OFF" },
        { "modvin", "MOD", "OFF" }, { "inlpbellgain", "IN EQ1 Gain", "0.00" }, { "inlpbellfreq", "IN EQ1 Freq", "45 Hz" },
        { "inhpbellgain", "IN EQ2 Gain", "0.00" }, { "inhpbellfreq", "IN EQ2 Freq", "9.00 kHz" },
        { "autorl", "Auto Rls", "OFF" }, { "autoat", "Auto Atk", "OFF" }, { "masvol", "M. OUT", "0.00 dB" },
        { "inclass", "T. IN Type", "NO TR" }, { "outclass", "T. OUT Type", "NO TR" }, { "link", "Link", "OFF" },
        { "sclpbellgain", "S/C EQ1 Gain", "0.00" }, { "sclpbellfreq", "S/C EQ1 Freq", "45 Hz" },
        { "schpbellgain", "S/C EQ2 Gain", "0.00" }, { "schpbellfreq", "S/C EQ2 Freq", "9.00 kHz" },
        { "schsw", "EQ Route SW.", "S/C" }, { "inbandsw1", "IN EQ1 Type", "0" }, { "inbandsw2", "IN EQ2 Type", "0" },
        { "scbandsw1", "S/C EQ1 Type", "0" }, { "scbandsw2", "S/C EQ2 Type", "0" },
        { "clipper", "CLIP Threshold", "0.0 dB" }, { "ca_q27_clipperrls_sldr", "CLIP Rls", "10.0 ms" },
        { "o2", "O2", "0.00" }, { "pressure", "PSI", "10.0" }, { "clipposbtn", "CLIP Pos", "CLIP > OUT" },
        { "expbtn", "XPND SW.", "OFF" }, { "osbtn", "OS SW.", "OFF" }, { "oversampletype", "OS TYPE", "Intel." },
        { "sidechain", "S/C SW.", "OFF" }, { "delta", "Delta SW.", "OFF" }, { "ineq1onoff", "IN EQ1 SW.", "OFF" },
        { "ineq2onoff", "IN EQ2 SW.", "OFF" }, { "sceq1onoff", "S/C EQ1 SW.", "OFF" }, { "sceq2onoff", "S/C EQ2 SW.", "OFF" },
        { "msbtn", "M/S SW.", "DI" }, { "brickbtn", "LMT SW.", "OFF" }, { "brickthreshold", "LMT Threshold", "0.0" },
        { "ca_q27_bwrls_sldr", "LMT Rls", "10.0" }, { "solomidsidebtn", "M/S Solo SW.", "OFF" }, { "soul", "SOUL", "100" },
        { "autoattackspd", "AUTO Atk Hinting", "0.0" }, { "autorlsspd", "AUTO Rls Hinting", "0.0" },
        { "intrim", "Trim IN", "0.0" }, { "outtrim", "Trim OUT", "0.0" }, { "mixpos", "Mix Pos", "PRE" },
        { "scfilterorder", "S/C Filter Type", "2 Pole" }, { "mixingrule", "Mixing Rule", "Linear" },
        { "o2pos", "O2 Pos", "POST" }, { "ca_q27_k614hpf", "Transformer", "Low" }, { "ca_q27_linkper", "Link %", "100 %" },
        { "ca_q27_attackgroove_btn", "ATK Groove", "ON" }, { "ca_q27_releasegroove_btn", "RLS Groove", "ON" },
        { "ca_q27_kneetype_btn", "log(x)", "OFF" },
    };

    // Scales nextFloat's range of 0 to 1 to between -0.8 and 0.8, so a draw of 0.75 becomes 0.4.
    // The same seed and shape give the same samples again.
    juce::AudioBuffer<float> noise (int channels, int length, int seed)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        juce::Random random (seed);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, random.nextFloat() * 1.6f - 0.8f);

        return buffer;
    }
}

TEST (HostedPlugin, listsItsParametersInOrderWithNamesAndDefaults)
{
    auto host = loadBuiltBundle();
    // A failed load ends the test here, because host is dereferenced right below.
    ASSERT_NE (host, nullptr);

    const auto parameters = host->describeParameters();
    // A fatal check, since the loop below runs over the host's list and would read past the table
    // if that list were longer.
    ASSERT_EQ (parameters.size(), std::size (expectedParameters));

    for (size_t i = 0; i < parameters.size(); ++i)
    {
        const auto& expected = expectedParameters[i];
        EXPECT_EQ (parameters[i].id, PluginHost::vst3IdFor (expected.id)) << expected.id;
        EXPECT_EQ (parameters[i].name, juce::String (expected.name)) << expected.id;
        EXPECT_EQ (parameters[i].defaultText, juce::String (expected.defaultText)) << expected.id;
        // Nothing has been set on this freshly loaded plug-in, so the current text must equal the
        // default text.
        EXPECT_EQ (parameters[i].text, juce::String (expected.defaultText)) << expected.id;
    }
}

TEST (HostedPlugin, describesItselfAsTheProduct)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    const auto description = host->plugin().getPluginDescription();
    EXPECT_EQ (description.name, "Q27 Brume");
    EXPECT_EQ (description.manufacturerName, "Corvalen Audio");
    // Looks for the word within the category, so further category words beside it do not matter.
    EXPECT_TRUE (description.category.contains ("Dynamics")) << description.category;
    EXPECT_FALSE (description.isInstrument);

    auto& plugin = host->plugin();
    // The side chain is an input bus of its own at index 1, after the main input; the layout test
    // below reads the buses by these same indices.
    EXPECT_EQ (plugin.getBusCount (true), 2);
    EXPECT_EQ (plugin.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (plugin.getBus (true, 1)->getName(), "sidechain");
    EXPECT_EQ (plugin.getBus (false, 0)->getName(), "Output");
    // With no latency reported, the audio tests can compare output sample i with input sample i
    // without an offset.
    EXPECT_EQ (plugin.getLatencySamples(), 0);
}

TEST (HostedPlugin, acceptsAndRefusesBusLayouts)
{
    using Set = juce::AudioChannelSet;
    // The accepted rows have a mono or stereo main path of equal width on both sides, with a side
    // chain that may differ from it. Stereo into mono is refused for the unequal widths, and 5.1
    // is refused even though its input and output match.
    const struct { Set in, sidechain, out; bool accepted; } cases[] = {
        { Set::mono(), Set::stereo(), Set::mono(), true },
        { Set::stereo(), Set::mono(), Set::stereo(), true },
        { Set::stereo(), Set::stereo(), Set::mono(), false },
        { Set::create5point1(), Set::stereo(), Set::create5point1(), false },
    };

    for (const auto& c : cases)
    {
        // A new instance for each case, so a layout applied by an earlier row cannot make a later
        // one look accepted.
        auto host = loadBuiltBundle();
        ASSERT_NE (host, nullptr);
        auto& plugin = host->plugin();

        const auto accepted = host->setLayout (c.in, c.sidechain, c.out);
        const auto applied = plugin.getChannelLayoutOfBus (true, 0) == c.in
                          && plugin.getChannelLayoutOfBus (true, 1) == c.sidechain
                          && plugin.getChannelLayoutOfBus (false, 0) == c.out;

        // An accepted layout needs both a positive answer and all three buses in the requested
        // shape. A refused one passes if either is missing, so a host that says yes but leaves the
        // buses as they were still counts as a refusal.
        EXPECT_EQ (accepted && applied, c.accepted) << c.in.getDescription() << " / " << c.sidechain.getDescription()
                                                   << " / " << c.out.getDescription();
    }
}

// A VST3 host may switch the side-chain bus off; the plug-in keeps its layout, the client feeds
// it silence there, and the main signal still comes through.
TEST (HostedPlugin, keepsWorkingWhenTheHostSwitchesTheSidechainOff)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    // The returned answer is not checked here; the test judges only by the audio that comes out.
    host->setLayout (juce::AudioChannelSet::stereo(), juce::AudioChannelSet::disabled(), juce::AudioChannelSet::stereo());
    host->setParameterFromText ("soul", "0");
    host->setParameterFromText ("masvol", "-0.1");
    host->setParameterFromText ("clipposbtn", "OFF");

    // Two channels only, for the main bus, as the host supplies nothing for the side chain.
    const auto input = noise (2, 1000, 2);
    juce::AudioBuffer<float> output;
    host->render (input, output);

    // Starts at sample 512 to leave out the stretch in which the master gain glides to its
    // setting, and follows the right channel only.
    for (int i = 512; i < input.getNumSamples(); ++i)
        ASSERT_NEAR (output.getSample (1, i), input.getSample (1, i), 1.0e-6f) << i;
}

TEST (HostedPlugin, readsTypedValuesBack)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    // Typed text may differ from what is shown. A plain 12 for the threshold is read as -12 dB,
    // 500us stays in microseconds with two decimals added, and the unreadable abc leaves the ratio
    // at 1.00:1, its default, while the call still reports success.
    const struct { const char* id; const char* typed; const char* shown; } cases[] = {
        { "trshld", "12", "-12.00 dB" }, { "inlpbellfreq", "1.50 kHz", "1.50 kHz" }, { "attck", "500us", "500.00 us" },
        { "osbtn", "ON", "ON" }, { "mixingrule", "sin3dB", "sin3dB" }, { "inlpbellgain", "10", "10.00" },
        { "ratio", "abc", "1.00:1" },
    };

    // All cases share one host; each row sets a different parameter, so no row depends on the one
    // before it.
    for (const auto& c : cases)
    {
        ASSERT_TRUE (host->setParameterFromText (c.id, c.typed)) << c.id;
        EXPECT_EQ (host->findParameter (c.id)->getCurrentValueAsText(), juce::String (c.shown)) << c.id;
    }
}

TEST (HostedPlugin, passesAudioThroughWithTheColourStagesNeutral)
{
    auto host = loadBuiltBundle (48000.0, 256);
    ASSERT_NE (host, nullptr);
    // These three settings are needed because the defaults are not neutral for this comparison:
    // the table above has SOUL at 100 and the clipper position at CLIP > OUT.
    host->setParameterFromText ("soul", "0");
    host->setParameterFromText ("masvol", "-0.1");
    host->setParameterFromText ("clipposbtn", "OFF");

    // Main channels, then the side chain; blocks of the host's size and a longer one
    const auto input = noise (4, 2000, 1);
    juce::AudioBuffer<float> output;
    // The side-chain channels carry noise as well, yet the side chain is off by default, so the
    // output must match channels 0 and 1 with nothing of 2 and 3 in it.
    host->render (input, output);

    ASSERT_EQ (output.getNumChannels(), 2);
    // Read again after rendering, since the sample-by-sample comparison below holds only if the
    // latency is still zero.
    EXPECT_EQ (host->plugin().getLatencySamples(), 0);

    // After the first block, in which the master gain glides to its setting
    for (int ch = 0; ch < 2; ++ch)
        for (int i = 256; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (output.getSample (ch, i), input.getSample (ch, i), 1.0e-6f) << ch << " " << i;
}
