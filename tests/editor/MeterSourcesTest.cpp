// The panel's meters read what the processor publishes, in decibels, with -100 for a channel the
// main bus does not have.

#include "EditorFixture.h"

namespace
{
    void tick (juce::Component& meter)
    {
        // Runs one meter tick by hand, without waiting for the message loop. The reference cast
        // throws if the component is no MultiTimer.
        dynamic_cast<juce::MultiTimer&> (meter).timerCallback (0);
    }
}

using MeterSources = EditorTest;

TEST_F (MeterSources, peakHoldsReadAsDecibelsWithAFloor)
{
    open();

    // The first reading of a higher peak jumps the marker to it; the floor shows as -60
    const std::pair<float, float> holds[] { { 1.0f, 0.0f }, { 0.5f, -6.0206f }, { 1.0e-6f, -60.0f }, { 0.0f, -60.0f },
                                            { -100.0f, -60.0f } };

    for (auto [hold, shown] : holds)
    {
        SCOPED_TRACE (hold);
        // Without the reset a lower hold would meet the marker left by the higher one before it. A
        // hold of 0.5 is 20 * log10 (0.5) = -6.02 dB, while 1.0e-6 is -120 dB and shows as the
        // floor.
        panel().inputMeterLeft.resetPeak();
        processor->inputPeakHold[0] = hold;
        tick (panel().inputMeterLeft);
        EXPECT_NEAR (panel().inputMeterLeft.peakLevel.getCurrentValue(), shown, 1e-3);
    }
}

TEST_F (MeterSources, aMonoMainBusReadsTheFloorOnTheSecondChannel)
{
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.inputBuses.add (juce::AudioChannelSet::stereo());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor->setBusesLayout (mono));
    open();

    // Full scale is planted in the second channel, so a meter that read it would show 0 dB. The
    // left input gets the same value and does show 0, which proves that the ticks work.
    processor->inputPeakHold[1] = 1.0f;
    processor->outputPeakHold[1] = 1.0f;
    processor->inputPeakHold[0] = 1.0f;

    for (auto* meter : { &panel().inputMeterRight, &panel().outputMeterRight, &panel().inputMeterLeft })
        tick (*meter);

    EXPECT_EQ (panel().inputMeterRight.peakLevel.getCurrentValue(), -60.0f);
    EXPECT_EQ (panel().outputMeterRight.peakLevel.getCurrentValue(), -60.0f);
    EXPECT_EQ (panel().inputMeterLeft.peakLevel.getCurrentValue(), 0.0f);
}

TEST_F (MeterSources, theRingsFollowTheirKnobsWhateverTheSkew)
{
    open();

    for (auto value : { -60.0, 0.0 })
    {
        // The loop values only choose an end of the slider's range: -60 its minimum, 0 its
        // maximum. A skewed range still maps its ends to 0 and 1, so the ring must show frame 0 or
        // 159.
        panel().thresholdSlider.setValue (value < -1.0 ? panel().thresholdSlider.getMinimum() : panel().thresholdSlider.getMaximum());
        tick (panel().thresholdRing);
        EXPECT_EQ (panel().thresholdRing.currentFrame(), value < -1.0 ? 0 : 159);
    }
}
