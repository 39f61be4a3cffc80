/*
 * Checks a filter band against independent answers: the analogue formulas behind its designs, the
 * framework's own IIR filter, and a second band run another way on the same noise. A band takes
 * its settings, then prepare() with rate and channel count, after which process() filters in place
 * and channelStates carries its memory between blocks. updateCoefficients() redesigns a running
 * band inside the coefficient object already in use. processFourStereo() reads two stereo sources,
 * writes separate outputs and carries on the same states. Comparisons between two bands are exact,
 * so even a reordered sum can fail them.
 */
#include "dsp/SineResponse.h"
#include "engine/dsp/FilterBand.h"

#include <gtest/gtest.h>

#include <complex>
#include <limits>
#include <random>

namespace
{
    constexpr double rate = 48000.0;

    // The settings go in before prepare(), and the tests measure the band straight afterwards, so
    // prepare() has to design the coefficients itself. type is a plain int so that a value outside
    // the band's own types can be passed too.
    FilterBand makeBand (int type, float frequency, float q, float gainFactor, int numChannels = 2, double sampleRate = rate)
    {
        FilterBand band (type);
        band.frequency = frequency;
        band.q = q;
        band.gainFactor = gainFactor;
        band.prepare ({ sampleRate, 512, (juce::uint32) numChannels });
        return band;
    }

    // The analogue prototypes the framework's designs are bilinear transforms of, at s = j w
    double prototypeMagnitude (int type, double w, double q, double gainFactor)
    {
        using Complex = std::complex<double>;
        // w is relative to the corner, so the corner itself is w = 1. There s * s is -1 and
        // resonance shrinks to j / q: a low pass with a Q of 0.707 has a magnitude of 0.707 at its
        // corner.
        const Complex s (0.0, w);
        // The peak multiplies its middle term by a above the line and divides it by a below. At w
        // = 1 the other terms cancel and a * a is left: for a factor of 0.4, a is 0.632 and the
        // result 0.4 again.
        const auto a = std::sqrt (gainFactor);
        const auto rootA = std::sqrt (a);
        const auto resonance = s * s + s / q + 1.0;

        switch (type)
        {
            case FilterBand::lowPass:            return std::abs (1.0 / resonance);
            case FilterBand::highPass:           return std::abs (s * s / resonance);
            case FilterBand::bandPass:           return std::abs ((s / q) / resonance);
            // There is no resonance term here, so q has no effect. The corner lies at 1 / sqrt
            // (2), about 0.707.
            case FilterBand::firstOrderHighPass: return std::abs (s / (s + 1.0));
            case FilterBand::peak:               return std::abs ((s * s + s * a / q + 1.0) / (s * s + s / (a * q) + 1.0));
            // At w = 0 this gives a * a, the full gain factor, and far above the corner it tends
            // to 1. At w = 1 the two brackets have equal magnitudes, which leaves a, half the gain
            // in dB.
            case FilterBand::lowShelf:           return std::abs (a * (s * s + s * rootA / q + a) / (a * s * s + s * rootA / q + 1.0));
            // The low shelf mirrored: 1 at w = 0, and a * a far above the corner.
            case FilterBand::highShelf:          return std::abs (a * (a * s * s + s * rootA / q + 1.0) / (s * s + s * rootA / q + a));
            default:                             return 0.0;
        }
    }
}

TEST (FilterBand, everyTypeFollowsItsDesignAcrossTheSpectrum)
{
    struct Case { int type; float frequency, q, gainFactor; };
    const Case cases[] {
        { FilterBand::lowPass, 1000.0f, 0.707f, 1.0f },
        { FilterBand::highPass, 200.0f, 0.5f, 1.0f },
        { FilterBand::bandPass, 1000.0f, 0.4f, 1.0f },
        { FilterBand::lowShelf, 300.0f, 0.907f, 2.2f },
        { FilterBand::highShelf, 6000.0f, 0.707f, 0.5f },
        { FilterBand::firstOrderHighPass, 500.0f, 1.0f, 1.0f },
        { FilterBand::peak, 2000.0f, 2.002f, 0.4f },
    };

    for (const auto& c : cases)
    {
        // The corner is measured too, and the fixed frequencies lie on both sides of each corner
        // in the table, so both ends of every response are covered.
        for (const auto f : { 40.0, 150.0, (double) c.frequency, 1700.0, 5000.0, 15000.0 })
        {
            // A new band for each frequency, so no ringing from the previous sine leaks into the
            // measurement.
            auto band = makeBand (c.type, c.frequency, c.q, c.gainFactor);
            const auto gain = measureSineGain ([&] (auto& b) { band.process (b); }, rate, f);
            // The bilinear transform bends the frequency axis, so the prototype has to be read at
            // the bent frequency relative to the corner. Using f / c.frequency instead would drift
            // away from the band as f nears half the sample rate.
            const auto expected = prototypeMagnitude (c.type, warpedFrequency (f, c.frequency, rate), c.q, c.gainFactor);

            // The fixed part of the tolerance matters deep in a stopband. The 1000 Hz low pass at
            // 15000 Hz is read at w of about 22.8 and expects about 0.0019, where 0.1 percent
            // alone would allow a mere 1.9e-6.
            EXPECT_NEAR (gain[0], expected, 1.0e-3 * expected + 1.0e-5) << "type " << c.type << " at " << f << " Hz";
            EXPECT_NEAR (gain[1], expected, 1.0e-3 * expected + 1.0e-5) << "type " << c.type << " at " << f << " Hz";
        }
    }
}

TEST (FilterBand, shelvesAndPeaksMeetTheirGainsAtTheCorner)
{
    // The band comes in by value because process() changes its state; each call measures a band of
    // its own and returns the first channel's gain.
    const auto at = [] (FilterBand band, double f) { return measureSineGain ([&] (auto& b) { band.process (b); }, rate, f)[0]; };

    // Half the shelf's gain in dB at its corner, the full gain far into the shelf
    EXPECT_NEAR (at (makeBand (FilterBand::lowShelf, 1000.0f, 0.907f, 2.2f), 1000.0), std::sqrt (2.2), 2.0e-3);
    EXPECT_NEAR (at (makeBand (FilterBand::lowShelf, 1000.0f, 0.907f, 2.2f), 20.0), 2.2, 5.0e-3);
    EXPECT_NEAR (at (makeBand (FilterBand::lowShelf, 1000.0f, 0.907f, 2.2f), 20000.0), 1.0, 5.0e-3);
    EXPECT_NEAR (at (makeBand (FilterBand::highShelf, 1000.0f, 0.707f, 2.2f), 1000.0), std::sqrt (2.2), 2.0e-3);
    EXPECT_NEAR (at (makeBand (FilterBand::highShelf, 1000.0f, 0.707f, 2.2f), 20000.0), 2.2, 5.0e-3);
    EXPECT_NEAR (at (makeBand (FilterBand::highShelf, 1000.0f, 0.707f, 2.2f), 20.0), 1.0, 5.0e-3);

    // A peak reaches its factor at the centre and half of it in dB at the edges its Q sets
    for (const auto q : { 0.84945f, 2.002f, 4.004f })
    {
        // The prototype reaches the square root of the gain where |1 - w * w| = w / q, whatever
        // the gain is, so the edges need the Q and not the factor. For a Q of 2.002 they lie at w
        // of about 0.78 and 1.28.
        const auto edges = bandEdges (1000.0, q, rate);
        EXPECT_NEAR (at (makeBand (FilterBand::peak, 1000.0f, q, 0.4f), 1000.0), 0.4, 1.0e-3) << q;
        EXPECT_NEAR (at (makeBand (FilterBand::peak, 1000.0f, q, 0.4f), edges[0]), std::sqrt (0.4), 1.0e-3) << q;
        EXPECT_NEAR (at (makeBand (FilterBand::peak, 1000.0f, q, 0.4f), edges[1]), std::sqrt (0.4), 1.0e-3) << q;
    }
}

TEST (FilterBand, aSettingChangeKeepsTheSharedCoefficientsAndTheFilterState)
{
    auto steady = makeBand (FilterBand::peak, 800.0f, 1.5f, 1.8f);
    auto refreshed = makeBand (FilterBand::peak, 800.0f, 1.5f, 1.8f);
    const auto* shared = refreshed.coefficients.get();
    // The address of the stored values themselves. If an update made the array allocate again,
    // this would change even though the object around it stayed the same.
    const auto* values = refreshed.coefficients->coefficients.getRawDataPointer();

    std::mt19937 random (7);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    juce::AudioBuffer<double> a (2, 64), b (2, 64);

    for (int blockIndex = 0; blockIndex < 50; ++blockIndex)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                a.setSample (channel, i, noise (random));

        // process() overwrites its buffer, so the second band needs its copy before the first one
        // runs.
        b.makeCopyOf (a);
        steady.process (a);

        // The drift re-sets every band this way while audio runs
        refreshed.updateCoefficients (rate);
        refreshed.process (b);

        // Both bands start from silence, so a redesign that cleared the state would first show in
        // the second block, where steady still carries the memory of the first.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < 64; ++i)
                ASSERT_EQ (a.getSample (channel, i), b.getSample (channel, i)) << blockIndex;
    }

    // The updates so far wrote the same values again. A new frequency needs new values, and these
    // too must land in the same object and the same storage, since a filter holding the pointer
    // reads them from there.
    refreshed.frequency = 3000.0f;
    refreshed.updateCoefficients (rate);
    EXPECT_EQ (refreshed.coefficients.get(), shared);
    EXPECT_EQ (refreshed.coefficients->coefficients.getRawDataPointer(), values);

}

TEST (FilterBand, blocksOfAnyLengthGiveTheSameOutput)
{
    juce::AudioBuffer<double> input (2, 1200);
    std::mt19937 random (3);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (int channel = 0; channel < 2; ++channel)
        for (int i = 0; i < input.getNumSamples(); ++i)
            input.setSample (channel, i, noise (random));

    // Filters a copy of the whole input in steps of blockSize with a new band, so the runs differ
    // in nothing but where the blocks end.
    const auto run = [&] (int blockSize)
    {
        auto band = makeBand (FilterBand::lowShelf, 120.0f, 0.907f, 1.7f);
        juce::AudioBuffer<double> output;
        output.makeCopyOf (input);

        for (int start = 0; start < output.getNumSamples(); start += blockSize)
        {
            // The view refers to output's own memory, so filtering it fills output piece by piece.
            // The last piece is shorter: 1200 samples in steps of 512 end with 176, in steps of 37
            // with 16.
            juce::AudioBuffer<double> view (output.getArrayOfWritePointers(), 2, start,
                                            juce::jmin (blockSize, output.getNumSamples() - start));
            band.process (view);
        }

        return output;
    };

    const auto whole = run (512);

    // 1 puts a block end after every sample, and 37 is odd and does not divide 1200, which leaves
    // a remainder for code that works in groups of samples.
    for (const auto blockSize : { 1, 37 })
    {
        const auto pieces = run (blockSize);

        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < input.getNumSamples(); ++i)
                ASSERT_EQ (pieces.getSample (channel, i), whole.getSample (channel, i)) << blockSize;
    }
}

TEST (FilterBand, channelsBeyondThosePreparedPassUnchanged)
{
    auto band = makeBand (FilterBand::highPass, 1000.0f, 0.5f, 1.0f, 1);
    ASSERT_EQ (band.getNumPreparedChannels(), 1);

    juce::AudioBuffer<double> buffer (2, 256);

    // A constant input makes the difference plain: a high pass takes it to zero, while a channel
    // left alone keeps exactly 1.
    for (int i = 0; i < 256; ++i)
    {
        buffer.setSample (0, i, 1.0);
        buffer.setSample (1, i, 1.0);
    }

    band.process (buffer);

    EXPECT_LT (std::abs (buffer.getSample (0, 255)), 1.0e-3);
    EXPECT_EQ (buffer.getSample (1, 255), 1.0);

    // Preparing again for more channels filters them with the same coefficients
    band.prepare ({ rate, 512, 3 });
    ASSERT_EQ (band.getNumPreparedChannels(), 3);
    // Channel 1 still holds its ones from before, so it shows whether it is filtered now. The
    // buffer has two channels and the band is prepared for three: fewer channels than prepared
    // must work as well.
    band.process (buffer);
    EXPECT_LT (std::abs (buffer.getSample (1, 255)), 1.0e-3);
}

TEST (FilterBand, anUnknownTypeIsSilentAndUnusableSettingsChangeNothing)
{
    // The band must answer an unknown type with exact silence, not by passing its input through.
    auto unknown = makeBand (9, 1000.0f, 1.0f, 1.0f);
    const auto silent = measureSineGain ([&] (auto& b) { unknown.process (b); }, rate, 1000.0);
    EXPECT_EQ (silent[0], 0.0);

    auto band = makeBand (FilterBand::peak, 1000.0f, 1.0f, 2.0f);
    // A copy of the values, not a pointer to them: updates write in place, so a pointer would
    // compare the coefficients with themselves.
    const auto before = band.coefficients->coefficients;

    // Zero, negative and non-finite frequencies have no usable design. The field keeps the bad
    // value, but the band must go on with its last good coefficients.
    for (const auto frequency : { 0.0f, -10.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        band.frequency = frequency;
        band.updateCoefficients (rate);
        EXPECT_EQ (band.coefficients->coefficients, before) << frequency;
    }

    // The frequency has to be usable again first, or it would be the reason for refusing the
    // update and the NaN gain would go untested.
    band.frequency = 1000.0f;
    band.gainFactor = std::numeric_limits<float>::quiet_NaN();
    band.updateCoefficients (rate);
    EXPECT_EQ (band.coefficients->coefficients, before);
}

TEST (FilterBand, staysStableAtEveryFrequencyAndGain)
{
    // Corners above half the sample rate (a 20 kHz band at 32 kHz), a gain factor of zero
    struct Case { int type; float frequency, gainFactor; };
    const Case cases[] {
        { FilterBand::bandPass, 20000.0f, 1.0f }, { FilterBand::lowPass, 20000.0f, 1.0f },
        { FilterBand::highPass, 20000.0f, 1.0f }, { FilterBand::peak, 20000.0f, 2.0f },
        { FilterBand::lowShelf, 20000.0f, 2.0f }, { FilterBand::highShelf, 20000.0f, 0.5f },
        { FilterBand::firstOrderHighPass, 20000.0f, 1.0f }, { FilterBand::peak, 1000.0f, 0.0f },
        { FilterBand::lowShelf, 1000.0f, 0.0f },
    };

    for (const auto& c : cases)
    {
        // At 32000 Hz half the rate is 16000, so the 20000 Hz corners lie above what the transform
        // can place.
        auto band = makeBand (c.type, c.frequency, 0.707f, c.gainFactor, 2, 32000.0);
        std::mt19937 random (11);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        juce::AudioBuffer<double> buffer (2, 512);
        double largest = 0.0;

        // 200 blocks are 102,400 samples, 3.2 seconds at this rate, so that even a slowly growing
        // output has time to pass the limit.
        for (int blockIndex = 0; blockIndex < 200; ++blockIndex)
        {
            for (int channel = 0; channel < 2; ++channel)
                for (int i = 0; i < 512; ++i)
                    buffer.setSample (channel, i, noise (random));

            band.process (buffer);
            largest = juce::jmax (largest, buffer.getMagnitude (0, 512));
        }

        EXPECT_TRUE (std::isfinite (largest)) << c.type;
        // The noise stays within 1 and the largest gain factor is 2, so 100 leaves ample room for
        // resonance while a runaway filter goes far beyond it.
        EXPECT_LT (largest, 100.0) << c.type << " at " << c.frequency;
    }

    // A peak with no gain left cuts its centre deeply
    auto cut = makeBand (FilterBand::peak, 1000.0f, 1.0f, 0.0f);
    // A peak's gain at its centre is the gain factor itself, here zero. The limit asks for at
    // least 60 dB of cut.
    EXPECT_LT (measureSineGain ([&] (auto& b) { cut.process (b); }, rate, 1000.0)[0], 1.0e-3);
}

// The band runs two channels at once; each must come out exactly as the framework's filter gives it
TEST (FilterBand, matchesTheFrameworkFilterToTheBit)
{
    std::mt19937 random (5);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    // One second-order and one first-order type, with channel counts that give a lone channel, a
    // pair, and a pair followed by a lone channel.
    for (const auto type : { (int) FilterBand::peak, (int) FilterBand::firstOrderHighPass })
        for (const auto numChannels : { 1, 2, 3 })
        {
            auto band = makeBand (type, 700.0f, 2.0f, 0.4f, numChannels);
            juce::AudioBuffer<double> buffer (numChannels, 3000);

            for (int channel = 0; channel < numChannels; ++channel)
                for (int i = 0; i < buffer.getNumSamples(); ++i)
                    buffer.setSample (channel, i, noise (random));

            juce::AudioBuffer<double> expected;
            // Taken before the band runs, because process() replaces the input that the reference
            // needs too.
            expected.makeCopyOf (buffer);

            for (int start = 0; start < 3000; start += 512)
            {
                const auto length = juce::jmin (512, 3000 - start);
                juce::AudioBuffer<double> view (buffer.getArrayOfWritePointers(), numChannels, start, length);
                band.process (view);
            }

            for (int channel = 0; channel < numChannels; ++channel)
            {
                // The reference uses the band's own coefficient object, so both filters work from
                // identical numbers and a difference can come from nothing but the arithmetic or
                // the state.
                juce::dsp::IIR::Filter<double> reference (band.coefficients);
                reference.reset();

                for (int start = 0; start < 3000; start += 512)
                {
                    double* samples[] { expected.getWritePointer (channel) + start };
                    // The framework's filter handles one channel at a time, so each channel gets
                    // its own filter and a one-channel block. The steps match the band's, five of
                    // 512 and one of 440, so whatever happens at a block's end falls on the same
                    // sample.
                    juce::dsp::AudioBlock<double> block (samples, 1, (size_t) juce::jmin (512, 3000 - start));
                    reference.process (juce::dsp::ProcessContextReplacing<double> (block));
                }

                for (int i = 0; i < 3000; ++i)
                    ASSERT_EQ (buffer.getSample (channel, i), expected.getSample (channel, i)) << type << " " << numChannels;
            }
        }
}

// Four bands run together from two sources against each band's own process, to the bit and with
// the states they carry on, in blocks of 1, 37 and 512
TEST (FilterBand, fourStereoBandsTogetherMatchTheirOwnProcess)
{
    std::mt19937 random (12);
    std::uniform_real_distribution<double> noise (-1.0, 1.0);

    for (const auto blockSize : { 1, 37, 512 })
    {
        // Four different corners, out of order, so that two bands swapped on the way in or out
        // give a visibly different result.
        const float frequencies[] { 45.0f, 9000.0f, 300.0f, 2500.0f };
        std::vector<FilterBand> together, alone;

        for (auto frequency : frequencies)
        {
            together.push_back (makeBand (FilterBand::bandPass, frequency, 0.4f, 1.0f));
            alone.push_back (makeBand (FilterBand::bandPass, frequency, 0.4f, 1.0f));
        }

        FilterBand* const bands[4] { &together[0], &together[1], &together[2], &together[3] };

        // Whole blocks only: 3000 of one sample, 81 of 37 or 5 of 512. The bands live outside this
        // loop, so their states run through all of them.
        for (int block = 0; block < 3000 / blockSize; ++block)
        {
            juce::AudioBuffer<double> sources[2] { { 2, blockSize }, { 2, blockSize } };
            juce::AudioBuffer<double> outputs[4] { { 2, blockSize }, { 2, blockSize }, { 2, blockSize }, { 2, blockSize } };

            for (auto& source : sources)
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        source.setSample (ch, i, noise (random));

            // Indexed by source, then channel; the outputs below are indexed by band, then
            // channel.
            const double* const sourcePointers[2][2] { { sources[0].getReadPointer (0), sources[0].getReadPointer (1) },
                                                       { sources[1].getReadPointer (0), sources[1].getReadPointer (1) } };
            double* const outputPointers[4][2] { { outputs[0].getWritePointer (0), outputs[0].getWritePointer (1) },
                                                 { outputs[1].getWritePointer (0), outputs[1].getWritePointer (1) },
                                                 { outputs[2].getWritePointer (0), outputs[2].getWritePointer (1) },
                                                 { outputs[3].getWritePointer (0), outputs[3].getWritePointer (1) } };
            FilterBand::processFourStereo (bands, sourcePointers, outputPointers, blockSize);

            for (int band = 0; band < 4; ++band)
            {
                juce::AudioBuffer<double> expected;
                // Integer division pairs the bands with their sources: 0 and 1 read the first, 2
                // and 3 the second. The sources are still intact here because the joint call
                // writes to separate outputs.
                expected.makeCopyOf (sources[band / 2]);
                alone[(size_t) band].process (expected);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_EQ (outputs[band].getSample (ch, i), expected.getSample (ch, i)) << "band " << band << ", blocks of " << blockSize;
            }
        }
    }
}

namespace
{
    // The ways the chain runs a band: process() on one, two or three channels (a pair, then one
    // alone), and four second-order stereo bands side by side
    struct BandPath
    {
        const char* name;
        int type;
        int numChannels;
        bool fourStereo = false;
    };

    // Runs the bands of one path behind a single process() call, whichever way they are run. Two
    // rigs built from the same path are identical, so one can be disturbed and the other serve as
    // its reference.
    struct BandRig
    {
        explicit BandRig (const BandPath& p) : path (p)
        {
            // A single band sits at 300 Hz; four sit at 300, 1200, 2100 and 3000 Hz, so mixed-up
            // bands would not go unnoticed.
            for (int b = 0; b < (path.fourStereo ? 4 : 1); ++b)
                bands.push_back (makeBand (path.type, 300.0f + 900.0f * (float) b, 2.0f, 1.8f, path.numChannels));
        }

        // The input holds the band's channels, or the two stereo sources of the four bands; the
        // output every channel each band gives
        juce::AudioBuffer<double> process (const juce::AudioBuffer<double>& input)
        {
            if (! path.fourStereo)
            {
                juce::AudioBuffer<double> output;
                output.makeCopyOf (input);
                bands[0].process (output);
                return output;
            }

            const auto n = input.getNumSamples();
            // Two channels for each of four bands: band b writes channels 2 * b and 2 * b + 1.
            juce::AudioBuffer<double> output (8, n);
            // These pointers stay good because the vector does not grow after the constructor has
            // filled it.
            FilterBand* const four[4] { &bands[0], &bands[1], &bands[2], &bands[3] };
            const double* const sources[2][2] { { input.getReadPointer (0), input.getReadPointer (1) },
                                                { input.getReadPointer (2), input.getReadPointer (3) } };
            double* const destinations[4][2] { { output.getWritePointer (0), output.getWritePointer (1) },
                                               { output.getWritePointer (2), output.getWritePointer (3) },
                                               { output.getWritePointer (4), output.getWritePointer (5) },
                                               { output.getWritePointer (6), output.getWritePointer (7) } };
            FilterBand::processFourStereo (four, sources, destinations, n);
            return output;
        }

        BandPath path;
        std::vector<FilterBand> bands;
    };

    // The generator comes in by reference, so successive calls carry on its sequence and give
    // different noise.
    juce::AudioBuffer<double> noiseBlock (int channels, int length, std::mt19937& random)
    {
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        juce::AudioBuffer<double> buffer (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, noise (random));

        return buffer;
    }
}

// A sample too large for the arithmetic leaves a state infinite. From the block after, the band
// runs exactly as one that starts from silence. A block of one sample ends with both values of a
// state infinite, where longer blocks often turn them into NaN first.
TEST (FilterBand, aStatePushedToInfinityStartsAgainFromSilenceAfterItsBlock)
{
    const BandPath paths[] {
        { "second order, one channel", FilterBand::peak, 1 },
        { "second order, two channels", FilterBand::lowShelf, 2 },
        { "second order, three channels", FilterBand::highShelf, 3 },
        { "first order, one channel", FilterBand::firstOrderHighPass, 1 },
        { "first order, three channels", FilterBand::firstOrderHighPass, 3 },
        { "four stereo bands together", FilterBand::bandPass, 2, true },
    };
    const auto infinity = std::numeric_limits<double>::infinity();
    std::mt19937 random (17);

    for (const auto& path : paths)
        for (const auto pushed : { infinity, -infinity })
            for (const auto inSecond : { false, true })
                for (const auto badBlockLength : { 1, 100 })
                {
                    const auto firstOrder = path.type == FilterBand::firstOrderHighPass;

                    // A first-order recursion remembers one value per channel, so pushing a second
                    // one would test nothing.
                    if (inSecond && firstOrder)
                        continue;

                    SCOPED_TRACE (testing::Message() << path.name << ", " << pushed << (inSecond ? " in the second value" : " in the first value")
                                                     << ", a block of " << badBlockLength);
                    BandRig rig (path), fresh (path);
                    // Four bands side by side read two stereo sources, four channels in all,
                    // although each band has two.
                    const auto inputChannels = path.fourStereo ? 4 : path.numChannels;

                    // Writes the infinity straight into the state of every channel and band, so
                    // finite noise is enough to set off the fault and no channel can hide behind a
                    // healthy one.
                    for (auto& band : rig.bands)
                        for (auto& state : band.channelStates)
                            (inSecond ? state.second : state.first) = pushed;

                    const auto during = rig.process (noiseBlock (inputChannels, badBlockLength, random));

                    // A second value reaches the output one sample late
                    if (! inSecond || badBlockLength > 1)
                    {
                        // Looks at the block's last sample: the state stays bad to the end of its
                        // block, and the restart comes after that.
                        ASSERT_FALSE (std::isfinite (during.getSample (0, badBlockLength - 1))) << "the state was pushed";
                    }

                    const auto next = noiseBlock (inputChannels, 300, random);
                    const auto recovered = rig.process (next);
                    // fresh has not run until now, so its states are those of silence. Exact
                    // equality means that nothing of the bad block is left in rig.
                    const auto expected = fresh.process (next);

                    for (int ch = 0; ch < expected.getNumChannels(); ++ch)
                        for (int i = 0; i < expected.getNumSamples(); ++i)
                            ASSERT_EQ (recovered.getSample (ch, i), expected.getSample (ch, i)) << ch << ":" << i;
                }
}
