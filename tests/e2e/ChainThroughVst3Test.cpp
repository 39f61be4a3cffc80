// Switches of the chain as a host drives them, through the built bundle.

#include "common/HostedBundle.h"
#include "common/ProcessorHarness.h"

namespace
{
    // With these three settings and the rest at their defaults, the main signal comes through
    // unchanged once settled, so outputs can be compared with the input directly.
    void setNeutral (PluginHost& host)
    {
        host.setParameterFromText ("soul", "0");
        host.setParameterFromText ("masvol", "-0.1");
        host.setParameterFromText ("clipposbtn", "OFF");
    }

    // Largest absolute difference from sample start to the end of a, so b must be at least as long
    // as a. A signB of -1 measures how far a is from an inverted b.
    double worstDifference (const juce::AudioBuffer<float>& a, int channelA, const juce::AudioBuffer<float>& b,
                            int channelB, float signB, int start)
    {
        double worst = 0.0;

        for (int i = start; i < a.getNumSamples(); ++i)
            worst = juce::jmax (worst, std::abs ((double) a.getSample (channelA, i) - signB * b.getSample (channelB, i)));

        return worst;
    }
}

TEST (ChainThroughVst3, sidechainListenOverDeltaPlaysTheSidechain)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    setNeutral (*host);

    for (auto* id : { "sidechain", "scbtn", "delta" })
        host->setParameterFromText (id, "ON");

    // Channels 0 and 1 feed the main bus, 2 and 3 the side chain, hence the ch + 2 below.
    const auto input = ProcessorHarness::noise (4, 4096, 8, 0.4f);
    juce::AudioBuffer<float> output;
    host->render (input, output);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (worstDifference (output, ch, input, ch + 2, 1.0f, 0), 1.0e-6) << ch;
}

TEST (ChainThroughVst3, outputPolarityInvertsTheSignal)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    setNeutral (*host);
    host->setParameterFromText ("mixedphaseflip", "ON");

    const auto input = ProcessorHarness::noise (4, 4096, 9, 0.4f);
    juce::AudioBuffer<float> output;
    host->render (input, output);

    // The first 512 samples are skipped because the master gain glides to its setting there.
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (worstDifference (output, ch, input, ch, -1.0f, 512), 1.0e-5) << ch;
}

TEST (ChainThroughVst3, monoMainWithStereoSidechain)
{
    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);
    ASSERT_TRUE (host->setLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));
    setNeutral (*host);

    for (auto* id : { "sidechain", "link", "sceq1onoff", "sceq2onoff" })
        host->setParameterFromText (id, "ON");

    host->setParameterFromText ("hpass", "120");
    host->setParameterFromText ("trshld", "-30");
    host->setParameterFromText ("ratio", "4");

    // Three channels for this layout: 0 is the mono main signal, 1 and 2 are the side chain.
    const auto input = ProcessorHarness::noise (3, 8192, 10, 0.5f);
    juce::AudioBuffer<float> output;
    host->render (input, output);
    ASSERT_EQ (output.getNumChannels(), 1);

    // With compression and filters at work the exact output is not predicted; this only rules out
    // NaN and infinity.
    for (int i = 0; i < output.getNumSamples(); ++i)
        ASSERT_TRUE (std::isfinite (output.getSample (0, i)));

    // The same host goes on into a second render. The high-pass, link and both side-chain
    // equalisers go off so that listen yields the plain side chain, whose first channel is input
    // channel 1.
    host->setParameterFromText ("scbtn", "ON");
    host->setParameterFromText ("hpass", "OFF");
    host->setParameterFromText ("link", "OFF");
    host->setParameterFromText ("sceq1onoff", "OFF");
    host->setParameterFromText ("sceq2onoff", "OFF");
    host->render (input, output);
    EXPECT_LT (worstDifference (output, 0, input, 1, 1.0f, 512), 1.0e-6);
}
