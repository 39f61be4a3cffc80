/*
 * Checks a K_614 unit and the stk::DSPContext that supplies its sample rate. An amount set on the
 * unit glides in over 50 ms per channel once the unit has been prepared, and mixes the input with
 * a cubic or a sine shaper; the sine shaper also has a low-cut with a memory of its own. A unit
 * can be run by the sample hook, by a block for one channel, or by a block for both, and these
 * must agree to the bit. After a sample that cannot be shaped, the low-cut has to start again from
 * silence.
 */
#include "engine/dsp/K_614.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace
{
    constexpr int cubic = 0;
    constexpr int sine = 1;
    // Stands in for a sample rate in the table below and means that prepare() is not called.
    constexpr double notPrepared = 0.0;

    // A unit with its own context, as the processor builds one
    struct Transformer
    {
        explicit Transformer (int shaper, double rate = 44100.0) : context (rate)
        {
            unit.setShaper (shaper);
        }

        // The hook rewrites the sample through a pointer; x is a copy, so the caller's value stays
        // as it was.
        double process (double x, int channel = 0)
        {
            unit.callProcessHook (&x, channel);
            return x;
        }

        stk::DSPContext context;
        // The unit is given the context's address, so the context has to be declared first: it is
        // then built before the unit and destroyed after it.
        K_614 unit { &context };
    };

    juce::dsp::ProcessSpec specAt (double rate)
    {
        return { rate, 512, 2 };
    }

    // Marks a row that sets no amount. NaN could not do this, as it is an input under test and
    // does not compare equal to itself.
    constexpr float neverSet = std::numeric_limits<float>::infinity();
}

// Each row: a unit of one shaper, optionally prepared and given an amount, then fed `count`
// samples of one input on one channel; from sample `checkFrom` on the output must be `expected`.
TEST (K614, processesSamplesAsConfigured)
{
    struct Case
    {
        const char* name;
        int shaper;
        double prepareRate;
        float amount;
        // What getAmount() returns, which is not the input clamped in every row: a unit without a
        // set amount reports 0.5 and still passes its samples unchanged.
        float expectedAmount;
        int channel;
        double input;
        int count;
        int checkFrom;
        double expected;
        double tolerance;
    };

    // Three passes of 1.5 x - 0.5 x^3 take 0.5 to 0.6875, 0.8688 and 0.9753; times 0.63096 that is
    // 0.61537.
    const float fullCubicOfHalf = 0.61537248f;   // triple cubic of 0.5, times 10^-0.2

    // 2205 and 2400 are 50 ms at 44100 and 48000 Hz, the first samples after the ramp. Unprepared
    // units take their amount at once and are checked from sample 0. An input of 2 or -2 reaches
    // the shaper's limit, which leaves 10^-0.2, about 0.63096. A tolerance of 0 asks for the exact
    // value.
    const Case cases[] {
        { "never set, cubic, passes", cubic, 44100.0, neverSet, 0.5f, 0, 0.7, 100, 0, 0.7, 0.0 },
        { "never set, sine, passes", sine, notPrepared, neverSet, 0.5f, 1, -3.0, 100, 0, -3.0, 0.0 },
        { "0.0001 is off, cubic", cubic, 44100.0, 0.0001f, 0.0f, 0, 0.7, 3000, 2205, 0.7, 0.0 },
        { "0.0001 is off, sine", sine, 44100.0, 0.0001f, 0.0f, 1, 0.7, 3000, 2205, 0.7, 0.0 },
        { "negative is off", cubic, notPrepared, -0.5f, 0.0f, 0, 0.7, 10, 0, 0.7, 0.0 },
        { "NaN is off", sine, notPrepared, std::numeric_limits<float>::quiet_NaN(), 0.0f, 0, 0.7, 10, 0, 0.7, 0.0 },
        { "full cubic, 2.0, after the ramp", cubic, 44100.0, 1.0f, 1.0f, 0, 2.0, 2300, 2205, (double) 0.63095737f, 0.0 },
        { "full cubic, -2.0, after the ramp", cubic, 48000.0, 1.0f, 1.0f, 1, -2.0, 2500, 2400, (double) -0.63095737f, 0.0 },
        { "above 1 is 1, taken at once before prepare", cubic, notPrepared, 3.0f, 1.0f, 0, 2.0, 5, 0, (double) 0.63095737f, 0.0 },
        { "full cubic, 0.5, triple cubic", cubic, 44100.0, 1.0f, 1.0f, 0, 0.5, 2300, 2205, (double) fullCubicOfHalf, 1.0e-7 },
        { "sine fed silence, full amount", sine, 44100.0, 1.0f, 1.0f, 0, 0.0, 8820, 0, 0.0, 0.0 },
        { "sine fed silence, right channel, before prepare", sine, notPrepared, 0.1f, 0.1f, 1, 0.0, 8820, 0, 0.0, 0.0 },
        { "a third channel passes", cubic, 44100.0, 1.0f, 1.0f, 2, 0.9, 3000, 0, 0.9, 0.0 },
        { "a third channel passes, sine", sine, notPrepared, 1.0f, 1.0f, 5, -0.9, 100, 0, -0.9, 0.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        Transformer t (c.shaper);

        // The context learns the rate before the unit is prepared with the same one.
        if (c.prepareRate != notPrepared)
        {
            t.context.setSampleRate (c.prepareRate);
            t.unit.prepare (specAt (c.prepareRate));
        }

        if (c.amount != neverSet)
            t.unit.setAmount (c.amount);

        EXPECT_EQ (t.unit.getAmount(), c.expectedAmount);

        for (int i = 0; i < c.count; ++i)
        {
            const auto y = t.process (c.input, c.channel);

            if (i >= c.checkFrom)
            {
                ASSERT_NEAR (y, c.expected, c.tolerance) << "sample " << i;
            }
        }
    }
}

// A cubic unit with a large input clamps its shaper to 1, so the output reveals the ramped
// amount r exactly: y = (1 - r) x + 10^-0.2.
TEST (K614, amountRampsFromZeroOver50msAfterEveryPrepare)
{
    const double rates[] { 44100.0, 48000.0, 96000.0 };
    // Large enough that the shaper's 0.63 hardly counts beside it: an amount of 0.5 gives
    // 500000.63, from which the amount can be solved.
    constexpr double x = 1.0e6;
    constexpr float target = 0.5f;

    for (auto rate : rates)
    {
        SCOPED_TRACE (rate);
        Transformer t (cubic, rate);
        const auto steps = (int) std::floor (0.05 * rate);

        // Each call runs one sample, so reading the amount also moves that channel's ramp on by
        // one step.
        const auto amountSeen = [&t] (int channel)
        {
            return 1.0 - (t.process (x, channel) - (double) 0.63095737f) / x;
        };

        t.unit.prepare (specAt (rate));
        t.unit.setAmount (target);

        // Brings the ramp to its target first, so that the second prepare() below has something to
        // undo. A ramp that went on from there would fail at step 1.
        for (int i = 0; i < 3 * steps; ++i)
            t.process (x, 0);

        ASSERT_NEAR (amountSeen (0), target, 1.0e-6);

        t.unit.prepare (specAt (rate));
        t.unit.setAmount (target);

        // Samples on a third channel move no ramp
        for (int i = 0; i < 2 * steps; ++i)
            t.process (x, 2);

        // The first sample is already one step up, 0.5 / 2205 at 44100 Hz. That step is over 200
        // times the tolerance, so being one sample early or late fails. The ten extra samples
        // check that the ramp stops at its target.
        for (int i = 1; i <= steps + 10; ++i)
        {
            const auto expected = target * juce::jmin (1.0, (double) i / steps);
            ASSERT_NEAR (amountSeen (0), expected, 1.0e-6) << "step " << i;
        }

        // The right channel ramps on its own
        EXPECT_NEAR (amountSeen (1), target / steps, 1.0e-6);

        // Drops the amount to zero on both channels at once, without a glide. The next setAmount()
        // then has to ramp from zero again.
        t.unit.clearOutputFollowers();
        // At zero the formula above no longer applies: the input comes back exactly, without the
        // 0.63 added.
        EXPECT_EQ (t.process (x, 0), x);
        EXPECT_EQ (t.process (x, 1), x);

        t.unit.setAmount (target);
        EXPECT_NEAR (amountSeen (0), target / steps, 1.0e-6);
    }
}

TEST (K614, anUnknownShaperTypeIsStoredButKeepsTheShaper)
{
    Transformer reference (sine);
    Transformer t (sine);
    t.unit.setShaper (7);
    EXPECT_EQ (t.unit.shaperType, 7);

    // Neither unit is prepared, so the amount applies from the first sample.
    for (auto* unit : { &reference.unit, &t.unit })
        unit->setAmount (0.4f);

    for (int i = 0; i < 64; ++i)
    {
        const auto x = std::sin (0.1 * i);
        ASSERT_EQ (t.process (x), reference.process (x));
    }

    t.unit.setShaper (0);
    // The subtraction has to be done in single precision for an exact match: 1.0f - 0.4f is about
    // 0.60000002, which at this input is 0.05 more than 0.6 would give.
    EXPECT_EQ (t.process (2.0e6), (double) (1.0f - 0.4f) * 2.0e6 + (double) 0.63095737f);
}

namespace
{
    // Magnitude of the f component of a full-amount sine unit's output for a small sine input,
    // measured over whole cycles after the low-cut has settled
    double measuredMagnitude (double rate, float corner, double frequency)
    {
        Transformer t (sine, rate);
        t.unit.prepare (specAt (rate));
        t.unit.setAmount (1.0f);
        t.unit.setLowCutFrequency (corner);

        const auto settle = (int) rate;
        // Four seconds hold whole cycles of any multiple of 0.25 Hz. The lowest frequency asked
        // for, a quarter of 3 Hz, makes exactly 3 cycles; a broken cycle would spoil the sum.
        const auto window = 4 * (int) rate;
        const auto w = juce::MathConstants<double>::twoPi * frequency / rate;
        std::complex<double> sum;

        for (int i = 0; i < settle + window; ++i)
        {
            // An amplitude of 0.01 keeps the sine shaper almost straight, so the low-cut's
            // response is what gets measured.
            const auto y = t.process (0.01 * std::sin (w * i));

            // Multiplying by the opposite rotation and summing leaves the part at this frequency.
            // A sine of amplitude A adds up to A * window / 2, hence the factor of 2 in the
            // result.
            if (i >= settle)
                sum += y * std::polar (1.0, -w * i);
        }

        return 2.0 * std::abs (sum) / window;
    }

    double settledDcOutput (double rate, float corner)
    {
        Transformer t (sine, rate);
        t.unit.prepare (specAt (rate));
        t.unit.setAmount (1.0f);
        t.unit.setLowCutFrequency (corner);

        double y = 0.0;

        // Two seconds are over 37 time constants of the slowest corner, 3 Hz at about 53 ms, so
        // what is left at the end is not the decay.
        for (int i = 0; i < 2 * (int) rate; ++i)
            y = t.process (0.3);

        return y;
    }
}

TEST (K614, theSineShapersLowCutHasItsCornerAtTheChosenFrequency)
{
    struct Case { double rate; float corner; };
    const Case cases[] { { 44100.0, 3.0f }, { 44100.0, 5.0f }, { 44100.0, 10.0f }, { 44100.0, 15.0f },
                         { 44100.0, 20.0f }, { 96000.0, 3.0f }, { 96000.0, 20.0f } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.corner) + " Hz at " + juce::String (c.rate));
        // Dividing by the level at 1000 Hz, far above every corner here, takes out the gain of the
        // shaper and leaves the low-cut alone.
        const auto passband = measuredMagnitude (c.rate, c.corner, 1000.0);
        const auto decibelsAt = [&] (double f)
        {
            return juce::Decibels::gainToDecibels (measuredMagnitude (c.rate, c.corner, f) / passband, -300.0);
        };

        EXPECT_NEAR (decibelsAt (c.corner), -3.01, 0.05);
        // A first-order low-cut at a quarter of its corner passes 1 / sqrt (17), about 0.243 or
        // -12.30 dB. A steeper filter could match the corner but not this.
        EXPECT_NEAR (decibelsAt (c.corner / 4.0), -12.30, 0.1);
        // What stays is the single-precision tracker's resolution, over 100 dB below the input
        EXPECT_NEAR (settledDcOutput (c.rate, c.corner), 0.0, 1.0e-5);
    }
}

TEST (K614, theLowCutFollowsTheContextRateDividedByItsDivisor)
{
    // 96000 divided by 2 must act as 48000. A low-cut designed for the undivided rate would put
    // its corner near 5 Hz instead of 10 and the samples would part.
    Transformer atHalfRate (sine, 96000.0);
    atHalfRate.context.setRateDivisor (2);
    Transformer atRate (sine, 48000.0);

    for (auto* t : { &atHalfRate, &atRate })
    {
        t->unit.setAmount (1.0f);
        t->unit.setLowCutFrequency (10.0f);
    }

    for (int i = 0; i < 4800; ++i)
    {
        const auto x = 0.2 * std::sin (0.01 * i);
        ASSERT_EQ (atHalfRate.process (x), atRate.process (x));
    }
}

TEST (DSPContext, takesOnlyNewPositiveRatesAndTellsItsClients)
{
    struct Listener : public stk::DSPClient
    {
        void sampleRateChanged (double newRate, double oldRate) override { changes.push_back ({ newRate, oldRate }); }
        std::vector<std::pair<double, double>> changes;
    };

    stk::DSPContext context;
    Listener listener;
    context.addClient (&listener);

    // The last value is the rate the context already has, so it must not count as a change either.
    for (auto ignored : { 0.0, -48000.0, std::numeric_limits<double>::quiet_NaN(), 44100.0 })
        context.setSampleRate (ignored);

    EXPECT_EQ (context.getSampleRate(), 44100.0);
    EXPECT_TRUE (listener.changes.empty());

    context.setSampleRate (96000.0);
    EXPECT_EQ (context.getSampleRate(), 96000.0);
    ASSERT_EQ (listener.changes.size(), 1u);
    EXPECT_EQ (listener.changes[0], std::make_pair (96000.0, 44100.0));

    context.setRateDivisor (2);
    EXPECT_EQ (context.getEffectiveRate(), 48000.0);
    // The listener is declared after the context and is destroyed first, so it has to leave before
    // the context is left with a pointer to it.
    context.removeClient (&listener);
}

// The block process, with its shortcuts for a unit at rest, and the stereo block process against
// the sample process, to the bit: gliding up, at an amount, gliding back to 0 and resting there
// while the sine shaper's low-cut settles, in blocks of 1, 37 and 512
TEST (K614, blocksGiveWhatSampleBySampleGives)
{
    for (const auto shaper : { cubic, sine })
        for (const auto blockSize : { 1, 37, 512 })
        {
            // Three equal units get the same input: one by single-channel blocks, one sample by
            // sample, one by stereo blocks.
            Transformer block (shaper, 48000.0), single (shaper, 48000.0), stereo (shaper, 48000.0);
            juce::Random random (4);

            for (auto* t : { &block, &single, &stereo })
                t->unit.prepare (specAt (48000.0));

            for (int stage = 0; stage < 4; ++stage)
            {
                // The stages run 0, 0.6, 0.2 and 0. Each lasts 60000 samples, 1.25 seconds,
                // against a glide of 2400, so most of a stage runs at a settled amount.
                const auto amount = stage == 1 ? 0.6f : stage == 2 ? 0.2f : 0.0f;

                for (auto* t : { &block, &single, &stereo })
                    t->unit.setAmount (amount);

                for (int start = 0; start < 60000; start += blockSize)
                {
                    double samples[512];

                    for (int i = 0; i < blockSize; ++i)
                        samples[i] = random.nextDouble() * 2.0 - 1.0;

                    double both[2][512];

                    for (auto& channel : both)
                        std::copy (samples, samples + blockSize, channel);

                    stereo.unit.processStereoBlock (both[0], both[1], blockSize);

                    // single gets the whole of channel 0 before channel 1, while the stereo call
                    // has both at once. They can agree only if the channels share no state.
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        double processed[512];
                        std::copy (samples, samples + blockSize, processed);
                        block.unit.processBlock (processed, blockSize, channel);

                        for (int i = 0; i < blockSize; ++i)
                        {
                            ASSERT_EQ (processed[i], single.process (samples[i], channel))
                                << "shaper " << shaper << ", blocks of " << blockSize << ", stage " << stage << " at " << start + i;
                            ASSERT_EQ (both[channel][i], processed[i]) << "both channels together, stage " << stage;
                        }
                    }
                }
            }
        }
}

// A sample the sine shaper cannot shape (NaN, infinite, or beyond single precision) through
// each way a stage runs the unit: from the next block on, the unit gives exactly what a unit
// whose low-cut was cleared at that point gives, so silence right after it comes out as silence.
TEST (K614, theLowCutStartsAgainFromSilenceAfterABlockWithAnUnshapeableSample)
{
    enum class Path { block, stereoBlock, hookThenRecover };
    // 1.0e39 is an ordinary double, but single precision ends at about 3.4e38, so it turns
    // infinite once narrowed.
    const double bad[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                         -std::numeric_limits<double>::infinity(), 1.0e39 };
    constexpr int length = 256;

    for (const auto path : { Path::block, Path::stereoBlock, Path::hookThenRecover })
        for (const auto value : bad)
        {
            SCOPED_TRACE (testing::Message() << "path " << (int) path << ", " << value);
            Transformer glitched (sine, 48000.0), cleared (sine, 48000.0);

            const auto run = [path] (K_614& unit, double (&block)[2][length])
            {
                if (path == Path::stereoBlock)
                {
                    unit.processStereoBlock (block[0], block[1], length);
                    return;
                }

                for (int ch = 0; ch < 2; ++ch)
                {
                    if (path == Path::block)
                    {
                        unit.processBlock (block[ch], length, ch);
                        continue;
                    }

                    for (auto& sample : block[ch])
                        unit.callProcessHook (&sample, ch);
                }

                // The sample path has no end of block of its own, so its caller asks for the
                // recovery after both channels; the block calls need no such step.
                if (path == Path::hookThenRecover)
                    unit.recoverLowCut();
            };

            for (auto* t : { &glitched, &cleared })
            {
                t->unit.prepare (specAt (48000.0));
                t->unit.setAmount (0.7f);
            }

            for (int b = 0; b < 12; ++b)
            {
                double first[2][length], second[2][length];

                // Signal, then silence for the two blocks after the glitch, then signal again. The
                // channels are one radian apart, so a mix-up between them shows.
                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < length; ++i)
                        first[ch][i] = second[ch][i] = b == 6 || b == 7 ? 0.0 : 0.8 * std::sin (0.05 * (b * length + i) + ch);

                // Both channels are hit at different places, and only in the glitched unit's
                // input. Samples 1280 to 1535 still lie within the 2400-step glide, so the later
                // blocks also show that the glide went on undisturbed.
                if (b == 5)
                    first[0][100] = first[1][200] = value;

                run (glitched.unit, first);
                run (cleared.unit, second);

                if (b == 5)
                {
                    // The glitched block itself is not compared. Clearing the other unit by hand
                    // here gives the state that the recovery has to reach on its own.
                    cleared.unit.resetLowCut();
                    continue;
                }

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < length; ++i)
                    {
                        ASSERT_EQ (first[ch][i], second[ch][i]) << "block " << b << " at " << ch << ":" << i;

                        // A low-cut with something left in its memory would answer silence with a
                        // decaying offset, so exact zeros show that it was emptied.
                        if (b == 6 || b == 7)
                            ASSERT_EQ (first[ch][i], 0.0) << "silence right after the glitch";
                    }
            }
        }
}
