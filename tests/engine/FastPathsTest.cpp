// The chain's fast paths against its plain ones: two processors alike in everything but the
// switch, on the same settings, drift and signal, must give the same output to the bit.

#include "common/NonFiniteBlock.h"
#include "common/ProcessorHarness.h"
#include "common/RandomSettings.h"
#include "engine/dsp/BufferConversion.h"

#include <gtest/gtest.h>
#include <cstring>
#include <memory>

namespace
{
    // Noise of up to 0.7 plus a slow sine of 0.2, so samples stay within 0.9. The sine is faster
    // on each further channel, which keeps the channels apart. The generator is shared and moves
    // on, so each call gives a new signal while the whole test stays repeatable.
    juce::AudioBuffer<double> signal (int channels, int length, juce::Random& random)
    {
        juce::AudioBuffer<double> buffer (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, (random.nextDouble() * 2.0 - 1.0) * 0.7 + 0.2 * std::sin (0.003 * i * (ch + 1)));

        return buffer;
    }

    // With == a NaN would differ from itself and 0.0 would equal -0.0; comparing bits turns both
    // around.
    bool sameBits (double a, double b)
    {
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    // The meters must match exactly as well, since a fast path could give the right output and
    // still skip a measurement.
    void expectSameMeters (PluginProcessor& fast, PluginProcessor& plain, const juce::String& context)
    {
        EXPECT_EQ (fast.getGainReductionDb(), plain.getGainReductionDb()) << context;
        EXPECT_EQ (fast.getClipAmount(), plain.getClipAmount()) << context;
        EXPECT_EQ (fast.getBrickwallGainReduction(), plain.getBrickwallGainReduction()) << context;

        for (int ch = 0; ch < 2; ++ch)
            for (auto isOutput : { false, true })
            {
                EXPECT_EQ (fast.getRmsLevelDb (isOutput, ch), plain.getRmsLevelDb (isOutput, ch)) << context;
                EXPECT_EQ (fast.getPeakLevelDb (isOutput, ch), plain.getPeakLevelDb (isOutput, ch)) << context;
            }
    }
}

TEST (FastPaths, giveThePlainOutputOnRandomSettingsAndBlockSizes)
{
    juce::Random random (14);

    for (auto main : { juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono() })
        for (const auto blockSize : { 512, 37, 1 })
            for (int round = 0; round < (blockSize == 1 ? 3 : 8); ++round)
            {
                // The remainder by two picks the rate and the sample format, the remainder by
                // three the oversampling. Six rounds therefore meet every combination; the three
                // rounds with blocks of one sample meet each oversampling case once.
                const auto rate = round % 2 == 0 ? 48000.0 : 44100.0;
                // Both are prepared for 512 samples whatever the block size of the round, so the
                // smaller sizes also test blocks shorter than the prepared maximum.
                ProcessorHarness fast (rate, 512, main), plain (rate, 512, main);
                plain.processor.useFastPaths = false;
                makeRepeatable (fast.processor);
                makeRepeatable (plain.processor);

                const auto context = main.getDescription() + ", blocks of " + juce::String (blockSize) + ", round " + juce::String (round);

                // The processors are kept for the second segment, so new settings meet the states
                // left by the first. The glitches fill one whole block: with 2500 samples in
                // blocks of 512 it starts at 0, 512, 1024 or 1536.
                for (int segment = 0; segment < 2; ++segment)
                {
                    randomiseSettings (random, { &fast, &plain });

                    // Oversampling in turns: "HD", "Intel.", and whatever the draw gave
                    for (auto* h : { &fast, &plain })
                        if (round % 3 < 2)
                        {
                            h->processor.parameterChanged (ParamID::osbtn, 1.0f);
                            h->processor.parameterChanged (ParamID::oversampletype, round % 3 == 0 ? 2.0f : 1.0f);
                        }
                    // The single-precision entry in every other round, with its own conversions
                    auto input = signal (fast.numTotalIn(), blockSize == 1 ? 700 : 2500, random);

                    // One block of glitches in the second segment, main and side chain alike
                    if (segment == 1)
                        addNonFiniteBlock (input, blockSize * random.nextInt (input.getNumSamples() / blockSize), blockSize, random);

                    const auto inSinglePrecision = round % 2 == 1;
                    // Turning float into double is exact, so the comparison below is just as
                    // strict for the single-precision rounds.
                    const auto fastOutput = inSinglePrecision ? copyToDoubleBuffer (fast.process (copyToFloatBuffer (input), blockSize)) : fast.process (input, blockSize);
                    const auto plainOutput = inSinglePrecision ? copyToDoubleBuffer (plain.process (copyToFloatBuffer (input), blockSize)) : plain.process (input, blockSize);

                    // Compares the main channels only; the input may hold side-chain channels
                    // beyond them.
                    for (int ch = 0; ch < fast.numMain(); ++ch)
                        for (int i = 0; i < input.getNumSamples(); ++i)
                            ASSERT_TRUE (sameBits (fastOutput.getSample (ch, i), plainOutput.getSample (ch, i)))
                                << context << ", segment " << segment << " at " << ch << ":" << i << ": "
                                << fastOutput.getSample (ch, i) << " against " << plainOutput.getSample (ch, i);

                    expectSameMeters (fast.processor, plain.processor, context);
                }
            }
}
