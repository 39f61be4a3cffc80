/*
 * Runs one equaliser or filter band in place over a buffer, or four second-order bands at once
 * over two stereo sources. Coefficients are designed from the band's public settings, normalised
 * and written into an array whose length is fixed at construction; the sample loops read that
 * array and take its length as the filter order. Each channel's state is loaded before a block and
 * stored after it, so the state carries the filter across blocks. prepare() has to come first,
 * since it creates those states.
 */
#include "FilterBand.h"
#include "LanePair.h"

#include <cmath>

namespace
{
    using Makers = juce::dsp::IIR::ArrayCoefficients<double>;

    // A first-order band holds three values, every other type five; the count is fixed from
    // construction, so later updates never resize the array the channel filters read.
    juce::dsp::IIR::Coefficients<double>* makeSilentCoefficients (int type)
    {
        if (type == FilterBand::firstOrderHighPass)
            return new juce::dsp::IIR::Coefficients<double> (0.0, 0.0, 0.0, 0.0);

        return new juce::dsp::IIR::Coefficients<double> (0.0, 0.0, 0.0, 0.0, 0.0, 0.0);
    }

    // Writes a maker's b0.., a0.. values normalised by a0 into the shared array, in place
    template <size_t Num>
    void writeNormalised (juce::Array<double>& target, const std::array<double, Num>& values) noexcept
    {
        // The divisor sits in the middle of a maker's values: index 3 of b0, b1, b2, a0, a1, a2,
        // or index 2 of b0, b1, a0, a1. Leaving it out gives the five or three values the sample
        // loops expect.
        constexpr auto a0Index = Num / 2;

        // A design of the other order would not fit, so the array keeps what it held.
        if (target.size() != (int) Num - 1)
            return;

        const auto a0 = values[a0Index];
        const auto a0Inverse = a0 != 0.0 ? 1.0 / a0 : 0.0;
        auto* destination = target.getRawDataPointer();

        for (size_t i = 0; i < Num; ++i)
            if (i != a0Index)
                *destination++ = values[i] * a0Inverse;
    }

    double snappedToZero (double value) noexcept
    {
        // 5e-9 becomes 0 while 2e-8 stays, which keeps a decaying tail from lingering in very slow
        // denormal numbers.
        return value < -1.0e-8 || value > 1.0e-8 ? value : 0.0;
    }

    // A channel's state after a block: tiny values snap to 0 as the framework's filter does, and a
    // state that is not finite (a sample too large for the arithmetic) starts again from silence
    FilterBand::ChannelState settled (double first, double second) noexcept
    {
        // One bad value clears both, as each feeds the other's next result. The test runs once per
        // block, so output already written after a bad sample stays as computed.
        if (! (std::isfinite (first) && std::isfinite (second)))
            return {};

        return { snappedToZero (first), snappedToZero (second) };
    }

    // Runs one or two channels together; each keeps its own state
    template <int NumChannels>
    void secondOrder (const double* c, double* const* channels, FilterBand::ChannelState* states, int numSamples) noexcept
    {
        // This is the order writeNormalised() leaves: feed-forward values first, then feedback
        // without a0.
        const auto b0 = c[0], b1 = c[1], b2 = c[2], a1 = c[3], a2 = c[4];
        double lv1[NumChannels], lv2[NumChannels];

        for (int ch = 0; ch < NumChannels; ++ch)
        {
            lv1[ch] = states[ch].first;
            lv2[ch] = states[ch].second;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            for (int ch = 0; ch < NumChannels; ++ch)
            {
                const auto input = channels[ch][i];
                const auto output = (input * b0) + lv1[ch];
                channels[ch][i] = output;
                // The first state takes the second one's value from the previous sample, so it
                // must be updated before it. From silence, an input of 1 gives output b0 and
                // leaves b1 - b0 * a1 and b2 - b0 * a2.
                lv1[ch] = (input * b1) - (output * a1) + lv2[ch];
                lv2[ch] = (input * b2) - (output * a2);
            }
        }

        for (int ch = 0; ch < NumChannels; ++ch)
            states[ch] = settled (lv1[ch], lv2[ch]);
    }

    // Same scheme with a single state value per channel; the second is stored as 0.
    template <int NumChannels>
    void firstOrder (const double* c, double* const* channels, FilterBand::ChannelState* states, int numSamples) noexcept
    {
        const auto b0 = c[0], b1 = c[1], a1 = c[2];
        double lv1[NumChannels];

        for (int ch = 0; ch < NumChannels; ++ch)
            lv1[ch] = states[ch].first;

        for (int i = 0; i < numSamples; ++i)
        {
            for (int ch = 0; ch < NumChannels; ++ch)
            {
                const auto input = channels[ch][i];
                const auto output = input * b0 + lv1[ch];
                channels[ch][i] = output;
                lv1[ch] = (input * b1) - (output * a1);
            }
        }

        for (int ch = 0; ch < NumChannels; ++ch)
            states[ch] = settled (lv1[ch], 0.0);
    }

    // The channel count becomes a template argument here, so the inner loops have a fixed length.
    // Any count but 2 runs as one channel.
    void runSecondOrder (const double* c, double* const* channels, FilterBand::ChannelState* states, int numChannels, int numSamples) noexcept
    {
        if (numChannels == 2)
            secondOrder<2> (c, channels, states, numSamples);
        else
            secondOrder<1> (c, channels, states, numSamples);
    }

    void runFirstOrder (const double* c, double* const* channels, FilterBand::ChannelState* states, int numChannels, int numSamples) noexcept
    {
        if (numChannels == 2)
            firstOrder<2> (c, channels, states, numSamples);
        else
            firstOrder<1> (c, channels, states, numSamples);
    }

    bool isUsableSetting (double sampleRate, float frequency, float q, float gainFactor) noexcept
    {
        // A NaN fails these comparisons too. A negative gain factor passes, because the caller
        // raises it to a small positive floor.
        return sampleRate > 0.0 && frequency > 0.0f && q > 0.0f
            && std::isfinite (frequency) && std::isfinite (q) && std::isfinite (gainFactor);
    }
}

FilterBand::FilterBand (int filterType)
    : coefficients (makeSilentCoefficients (filterType)),
      type (filterType)
{
}

void FilterBand::prepare (const juce::dsp::ProcessSpec& newSpec)
{
    spec = newSpec;
    // Preparing again also clears the old states, so the band restarts from silence.
    channelStates.assign ((size_t) spec.numChannels, {});
    updateCoefficients (spec.sampleRate);
}

// Clears the signal history only; the coefficients stay in force.
void FilterBand::reset() noexcept
{
    std::fill (channelStates.begin(), channelStates.end(), ChannelState {});
}

// Redesigns the band from its current settings without touching the channel states, so the sound
// continues across a change. Unusable settings leave the previous coefficients in place. A
// frequency of 30 kHz at a 48 kHz rate is designed at 0.499 * 48000 = 23952 Hz.
void FilterBand::updateCoefficients (double sampleRate) noexcept
{
    if (! isUsableSetting (sampleRate, frequency, q, gainFactor))
        return;

    // Above half the sample rate every one of these designs turns unstable
    const auto f = juce::jmin ((double) frequency, 0.499 * sampleRate);
    const auto quality = (double) q;
    // The shelf and peak designs take the square root of the gain, and the peak design divides by
    // it, so zero and negative factors must not reach them.
    const auto gain = juce::jmax ((double) gainFactor, 1.0e-15);
    auto& target = coefficients->coefficients;

    // The first-order design ignores q, and only the shelves and the peak use the gain, yet the
    // check above requires usable values of both for every type.
    switch (type)
    {
        case lowPass:            writeNormalised (target, Makers::makeLowPass (sampleRate, f, quality)); break;
        case highPass:           writeNormalised (target, Makers::makeHighPass (sampleRate, f, quality)); break;
        case bandPass:           writeNormalised (target, Makers::makeBandPass (sampleRate, f, quality)); break;
        case lowShelf:           writeNormalised (target, Makers::makeLowShelf (sampleRate, f, quality, gain)); break;
        case highShelf:          writeNormalised (target, Makers::makeHighShelf (sampleRate, f, quality, gain)); break;
        case firstOrderHighPass: writeNormalised (target, Makers::makeFirstOrderHighPass (sampleRate, f)); break;
        case peak:               writeNormalised (target, Makers::makePeakFilter (sampleRate, f, quality, gain)); break;
        default: break;
    }
}

// The framework filter's arithmetic, operation for operation, so results match it to the bit;
// tiny states are snapped to 0 after each block as it does, and states that are not finite
// start again from silence
void FilterBand::process (juce::AudioBuffer<double>& buffer) noexcept
{
    // Channels beyond the prepared count have no state and pass through unchanged.
    const auto numChannels = juce::jmin (buffer.getNumChannels(), getNumPreparedChannels());
    const auto numSamples = buffer.getNumSamples();

    if (numSamples == 0 || numChannels == 0)
        return;

    const auto* c = coefficients->getRawCoefficients();
    const auto isFirstOrder = coefficients->coefficients.size() == 3;
    auto* const* channels = buffer.getArrayOfWritePointers();

    int channel = 0;

    // Five channels run as 0 with 1, 2 with 3, and then 4 alone below. Pairing shares the loop,
    // not the state, so it does not alter a channel's result.
    for (; channel + 1 < numChannels; channel += 2)
    {
        if (isFirstOrder)
            runFirstOrder (c, channels + channel, channelStates.data() + channel, 2, numSamples);
        else
            runSecondOrder (c, channels + channel, channelStates.data() + channel, 2, numSamples);
    }

    if (channel < numChannels)
    {
        if (isFirstOrder)
            runFirstOrder (c, channels + channel, channelStates.data() + channel, 1, numSamples);
        else
            runSecondOrder (c, channels + channel, channelStates.data() + channel, 1, numSamples);
    }
}

// Bands 0 and 1 filter the first source, bands 2 and 3 the second, each into its own stereo
// destination. The four bands must be different objects: states are loaded once at the start and
// stored at the end, so a repeated band would lose one of its results.
void FilterBand::processFourStereo (FilterBand* const (&bands)[4], const double* const (&sources)[2][2],
                                    double* const (&destinations)[4][2], int numSamples) noexcept
{
    constexpr int numBands = 4;
    LanePair b0[numBands], b1[numBands], b2[numBands], a1[numBands], a2[numBands], lv1[numBands], lv2[numBands];

    for (int band = 0; band < numBands; ++band)
    {
        // The loop below reads five coefficients and two channel states without further checks, so
        // first-order or mono bands must not be passed.
        jassert (bands[band]->coefficients->coefficients.size() == 5 && bands[band]->getNumPreparedChannels() >= 2);

        const auto* c = bands[band]->coefficients->getRawCoefficients();
        const auto* states = bands[band]->channelStates.data();
        b0[band] = LanePair::broadcast (c[0]);
        b1[band] = LanePair::broadcast (c[1]);
        b2[band] = LanePair::broadcast (c[2]);
        a1[band] = LanePair::broadcast (c[3]);
        a2[band] = LanePair::broadcast (c[4]);
        // Left and right travel in one pair; the coefficients are broadcast because both channels
        // share them.
        lv1[band] = LanePair::of (states[0].first, states[1].first);
        lv2[band] = LanePair::of (states[0].second, states[1].second);
    }

    for (int i = 0; i < numSamples; ++i)
    {
        const auto step = [&] (int band, LanePair input)
        {
            const auto output = (input * b0[band]) + lv1[band];
            destinations[band][0][i] = output.left();
            destinations[band][1][i] = output.right();
            lv1[band] = (input * b1[band]) - (output * a1[band]) + lv2[band];
            lv2[band] = (input * b2[band]) - (output * a2[band]);
        };

        // Both sources are read before any band writes this frame, so a destination may be the
        // same memory as a source.
        const auto first = LanePair::of (sources[0][0][i], sources[0][1][i]);
        const auto second = LanePair::of (sources[1][0][i], sources[1][1][i]);
        step (0, first);
        step (1, first);
        step (2, second);
        step (3, second);
    }

    for (int band = 0; band < numBands; ++band)
    {
        // Stored in the same form as process() leaves them, so a band can switch between the two
        // paths from block to block.
        auto* states = bands[band]->channelStates.data();
        states[0] = settled (lv1[band].left(), lv2[band].left());
        states[1] = settled (lv1[band].right(), lv2[band].right());
    }
}
