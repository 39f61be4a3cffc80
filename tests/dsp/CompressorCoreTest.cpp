/*
 * Checks the static gain curve, level limit, envelope reset and block processing of CompressorCore
 * against hand-worked decibel values and a second, plainly written formula. Settings travel as a
 * Curve into makeCore, which builds a core with zero attack and release, so a single sample reads
 * one point of the curve. The first tests compare such points with a table and with referenceGain
 * over a grid of curves. The last test runs two cores side by side with the same settings and
 * keys, one channel at a time in one and both channels at once in the other, and compares their
 * results bit by bit.
 */
#include "common/NonFiniteBlock.h"
#include "engine/dsp/CompressorCore.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace
{
    // Minus infinity decibels turns into an envelope of exactly 0 in gainAt, because pow (10,
    // -inf) is 0.
    constexpr double silence = -std::numeric_limits<double>::infinity();
    constexpr int compressor = 0, expander = 1;

    // The tables fill this by position, so the order of the fields must stay: direction, kneeType,
    // threshold, ratio, knee, limit.
    struct Curve
    {
        // A kneeType of 0 is the power-law curve and 1 the quadratic one in dB; 2 is expected to
        // leave the gain at 1 whatever the level.
        int direction, kneeType;
        // Threshold, knee and limit are in dB. The knee is the full width, half on each side of
        // the threshold, and the limit is the largest reduction, written as a positive number.
        double threshold, ratio, knee, limit;
    };

    // A core whose envelope equals the detector magnitude at once, so one sample reads the curve
    CompressorCore makeCore (const Curve& curve)
    {
        CompressorCore core;
        // Two channels, because the tests use channels 0 and 1, and 512 samples, the longest block
        // of the stereo test.
        core.prepare ({ 48000.0, 512, 2 });
        core.direction = curve.direction;
        core.kneeType = curve.kneeType;
        core.threshold = curve.threshold;
        core.ratio = curve.ratio;
        core.knee = curve.knee;
        core.gainReductionLimit = curve.limit;
        core.attack = 0.0;
        core.release = 0.0;
        // Comes after the last setting; the stereo test likewise calls update again whenever it
        // changes the times.
        core.update();
        return core;
    }

    // Sends a signal of 1.0 through the core, so the returned sample is the gain itself. The level
    // is given in dB and converted to a linear key.
    double gainAt (CompressorCore& core, double envelopeDb, int& flag)
    {
        return core.processSample (0, std::pow (10.0, envelopeDb / 20.0), 1.0, flag);
    }

    // The two x values must differ. With a knee of 0 the callers below do pass equal ones and get
    // no usable number, but they read the result only inside a knee wider than 0.
    double lerp (double x0, double y0, double x1, double y1, double x)
    {
        return y0 + (y1 - y0) * (x - x0) / (x1 - x0);
    }

    // The curve written out plainly: powers, base-10 logarithms and the single-precision steps
    std::pair<float, int> referenceGain (const Curve& c, double e)
    {
        const auto T = c.threshold, R = c.ratio, W = c.knee;
        // The level has a floor of -100 dB, which also keeps log10 away from 0.
        const auto L = e <= 0.0 ? -100.0 : std::max (-100.0, 20.0 * std::log10 (e));
        // Change of gain in dB for each dB past the threshold: a ratio of 4 gives -0.75, so 10 dB
        // over means -7.5 dB.
        const auto s = 1.0 / R - 1.0;
        const auto thresholdGain = std::pow (10.0, T / 20.0);
        const auto lo = T - W / 2, hi = T + W / 2;
        // Both edges are excluded, so a level exactly on an edge takes the straight-line branch.
        const auto inKnee = R > 1.0 && W > 0.0 && lo < L && L < hi;
        // Level and threshold are rounded to float before the subtraction, not after it; the order
        // decides the last digits of the result.
        const auto fd = (float) L - (float) T, fh = (float) W / 2.0f, fs = (float) s;
        double gain = 1.0;

        if (c.direction == compressor && c.kneeType == 0)
        {
            // The exponent is read at the threshold on a line from 0 at the knee's lower edge to s
            // at its upper edge, or at 0 dB if that is lower. For T -20, W 10, R 4 it is -0.375,
            // so a level of -17, 8 dB above the lower edge, gives -3 dB.
            const auto x = lerp (lo, 0.0, std::min (0.0, hi), s, T);
            const auto loGain = std::pow (10.0, lo / 20.0);

            if (inKnee)
                gain = loGain > e ? 1.0 : std::pow (e / loGain, x);
            else
                gain = thresholdGain > e ? 1.0 : std::pow (e / thresholdGain, s);
        }
        else if (c.direction == compressor && c.kneeType == 1)
        {
            // At T -20, W 10, R 4 a level on the threshold gives -0.75 * 25 / 20 = -0.9375 dB.
            // With W 0 the first two conditions cover every fd up to 0, so the division by W is
            // not reached.
            const float g = fd <= -fh ? 0.0f : fd <= fh ? fs * (fd + fh) * (fd + fh) / (2.0f * (float) W) : fs * fd;
            gain = g <= -100.0f ? 0.0 : std::pow (10.0f, g / 20.0f);
        }
        else if (c.direction == expander && c.kneeType == 0)
        {
            // Same line as for the compressor with the sign turned, but measured down from the
            // upper edge: T -30, W 10, R 2 gives 0.25, and a level of -30 lies 5 dB below that
            // edge, hence -1.25 dB.
            const auto x = lerp (lo, 0.0, std::min (0.0, hi), -s, T);
            const auto hiGain = std::pow (10.0, hi / 20.0);

            if (inKnee)
                gain = hiGain > e ? std::pow (e / hiGain, x) : 1.0;
            else
                gain = thresholdGain > e ? std::pow (e / thresholdGain, -s) : 1.0;
        }
        else if (c.direction == expander && c.kneeType == 1)
        {
            // Here g is a positive reduction, since fs and fd are both negative below the
            // threshold: -40 dB against T -30 at ratio 2 gives 5. The division further down turns
            // it into a gain.
            float g = fd < fh ? fs * fd : 0.0f;

            // Replaces the straight line inside the knee. With W 0 the range is empty, so nothing
            // is divided by 0.
            if (-fh <= fd && fd < fh)
                g = -fs * (fd - fh) * (fd - fh) / (2.0f * (float) W);

            gain = 1.0 / std::pow (10.0f, g / 20.0f);
        }

        const auto G = gain <= 0.0 ? -100.0f : std::max (-100.0f, 20.0f * std::log10 ((float) gain));

        // The comparison is strict: a reduction that lands exactly on the limit is not flagged.
        // Ratio 2 at 12 dB with a limit of 6 gives G = -6 and flag 0, while 40 dB gives -20 and
        // flag 1.
        if (-c.limit > G)
            return { (float) std::pow (10.0, -c.limit / 20.0), 1 };

        // The gain makes a round trip through float decibels. The exact 0 needs a limit of 100 dB
        // or more, as a smaller one has already returned above.
        return { G <= -100.0f ? 0.0f : std::pow (10.0f, G / 20.0f), 0 };
    }


    // Gives 2 * 3 * 4 * 4 * 3 * 2 = 576 curves. Thresholds of -2 and 0 with a wide knee reach
    // above full scale, and a ratio of 1 must change nothing.
    std::vector<Curve> curveGrid()
    {
        std::vector<Curve> curves;

        for (int direction : { compressor, expander })
            for (int kneeType : { 0, 1, 2 })
                for (double threshold : { -50.0, -20.0, -2.0, 0.0 })
                    for (double ratio : { 1.0, 1.5, 4.0, 50.0 })
                        for (double knee : { 0.0, 7.0, 20.0 })
                            for (double limit : { 50.0, 9.73 })
                                curves.push_back ({ direction, kneeType, threshold, ratio, knee, limit });

        return curves;
    }
}

TEST (CompressorCore, staticCurve)
{
    struct Row { Curve curve; double inputDb, expectedGainDb; int expectedFlag; };

    const Row rows[] {
        // Hard and quadratic knees in dB
        { { compressor, 1, 0, 4, 0, 50 }, -6, 0, 0 },
        { { compressor, 1, 0, 4, 0, 50 }, 6, -4.5, 0 },
        { { compressor, 1, -20, 4, 0, 50 }, -10, -7.5, 0 },
        { { compressor, 1, -20, 4, 10, 50 }, -25, 0, 0 },
        { { compressor, 1, -20, 4, 10, 50 }, -20, -0.9375, 0 },
        { { compressor, 1, -20, 4, 10, 50 }, -15, -3.75, 0 },
        { { compressor, 1, -20, 4, 10, 50 }, -5, -11.25, 0 },
        { { compressor, 1, -20, 4, 0, 50 }, silence, 0, 0 },
        { { compressor, 1, -20, 1, 10, 50 }, 0, 0, 0 },
        { { compressor, 2, -20, 4, 0, 50 }, 0, 0, 0 },

        // Power-law knee: half the slope inside, meeting the ratio line at both ends
        { { compressor, 0, -20, 4, 10, 50 }, -25, 0, 0 },
        { { compressor, 0, -20, 4, 10, 50 }, -20, -1.875, 0 },
        { { compressor, 0, -20, 4, 10, 50 }, -17, -3.0, 0 },
        { { compressor, 0, -20, 4, 10, 50 }, -15, -3.75, 0 },
        { { compressor, 0, -20, 4, 0, 50 }, -10, -7.5, 0 },

        // ... and a steeper one when the knee reaches above full scale: exponent s * 5/7
        { { compressor, 0, -2, 4, 10, 50 }, -4, -0.75 * 15.0 / 7.0, 0 },
        { { compressor, 0, -2, 4, 10, 50 }, 2, -0.75 * 45.0 / 7.0, 0 },

        // Expander; an envelope of 0 counts as -100 dB on the quadratic curve
        { { expander, 1, -30, 2, 0, 50 }, -40, -5, 0 },
        { { expander, 1, -30, 2, 0, 50 }, -20, 0, 0 },
        { { expander, 0, -30, 2, 0, 50 }, -40, -5, 0 },
        { { expander, 0, -30, 2, 0, 50 }, -25, 0, 0 },
        { { expander, 1, -30, 2, 10, 50 }, -30, -0.625, 0 },
        { { expander, 1, -30, 2, 10, 50 }, -35, -2.5, 0 },
        { { expander, 0, -30, 2, 10, 50 }, -30, -1.25, 0 },
        { { expander, 1, -30, 2, 0, 50 }, silence, -35, 0 },
        { { expander, 0, -30, 2, 0, 50 }, silence, -50, 1 },
        { { expander, 0, -30, 1.001, 0, 50 }, -6200, (1.0 - 1.0 / 1.001) * (-6200 + 30), 0 },   // subnormal

        // Gain-reduction limit
        { { compressor, 1, 0, 2, 0, 6 }, 40, -6, 1 },
        { { compressor, 1, 0, 2, 0, 6 }, 12, -6, 0 },
        { { compressor, 1, 0, 4, 0, 0 }, 6, 0, 1 },
        { { compressor, 1, 0, 4, 0, 0 }, -6, 0, 0 },
        { { expander, 1, -30, 2, 0, 3 }, -40, -3, 1 },
    };

    for (const auto& row : rows)
    {
        auto core = makeCore (row.curve);
        // Neither valid result, so a core that fails to write the flag is caught.
        int flag = -1;
        const auto gain = gainAt (core, row.inputDb, flag);

        SCOPED_TRACE (testing::Message() << "direction " << row.curve.direction << " type " << row.curve.kneeType
                                         << " T " << row.curve.threshold << " R " << row.curve.ratio
                                         << " W " << row.curve.knee << " limit " << row.curve.limit
                                         << " at " << row.inputDb << " dB");
        // A gain of 0 would give minus infinity here and fail, so even the silent rows need a gain
        // above 0.
        EXPECT_NEAR (20.0 * std::log10 (gain), row.expectedGainDb, 1.0e-4);
        EXPECT_EQ (flag, row.expectedFlag);
        EXPECT_EQ (gain, (double) core.lastGain);
        EXPECT_FALSE (core.gainLimitActive) << "processSample leaves the member flag alone";

        if (row.expectedFlag == 1)
        {
            // Once limited, the gain no longer depends on the level, so it can be compared
            // exactly, after the same rounding to float.
            EXPECT_EQ (gain, (double) (float) std::pow (10.0, -row.curve.limit / 20.0));
        }
    }
}

// The curve with its shortcuts against the plain formulas, over levels from below -100 dB to
// above full scale, around every knee and threshold, and both limit outcomes
TEST (CompressorCore, matchesThePlainFormulasEverywhere)
{
    for (const auto& curve : curveGrid())
    {
        // One core serves all levels of a curve: with instant times no sample depends on the one
        // before.
        auto core = makeCore (curve);
        SCOPED_TRACE (testing::Message() << "direction " << curve.direction << " type " << curve.kneeType
                                         << " T " << curve.threshold << " R " << curve.ratio << " W " << curve.knee
                                         << " limit " << curve.limit);

        // Step -1 stands for an envelope of exactly 0; steps 0 to 1450 run from -121 dB to +24 dB
        // in tenths.
        for (int step = -1; step <= 1450; ++step)
        {
            const auto levelDb = -121.0 + 0.1 * step;

            // A power-law knee that reaches above full scale steps at one of its edges; the last
            // bit of the level decides the side there
            const auto kneeReachesAboveFullScale = curve.kneeType == 0 && curve.ratio > 1.0
                                                && curve.threshold + curve.knee / 2 > 0.0;
            // True at either edge of the knee. The tolerance is needed because 0.1 * step is not
            // exact in binary.
            const auto isAtKneeEdge = std::abs (std::abs (levelDb - curve.threshold) - curve.knee / 2) < 1.0e-9;

            if (kneeReachesAboveFullScale && isAtKneeEdge)
                continue;

            const auto e = step < 0 ? 0.0 : std::pow (10.0, levelDb / 20.0);
            const auto [expected, expectedFlag] = referenceGain (curve, e);
            int flag = -1;
            const auto gain = core.processSample (1, e, 1.0, flag);

            // The relative part allows for single-precision rounding, about 0.00004 dB.
            ASSERT_NEAR (gain, expected, 4.0e-6 * expected + 1.0e-12) << "envelope " << e;
            ASSERT_EQ (flag, expectedFlag) << "envelope " << e;
            ASSERT_NEAR (core.getLastGainDb(), gain > 0.0 ? 20.0 * std::log10 (gain) : -100.0, 1.0e-4);
        }
    }
}

TEST (CompressorCore, computeGainKeysItselfAndReportsTheLimit)
{
    auto core = makeCore ({ compressor, 1, 0, 2, 0, 6 });

    // The negative key shows that the magnitude counts. An amplitude of 100 is 40 dB, which ratio
    // 2 would lower by 20 dB, so the limit of 6 takes over.
    EXPECT_EQ (core.computeGain (0, -std::pow (10.0, 40.0 / 20.0)), (double) (float) std::pow (10.0, -0.3));
    EXPECT_TRUE (core.gainLimitActive);

    // A key below the threshold on the other channel must clear the member flag that the call
    // before had set.
    EXPECT_EQ (core.computeGain (1, 0.5), 1.0);
    EXPECT_FALSE (core.gainLimitActive);
}

TEST (CompressorCore, prepareClearsTheEnvelopesAndKeepsTheSettings)
{
    auto core = makeCore ({ compressor, 1, -20, 4, 0, 50 });
    int flag = 0;
    // Leaves both envelopes above 0, so that the zeros expected after prepare prove a reset.
    core.processSample (0, 1.0, 1.0, flag);
    core.processSample (1, 0.5, 1.0, flag);

    core.prepare ({ 44100.0, 256, 2 });

    EXPECT_EQ (core.detector.envelope, (std::vector<double> { 0.0, 0.0 }));
    EXPECT_EQ (core.threshold, -20.0);
    EXPECT_EQ (core.ratio, 4.0);
    // No update call in between: 0 dB is 20 dB over the threshold, and ratio 4 must still give -15
    // dB straight after prepare.
    EXPECT_NEAR (20.0 * std::log10 (core.processSample (0, 1.0, 1.0, flag)), -15.0, 1.0e-4);
}

// The two-channel block against processBlock on each channel in turn: the same samples, the same
// sum of decibels in the same order, flags, envelopes and last gain, to the bit; at blocks of 1,
// 37 and 512, with four lanes and with two, over the whole curve grid and signals from silence and
// tiny values to overloads. Every other block has instant times, so that envelopes land exactly
// on the threshold and the knee's edges, and a stretch of silence in one channel or both.
TEST (CompressorCore, stereoBlockMatchesTheChannelBlocks)
{
    juce::Random random (31);
    // Comparing bits tells -0.0 from 0.0, which == does not.
    const auto bitsOf = [] (double x) { std::uint64_t b; std::memcpy (&b, &x, sizeof b); return b; };
    const auto laneWidths = CompressorCore::wideLanesSupported() ? std::vector<bool> { true, false } : std::vector<bool> { false };

    for (const bool wide : laneWidths)
        for (const auto& curve : curveGrid())
            for (const auto blockSize : { 1, 37, 512 })
        {
            auto plain = makeCore (curve);
            auto fast = makeCore (curve);
            fast.useWideLanes = wide;

            // Levels where a comparison can tip either way: threshold, lower and upper knee edge,
            // full scale, zero and a subnormal value.
            const double edges[] { std::pow (10.0, curve.threshold / 20.0), std::pow (10.0, (curve.threshold - curve.knee / 2.0) / 20.0),
                                   std::pow (10.0, (curve.threshold + curve.knee / 2.0) / 20.0), 1.0, 0.0, 1.0e-310 };

            SCOPED_TRACE (testing::Message() << "direction " << curve.direction << " type " << curve.kneeType
                                             << " T " << curve.threshold << " R " << curve.ratio << " W " << curve.knee
                                             << " limit " << curve.limit << ", blocks of " << blockSize << (wide ? ", four lanes" : ", two lanes"));

            for (int block = 0; block < (blockSize == 512 ? 4 : 6); ++block)
            {
                const auto instant = block % 2 == 0;

                // Both cores live through all blocks, so envelopes left by slow blocks carry over
                // into instant ones.
                for (auto* core : { &plain, &fast })
                {
                    core->attack = instant ? 0.0 : 3.0;
                    core->release = instant ? 0.0 : 40.0;
                    core->update();
                }

                // One level for each block, between -120 dB and +20 dB.
                const auto scale = std::pow (10.0, (random.nextDouble() * 140.0 - 120.0) / 20.0);
                juce::AudioBuffer<double> keys (2, blockSize), expected (2, blockSize);

                for (int ch = 0; ch < 2; ++ch)
                    for (int i = 0; i < blockSize; ++i)
                    {
                        const auto pick = random.nextInt (50);
                        // The second quarter of an instant block. Channel 0 is silent there in
                        // each of them, channel 1 only in blocks 0 and 4, so block 2 has silence
                        // on one side alone. Blocks of one sample have no such stretch.
                        const auto inSilence = instant && (ch == 0 || block % 4 == 0) && i >= blockSize / 4 && i < blockSize / 2;
                        // In instant blocks picks 2 to 19, about a third of the samples, land on
                        // an edge value; otherwise they fall through to plain noise.
                        const auto key = pick == 0 || inSilence ? 0.0 : pick == 1 ? 1.0e-310
                                       : instant && pick < 20 ? edges[pick % 6] * (pick % 2 == 0 ? 1.0 : -1.0)
                                       : scale * (random.nextDouble() * 2.0 - 1.0);
                        keys.setSample (ch, i, key);
                        expected.setSample (ch, i, random.nextDouble() * 2.0 - 1.0);
                    }

                // One block of glitches in keys and signal alike
                if (block == 1)
                {
                    // Later blocks go on with the same cores, so the state left behind by the
                    // glitches is compared too.
                    addNonFiniteBlock (keys, 0, blockSize, random);
                    addNonFiniteBlock (expected, 0, blockSize, random);
                }

                juce::AudioBuffer<double> actual;
                // The copy has to be taken before the plain core runs, because processing
                // overwrites the buffer in place.
                actual.makeCopyOf (expected);
                // Starting at 0.25 shows that the sum is added to, not replaced. Starting at -0.0
                // shows the sign of added zeros: -0.0 + 0.0 is 0.0, but -0.0 + -0.0 stays -0.0.
                double expectedSum = instant ? -0.0 : 0.25, actualSum = expectedSum;

                // Channel 0 goes first and both calls add to one sum. Floating-point addition
                // depends on order, so the stereo block must add in this order to match to the
                // bit.
                plain.processBlock (0, keys.getReadPointer (0), expected.getWritePointer (0), blockSize, expectedSum);
                const auto expectedFlag = plain.processBlock (1, keys.getReadPointer (1), expected.getWritePointer (1), blockSize, expectedSum);
                const auto actualFlag = fast.processStereoBlock (keys.getReadPointer (0), keys.getReadPointer (1),
                                                                 actual.getWritePointer (0), actual.getWritePointer (1), blockSize, actualSum);

                ASSERT_EQ (actualFlag, expectedFlag);
                ASSERT_EQ (bitsOf (actualSum), bitsOf (expectedSum));
                ASSERT_EQ (std::signbit (fast.getLastGainDb()), std::signbit (plain.getLastGainDb()));
                // NaN never equals itself, so this also demands a real number after the block of
                // glitches. The sign is checked apart because == takes -0.0 for 0.0.
                ASSERT_EQ (fast.getLastGainDb(), plain.getLastGainDb());
                ASSERT_EQ (fast.lastGain, plain.lastGain);

                for (int ch = 0; ch < 2; ++ch)
                {
                    ASSERT_EQ (bitsOf (fast.detector.envelope[(size_t) ch]), bitsOf (plain.detector.envelope[(size_t) ch]));

                    for (int i = 0; i < blockSize; ++i)
                        ASSERT_EQ (bitsOf (actual.getSample (ch, i)), bitsOf (expected.getSample (ch, i))) << ch << ":" << i;
                }
            }
        }
}
