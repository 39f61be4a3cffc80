#include "engine/dsp/BufferConversion.h"

#include <gtest/gtest.h>

TEST (BufferConversion, roundsToSinglePrecisionAndKeepsTheShape)
{
    juce::AudioBuffer<double> source (2, 3);
    const double values[] { 0.1, -1.0e-9, 3.0 };

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < 3; ++i)
            source.setSample (ch, i, values[i] * (ch + 1));

    const auto single = copyToFloatBuffer (source);
    ASSERT_EQ (single.getNumChannels(), 2);
    ASSERT_EQ (single.getNumSamples(), 3);

    const auto back = copyToDoubleBuffer (single);

    for (int ch = 0; ch < 2; ++ch)
    {
        for (int i = 0; i < 3; ++i)
        {
            EXPECT_EQ (single.getSample (ch, i), (float) source.getSample (ch, i));
            EXPECT_EQ (back.getSample (ch, i), (double) (float) source.getSample (ch, i));
        }
    }
}

TEST (BufferConversion, aClearedSourceGivesAClearedResult)
{
    juce::AudioBuffer<float> source (2, 16);
    source.clear();

    EXPECT_TRUE (copyToDoubleBuffer (source).hasBeenCleared());

    juce::AudioBuffer<double> destination (2, 16);
    destination.setSample (0, 3, 1.0);
    copyToDoubleBuffer (source, destination);
    EXPECT_EQ (destination.getMagnitude (0, 16), 0.0);
}

// The forms that write into a destination are used on the audio thread
TEST (BufferConversion, writingIntoADestinationReusesItsStorage)
{
    juce::AudioBuffer<double> fullBlock (2, 512);
    fullBlock.clear();
    juce::AudioBuffer<float> destination;
    copyToFloatBuffer (fullBlock, destination);
    const auto* storage = destination.getReadPointer (0);

    juce::AudioBuffer<double> shorter (2, 100);
    shorter.clear();
    shorter.setSample (1, 99, 0.25);
    copyToFloatBuffer (shorter, destination);

    EXPECT_EQ (destination.getReadPointer (0), storage);
    EXPECT_EQ (destination.getNumSamples(), 100);
    EXPECT_EQ (destination.getSample (1, 99), 0.25f);
}
