// What a glitch leaves behind: samples too large for the chain's arithmetic, and a host's reset
// or preparation after any signal at all.

#include "common/NonFiniteBlock.h"
#include "common/ProcessorHarness.h"
#include "common/RandomSettings.h"
#include "engine/dsp/BufferConversion.h"
#include "engine/dsp/UsableSamples.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>
#include <functional>

namespace
{
    // A named way to configure a processor. The name ends up in the failure trace; apply runs on a
    // freshly built harness, before any signal has passed.
    struct Setting
    {
        const char* name;
        std::function<void (PluginProcessor&)> apply;
    };

    // Hands each value straight to parameterChanged, in list order. The numbers are therefore in
    // the parameter's own units (a threshold of -30, a choice of 2), not the normalised 0 to 1 a
    // host would send.
    void setAll (PluginProcessor& p, std::initializer_list<std::pair<const char*, float>> values)
    {
        for (const auto& [id, value] : values)
            p.parameterChanged (id, value);
    }

    // Every unit that keeps a signal's history in one setting or another
    std::vector<Setting> settings()
    {
        // Each entry names only what it changes; the rest stays as a new processor has it, because
        // the test builds one harness per run. An entry added here is run in every layout, path
        // and input combination of the test below.
        return {
            { "defaults", [] (PluginProcessor&) {} },
            { "HD", [] (PluginProcessor& p) { setAll (p, { { "osbtn", 1 }, { "oversampletype", 2 }, { "inclass", 1 }, { "outclass", 2 } }); } },
            { "Intel.", [] (PluginProcessor& p) { setAll (p, { { "osbtn", 1 }, { "oversampletype", 1 }, { "inclass", 2 }, { "outclass", 1 } }); } },
            { "Vint.", [] (PluginProcessor& p) { setAll (p, { { "osbtn", 1 }, { "oversampletype", 0 }, { "inclass", 1 }, { "outclass", 1 } }); } },
            { "MOD, O2 and auto times", [] (PluginProcessor& p) { setAll (p, { { "modvin", 1 }, { "o2", 0.7f }, { "autoat", 1 }, { "autorl", 1 }, { "trshld", -30 } }); } },
            { "EQ, S/C filter and link", [] (PluginProcessor& p) { setAll (p, { { "ineq1onoff", 1 }, { "ineq2onoff", 1 }, { "inbandsw2", 2 }, { "sceq1onoff", 1 },
                                                                                  { "scbandsw1", 1 }, { "hpass", 200 }, { "scfilterorder", 1 }, { "link", 1 } }); } },
            { "clipper, limiter and mix", [] (PluginProcessor& p) { setAll (p, { { "brickbtn", 1 }, { "brickthreshold", -6 }, { "clipposbtn", 2 }, { "mix", 0.4f } }); } },
            { "mid/side, delta", [] (PluginProcessor& p) { setAll (p, { { "msbtn", 1 }, { "delta", 1 }, { "sidechain", 1 } }); } },
            { "S/C listen, 2 pole", [] (PluginProcessor& p) { setAll (p, { { "scbtn", 1 }, { "hpass", 200 }, { "scfilterorder", 1 }, { "sceq1onoff", 1 },
                                                                             { "scbandsw1", 0 }, { "sceq2onoff", 1 }, { "scbandsw2", 2 } }); } },
            // Trims up: the largest samples the block entry lets through overflow the chain
            { "trims up, HD", [] (PluginProcessor& p) { setAll (p, { { "intrim", 9 }, { "invol", 12 }, { "outvol", 24 }, { "masvol", 24 }, { "osbtn", 1 },
                                                                      { "oversampletype", 2 }, { "inclass", 1 }, { "outclass", 2 } }); } },
            { "trims up, Vint., EQ", [] (PluginProcessor& p) { setAll (p, { { "intrim", 9 }, { "invol", 12 }, { "outvol", 24 }, { "osbtn", 1 }, { "oversampletype", 0 },
                                                                             { "inclass", 2 }, { "outclass", 1 }, { "ineq1onoff", 1 }, { "inlpbellgain", 1.2f },
                                                                             { "ineq2onoff", 1 }, { "inhpbellgain", 1.2f } }); } },
            { "S/C listen, 1 pole", [] (PluginProcessor& p) { setAll (p, { { "scbtn", 1 }, { "hpass", 200 }, { "scfilterorder", 0 }, { "clipposbtn", 3 } }); } },
        };
    }

    // Widened to double, so that the harness is driven in double precision unless a test narrows
    // the buffer again.
    juce::AudioBuffer<double> noise (int channels, int length, int seed)
    {
        return copyToDoubleBuffer (ProcessorHarness::noise (channels, length, seed, 0.6f));
    }

    bool sameBits (double a, double b)
    {
        // Comparing the bytes differs from == in two ways that matter here: a NaN equals itself
        // when its payload is the same, and 0.0 does not equal -0.0.
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    void expectFinitePublishedValues (PluginProcessor& p)
    {
        for (auto value : { p.getGainReductionDb(), p.getClipAmount(), p.getBrickwallGainReduction() })
            EXPECT_TRUE (std::isfinite (value));

        // Both channels are asked for even when the main bus is mono, so the meter of the channel
        // that carries no signal has to be finite as well.
        for (int ch = 0; ch < 2; ++ch)
            for (auto isOutput : { false, true })
            {
                EXPECT_TRUE (std::isfinite (p.getRmsLevelDb (isOutput, ch)));
                EXPECT_TRUE (std::isfinite (p.getPeakLevelDb (isOutput, ch)));
            }
    }
}

// The largest samples a float holds can still overflow on the way (the oversamplers double them,
// the saturation units take them in single precision): no output sample is ever non-finite, no
// meter ever reads a non-finite number, and every channel still plays at the end: a state left
// undefined would hold it at exactly 0, as the block's write-back silences what it cannot hold.
TEST (Recovery, aSampleTooLargeForTheChainLeavesNothingUndefinedPastItsBlock)
{
    // The spikes and the final check are placed in multiples of the block size the harness is
    // built with, so changing it moves both together.
    constexpr int block = 256;

    // Two layouts, twelve settings, two paths and two inputs make 96 runs, each with its own
    // harness, so nothing carries over from one to the next.
    for (const auto main : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
        for (const auto& setting : settings())
            for (const auto fastPaths : { true, false })
                for (const auto onSidechain : { false, true })
                {
                    SCOPED_TRACE (testing::Message() << setting.name << ", " << main.getDescription() << (fastPaths ? "" : ", plain paths")
                                                     << (onSidechain ? ", side chain" : ", main input"));
                    ProcessorHarness h (48000.0, block, main);
                    h.processor.useFastPaths = fastPaths;
                    h.freezeDrift();
                    setting.apply (h.processor);
                    // This has to follow apply: the "mid/side, delta" setting switches the side
                    // chain on itself, and the main input run must switch it off again.
                    h.processor.parameterChanged (ParamID::sidechain, onSidechain ? 1.0f : 0.0f);

                    auto input = noise (h.numTotalIn(), 12 * block, 3);
                    // The side chain's channels come after the main ones, so numMain() is the
                    // index of its first channel.
                    const auto channel = onSidechain ? h.numMain() : 0;

                    // Only the fifth block is hit: samples 1024 to 1279, every 16th one, 16 in
                    // all. The sign alternates, as 1024 / 16 = 64 is even and gives the positive
                    // value, while 1040 / 16 = 65 gives the negative one.
                    for (int i = 4 * block; i < 5 * block; i += 16)
                        input.setSample (channel, i, (i / 16) % 2 == 0 ? largestUsableSample : -largestUsableSample);

                    const auto output = h.process (input);

                    for (int ch = 0; ch < h.numMain(); ++ch)
                    {
                        // The block with the spikes is checked too, not just what follows it.
                        for (int i = 0; i < output.getNumSamples(); ++i)
                            ASSERT_TRUE (std::isfinite (output.getSample (ch, i))) << ch << ":" << i;

                        // The last block covers samples 2816 to 3071, six whole blocks after the
                        // one with the spikes. The noise is still running there, so a peak of
                        // exactly 0 means that the channel never recovered.
                        EXPECT_GT (output.getMagnitude (ch, output.getNumSamples() - block, block), 0.0) << ch;
                    }

                    expectFinitePublishedValues (h.processor);
                }
}

// Two processors alike in everything but the signal they had: after a reset, or a preparation,
// the same signal comes out of both to the bit, whatever the settings
TEST (Recovery, resetAndPreparationForgetEverySignal)
{
    // One generator with a fixed seed serves all rounds: the settings differ from round to round,
    // yet every run of the test draws the same ones.
    juce::Random random (20);

    for (const auto main : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
        for (const auto byPreparing : { false, true })
            for (int round = 0; round < 6; ++round)
            {
                SCOPED_TRACE (testing::Message() << main.getDescription() << (byPreparing ? ", prepared" : ", reset") << ", round " << round);
                ProcessorHarness a (48000.0, 512, main), b (48000.0, 512, main);

                for (auto* h : { &a, &b })
                    makeRepeatable (h->processor);

                // Both processors go into a single call. Two calls would take different numbers
                // from the shared generator and could leave the processors with different
                // settings.
                randomiseSettings (random, { &a, &b });

                // Oversampling in turns; MOD on in every other round
                for (auto* h : { &a, &b })
                {
                    // Six rounds pair each oversampling type with both parities: type 0 falls in
                    // rounds 0 and 3, type 1 in 1 and 4, type 2 in 2 and 5. Each type thus runs
                    // once with MOD forced on and once with whatever the draw gave. This must come
                    // after the random settings, which would otherwise overwrite it.
                    setAll (h->processor, { { "osbtn", 1 }, { "oversampletype", (float) (round % 3) }, { "inclass", 1 }, { "outclass", 1 } });

                    if (round % 2 == 0)
                        setAll (h->processor, { { "modvin", 1 }, { "trshld", -30 } });
                }

                // Different seeds give the two processors different histories, which is the only
                // thing the step below has to erase.
                a.process (noise (a.numTotalIn(), 5000, 100 + round));
                b.process (noise (b.numTotalIn(), 5000, 200 + round));

                for (auto* h : { &a, &b })
                {
                    if (byPreparing)
                        h->prepare();
                    else
                        h->processor.reset();
                }

                const auto signal = noise (a.numTotalIn(), 5000, 300 + round);
                const auto fromA = a.process (signal);
                const auto fromB = b.process (signal);

                // The comparison starts at sample 0 with no time to settle, so even a short
                // remnant of the earlier signals fails it.
                for (int ch = 0; ch < a.numMain(); ++ch)
                    for (int i = 0; i < signal.getNumSamples(); ++i)
                        ASSERT_TRUE (sameBits (fromA.getSample (ch, i), fromB.getSample (ch, i)))
                            << ch << ":" << i << ": " << fromA.getSample (ch, i) << " against " << fromB.getSample (ch, i);
            }
}

// Bypass plays what the host sent, glitches included, only delayed by the reported latency
TEST (Recovery, bypassPassesNonFiniteSamplesAsSent)
{
    juce::Random random (21);

    for (const auto oversampling : { false, true })
        for (const auto doublePrecision : { false, true })
        {
            SCOPED_TRACE (testing::Message() << (oversampling ? "Vint." : "no oversampling") << (doublePrecision ? ", double" : ", single"));
            ProcessorHarness h;
            setAll (h.processor, { { "osbtn", oversampling ? 1.0f : 0.0f }, { "oversampletype", 0 } });
            setAll (h.processor, { { "bypss", 1 } });

            auto input = noise (h.numTotalIn(), 4096, 4);
            addNonFiniteBlock (input, 1000, 600, random);
            const auto latency = h.processor.getLatencySamples();
            // The latency is pinned to a number because the loop below takes its offset from the
            // same reported value.
            ASSERT_EQ (latency, oversampling ? 40 : 0);

            const auto output = doublePrecision ? h.process (input) : copyToDoubleBuffer (h.process (copyToFloatBuffer (input)));
            // The expected signal takes the same trip through float as the input did, so rounding
            // cancels out and the bits can be compared.
            const auto sent = doublePrecision ? input : copyToDoubleBuffer (copyToFloatBuffer (input));

            // Output sample i belongs to input sample i - latency: with a latency of 40, output 40
            // is compared with input 0. The samples before that have no counterpart and are
            // skipped.
            for (int ch = 0; ch < h.numMain(); ++ch)
                for (int i = latency; i < input.getNumSamples(); ++i)
                    ASSERT_TRUE (sameBits (output.getSample (ch, i), sent.getSample (ch, i - latency))) << ch << ":" << i;
        }
}
