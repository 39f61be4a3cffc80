/*
 * Runs the same noise through the JUCE oversampler and HalfBandOversampler side by side and
 * requires identical bits after the up half and again after the down half. Between the halves both
 * oversampled signals go through the same nonlinearity, so the down filters get content the up
 * filters did not produce. Both objects live through many blocks and one reset, which makes their
 * carried filter state part of the comparison.
 */
#include "engine/dsp/HalfBandOversampler.h"

#include <gtest/gtest.h>
#include <cstring>
#include <random>

namespace
{
    using Framework = juce::dsp::Oversampling<double>;

    bool sameBits (double a, double b)
    {
        // Comparing bytes is stricter than ==: 0.0 and -0.0 count as different, while two NaNs
        // with the same bits count as equal.
        return std::memcmp (&a, &b, sizeof a) == 0;
    }

    // What the chain does between the two halves: an uneven change of every oversampled sample
    void bend (juce::dsp::AudioBlock<double> block)
    {
        for (size_t ch = 0; ch < block.getNumChannels(); ++ch)
            for (size_t i = 0; i < block.getNumSamples(); ++i)
            {
                auto& x = block.getChannelPointer (ch)[i];
                x = std::tanh (1.5 * x) + 0.01 * (double) ch;
            }
    }
}

// Both halves, the latency and the state carried from block to block, at every factor the chain
// uses, with blocks of 1, 37 and 512 samples and of changing length
TEST (HalfBandOversampler, matchesTheFrameworkOversamplerToTheBit)
{
    std::mt19937 random (9);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (int stages = 1; stages <= 3; ++stages)
        for (const auto blockSize : { 1, 37, 512, 0 })
        {
            constexpr int maximumBlock = 512;
            // The stage count is an exponent, so 1, 2 and 3 stages mean factors 2, 4 and 8. The
            // last two arguments ask for maximum filter quality and a whole-sample latency.
            Framework framework (2, (size_t) stages, Framework::filterHalfBandFIREquiripple, true, true);
            HalfBandOversampler fast (stages);
            framework.initProcessing (maximumBlock);
            fast.initProcessing (maximumBlock);

            ASSERT_EQ (fast.getLatencyInSamples(), framework.getLatencyInSamples()) << stages;
            ASSERT_EQ ((size_t) fast.getOversamplingFactor(), framework.getOversamplingFactor());

            // The second round begins after both resets, so history surviving in just one of the
            // two would show up in its first blocks.
            for (int round = 0; round < 2; ++round)
            {
                for (int block = 0; block < 24; ++block)
                {
                    // 0 stands for lengths that change from block to block
                    const auto length = blockSize > 0 ? blockSize : 1 + (int) (random() % maximumBlock);
                    juce::AudioBuffer<double> expected (2, length);

                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < length; ++i)
                            expected.setSample (ch, i, noise (random));

                    // The copy has to be taken before processing, because the down half writes its
                    // result back into the block it is given.
                    juce::AudioBuffer<double> actual;
                    actual.makeCopyOf (expected);
                    juce::dsp::AudioBlock<double> expectedBlock (expected), actualBlock (actual);

                    auto expectedUp = framework.processSamplesUp (expectedBlock);
                    auto actualUp = fast.processSamplesUp (actualBlock);
                    ASSERT_EQ (actualUp.getNumSamples(), expectedUp.getNumSamples());
                    ASSERT_EQ (actualUp.getNumChannels(), expectedUp.getNumChannels());

                    // Checked before bend changes the samples, so a mismatch in the up half is
                    // reported there and not as a fault of the down half.
                    for (size_t ch = 0; ch < 2; ++ch)
                        for (size_t i = 0; i < actualUp.getNumSamples(); ++i)
                            ASSERT_TRUE (sameBits (actualUp.getSample ((int) ch, (int) i), expectedUp.getSample ((int) ch, (int) i)))
                                << stages << " stages, blocks of " << blockSize << ", up " << ch << ":" << i;

                    // The up blocks are views of each oversampler's own storage. Changing them in
                    // place is how the bent signal reaches processSamplesDown, which takes just
                    // the destination block.
                    bend (expectedUp);
                    bend (actualUp);
                    framework.processSamplesDown (expectedBlock);
                    fast.processSamplesDown (actualBlock);

                    for (int ch = 0; ch < 2; ++ch)
                        for (int i = 0; i < length; ++i)
                            ASSERT_TRUE (sameBits (actual.getSample (ch, i), expected.getSample (ch, i)))
                                << stages << " stages, blocks of " << blockSize << ", down " << ch << ":" << i;
                }

                framework.reset();
                fast.reset();
            }
        }
}
