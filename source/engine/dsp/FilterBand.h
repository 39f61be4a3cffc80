#pragma once

#include <juce_dsp/juce_dsp.h>
#include <vector>

// One IIR coefficient set of a chosen type, shared by one filter per channel. New settings are
// written into the existing coefficient object, so updating allocates nothing. The channels run
// the framework filter's transposed direct form, two at a time, so that their recursions overlap.
class FilterBand
{
public:
    enum Type
    {
        lowPass = 0,
        highPass = 1,
        bandPass = 2,
        lowShelf = 3,
        highShelf = 4,
        firstOrderHighPass = 5,
        peak = 6
    };

    explicit FilterBand (int filterType);

    void prepare (const juce::dsp::ProcessSpec& newSpec);
    void updateCoefficients (double sampleRate) noexcept;

    // Every channel's state back to silence
    void reset() noexcept;

    // Channels beyond those prepared pass unchanged
    void process (juce::AudioBuffer<double>& buffer) noexcept;

    // Four second-order bands of two channels, side by side so that their recursions overlap:
    // bands 0 and 1 filter the first source, bands 2 and 3 the second, band b into destinations[b],
    // with the arithmetic and snapping of process(). Each band holds two channels' state at least.
    static void processFourStereo (FilterBand* const (&bands)[4], const double* const (&sources)[2][2],
                                   double* const (&destinations)[4][2], int numSamples) noexcept;

    // The state of one channel's filter (one value for first order, two for second)
    struct ChannelState
    {
        double first = 0.0, second = 0.0;
    };

    int getNumPreparedChannels() const noexcept { return (int) channelStates.size(); }

    juce::dsp::IIR::Coefficients<double>::Ptr coefficients;
    std::vector<ChannelState> channelStates;
    juce::dsp::ProcessSpec spec { 44100.0, 512, 2 };
    int type;
    float frequency = 100.0f;
    float q = 1.0f;
    float gainFactor = 1.0f;
};
