/*
 * Checks a stage that blends a caller's dry buffer with a wet signal and writes the mix over the
 * dry buffer. The wet side is either the stage's own wetBuffer or a buffer passed in beside the
 * dry one. The tests prepare a stage before they set its rule or dry share, and all but the last
 * feed constant levels, so the expected sample follows from the two gains by hand. A later change
 * of share glides, so settled levels are read only after many blocks. The last test compares two
 * stages sample by sample.
 */
#include "engine/dsp/MixStage.h"

#include <gtest/gtest.h>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 256;

    // Runs a constant dry and wet level through the stage for longer than the mixer's volume
    // glide and returns the last output sample of each channel
    std::array<double, 2> settledOutput (MixStage& stage, double dry, double wet, int numChannels = 2)
    {
        juce::AudioBuffer<double> buffer (numChannels, blockSize);
        std::array<double, 2> last {};

        // 20 blocks of 256 are 5120 samples, about 107 ms at 48 kHz; a glide longer than that
        // would leave the returned sample short of its final level.
        for (int blockIndex = 0; blockIndex < 20; ++blockIndex)
        {
            // Both inputs are refilled on every pass, because process writes its mix over buffer
            // and the next block needs the plain dry level again.
            for (int channel = 0; channel < numChannels; ++channel)
            {
                juce::FloatVectorOperations::fill (buffer.getWritePointer (channel), dry, blockSize);
                juce::FloatVectorOperations::fill (stage.wetBuffer.getWritePointer (channel), wet, blockSize);
            }

            stage.process (buffer);
        }

        for (int channel = 0; channel < juce::jmin (2, numChannels); ++channel)
            last[(size_t) channel] = buffer.getSample (channel, blockSize - 1);

        return last;
    }

    struct Gains { double dry, wet; };

    Gains settledGains (int rule, float mix)
    {
        // One stage per side, so neither measurement starts from the other's state. With dry at 1
        // and wet at 0 the settled output is the dry gain itself, and the reverse gives the wet
        // gain.
        MixStage dryOnly, wetOnly;

        for (auto* stage : { &dryOnly, &wetOnly })
        {
            stage->prepare (rate, blockSize, 2);
            stage->setMixingRule (rule);
            stage->setDryProportion (mix);
        }

        return { settledOutput (dryOnly, 1.0, 0.0)[0], settledOutput (wetOnly, 0.0, 1.0)[0] };
    }
}

TEST (MixStage, theRulesShareDryAndWet)
{
    using Rule = juce::dsp::DryWetMixingRule;
    const auto halfPower = std::sqrt (0.5);

    struct Case { Rule rule; float mix; Gains expected; };
    // The mix column is the dry share. Balanced doubles each share and stops at 1: a share of 0.25
    // gives dry 2 x 0.25 = 0.5 and wet min (1, 2 x 0.75) = 1. At 0.5, sin3dB gives sin (pi / 4),
    // about 0.707, on both sides, and sin6dB gives its square, 0.5.
    const Case cases[] {
        { Rule::linear, 0.0f, { 0.0, 1.0 } },
        { Rule::linear, 1.0f, { 1.0, 0.0 } },
        { Rule::linear, 0.5f, { 0.5, 0.5 } },
        { Rule::linear, 0.25f, { 0.25, 0.75 } },
        { Rule::balanced, 0.5f, { 1.0, 1.0 } },
        { Rule::balanced, 0.25f, { 0.5, 1.0 } },
        { Rule::sin3dB, 0.5f, { halfPower, halfPower } },
        { Rule::sin6dB, 0.5f, { 0.5, 0.5 } },
        { Rule::sin6dB, 0.0f, { 0.0, 1.0 } },
        { Rule::sin3dB, 1.0f, { 1.0, 0.0 } },
    };

    for (const auto& c : cases)
    {
        const auto gains = settledGains ((int) c.rule, c.mix);
        EXPECT_NEAR (gains.dry, c.expected.dry, 1.0e-9) << "rule " << (int) c.rule << " mix " << c.mix;
        EXPECT_NEAR (gains.wet, c.expected.wet, 1.0e-9) << "rule " << (int) c.rule << " mix " << c.mix;
    }

    // Out-of-range shares are held to fully wet and fully dry
    EXPECT_NEAR (settledGains ((int) Rule::linear, -0.5f).wet, 1.0, 1.0e-9);
    EXPECT_NEAR (settledGains ((int) Rule::linear, 1.5f).dry, 1.0, 1.0e-9);
}

TEST (MixStage, startsWithTheLinearRule)
{
    MixStage stage;
    stage.prepare (rate, blockSize, 2);
    stage.setDryProportion (0.5f);
    // Linear gives 0.5 x 1 + 0.5 x 3 = 2, whereas balanced would give 4 and sin3dB about 2.83.
    // Index 1 reads the right channel.
    EXPECT_NEAR (settledOutput (stage, 1.0, 3.0)[1], 2.0, 1.0e-9);
}

TEST (MixStage, aShareChangeGlidesRatherThanJumps)
{
    MixStage stage;
    stage.prepare (rate, blockSize, 2);
    stage.setDryProportion (1.0f);
    // Run only to finish at fully dry; the result is not needed. Without these blocks the next
    // change would be a setting made before the first block, which takes hold without a glide.
    settledOutput (stage, 1.0, 0.0);

    stage.setDryProportion (0.0f);
    juce::AudioBuffer<double> buffer (2, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 1.0, blockSize);
    stage.wetBuffer.clear (0, blockSize);
    stage.process (buffer);

    EXPECT_GT (buffer.getSample (0, 0), 0.99);
    // One block lasts about 5.3 ms, so by its end the gain may have covered less than a fifth of
    // the way from 1 to 0. The check after it shows that the fall has begun.
    EXPECT_GT (buffer.getSample (0, blockSize - 1), 0.8);
    EXPECT_LT (buffer.getSample (0, blockSize - 1), buffer.getSample (0, 0));
}

TEST (MixStage, settingsMadeBeforeTheFirstBlockHoldFromItsFirstSample)
{
    MixStage stage;
    stage.prepare (rate, blockSize, 2);
    stage.setMixingRule ((int) juce::dsp::DryWetMixingRule::balanced);
    // The linear rule would give a dry gain of 0.75 at this share, so the exact 1.0 expected below
    // needs the rule and the share both in force from the first sample.
    stage.setDryProportion (0.75f);

    juce::AudioBuffer<double> buffer (2, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0, blockSize);
    juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 1.0, blockSize);
    stage.wetBuffer.clear();
    stage.process (buffer);

    // Balanced at a dry share of 0.75: the dry side at full level, with no glide from fully wet
    EXPECT_EQ (buffer.getSample (0, 0), 1.0);
    EXPECT_EQ (buffer.getSample (1, blockSize - 1), 1.0);
}

TEST (MixStage, aSilentWetSignalStillCarriesTheDryShare)
{
    MixStage stage;
    stage.prepare (rate, blockSize, 2);
    stage.setDryProportion (1.0f);

    juce::AudioBuffer<double> buffer (2, blockSize);

    for (int blockIndex = 0; blockIndex < 20; ++blockIndex)
    {
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 0.5, blockSize);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), -0.5, blockSize);
        stage.wetBuffer.clear();
        stage.process (buffer);
    }

    EXPECT_EQ (buffer.getSample (0, 10), 0.5);
    EXPECT_EQ (buffer.getSample (1, 10), -0.5);

    // Silence on both sides stays silence
    buffer.clear();
    stage.wetBuffer.clear();
    stage.process (buffer);
    EXPECT_EQ (buffer.getMagnitude (0, blockSize), 0.0);
}

TEST (MixStage, takesTheWetBuffersShapeAndMixesOnlyPreparedChannels)
{
    MixStage stage;
    stage.prepare (rate, blockSize, 1);
    stage.setDryProportion (0.5f);

    // The caller hands it more channels and a shorter block than prepared
    stage.wetBuffer.setSize (2, 100, false, true, true);
    juce::AudioBuffer<double> buffer (2, blockSize);

    // Only 100 samples are mixed per block here, so 60 blocks give 6000 samples for the glide to
    // run out.
    for (int blockIndex = 0; blockIndex < 60; ++blockIndex)
    {
        // process shrinks buffer to the wet length of 100, so it must be grown back before 256
        // samples are written into it.
        buffer.setSize (2, blockSize, false, false, true);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (0), 1.0, blockSize);
        juce::FloatVectorOperations::fill (buffer.getWritePointer (1), 1.0, blockSize);
        juce::FloatVectorOperations::fill (stage.wetBuffer.getWritePointer (0), 3.0, 100);
        juce::FloatVectorOperations::fill (stage.wetBuffer.getWritePointer (1), 3.0, 100);
        stage.process (buffer);
    }

    EXPECT_EQ (buffer.getNumChannels(), 2);
    EXPECT_EQ (buffer.getNumSamples(), 100);
    EXPECT_NEAR (buffer.getSample (0, 99), 2.0, 1.0e-9);
    // Channel 1 was not prepared, so it leaves with the plain wet level of 3, where a mix would
    // have given 2 as on channel 0.
    EXPECT_EQ (buffer.getSample (1, 99), 3.0);
}

// Mixing from a wet buffer of the caller's against copying it into the stage first, through
// glides to fully wet and away again under every rule, in blocks of 1, 37 and 512
TEST (MixStage, mixingFromTheCallersWetBufferGivesTheSameMix)
{
    juce::Random random (3);

    for (const auto size : { 1, 37, 512 })
        for (int rule = 0; rule < 4; ++rule)
        {
            MixStage copying, direct;

            for (auto* stage : { &copying, &direct })
            {
                stage->prepare (rate, 512, 2);
                stage->setMixingRule (rule);
            }

            for (int block = 0; block < 9000 / size; ++block)
            {
                if (block % (3000 / size) == 0)
                {
                    const auto mix = block % 2 == 0 ? 0.0f : 0.4f;
                    copying.setDryProportion (mix);
                    direct.setDryProportion (mix);
                }

                juce::AudioBuffer<double> wet (2, size), expected (2, size);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < size; ++i)
                    {
                        wet.setSample (ch, i, random.nextDouble() - 0.5);
                        expected.setSample (ch, i, random.nextDouble() - 0.5);
                    }

                // The dry input is copied before either stage runs, since process overwrites
                // expected with the mix.
                juce::AudioBuffer<double> actual;
                actual.makeCopyOf (expected);
                // The copy also gives wetBuffer the length of this block, which may be shorter
                // than the 512 samples prepared for.
                copying.wetBuffer.makeCopyOf (wet, true);
                copying.process (expected);
                direct.processWith (wet, actual);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < size; ++i)
                        ASSERT_EQ (actual.getSample (ch, i), expected.getSample (ch, i)) << "rule " << rule << ", blocks of " << size;
            }
        }
}
