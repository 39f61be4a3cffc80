/*
 * Tests the SOUL and O2 stages, the analogue drift and the transformer corner by calling single
 * stages of PluginProcessor directly. Settings go in through setParameter, which applies them at
 * once, and seeded noise then runs through a stage. The result is held against lone K_614 units in
 * ReferenceUnit or, where a stage must change nothing, against its input bit by bit. Units keep
 * state from block to block, so a reference must start together with its processor and get the
 * same samples in the same order. For the drift, DriftRun replaces the processor's clock, so that
 * twenty seconds pass without waiting.
 */
#include "common/ProcessorHarness.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace
{
    constexpr double rate = 44100.0;
    constexpr int blockSize = 512;
    // The numbers that setShaper takes. The SOUL test expects number 0 with MOD on and number 1
    // with MOD off.
    constexpr int cubic = 0;
    constexpr int sine = 1;

    // Takes the value in the parameter's own units, such as -10 for the clipper, not normalised to
    // 0..1. Applying the pending settings here matters because the tests call single stages, which
    // must already see the new value.
    void setParameter (PluginProcessor& processor, const juce::String& id, float value)
    {
        processor.parameterChanged (id, value);
        processor.applyPendingSettings();
    }

    // The same seed gives the same block, so a failure can be repeated from its block number.
    // Samples lie between -level and level, and the two channels differ because they draw from one
    // sequence, one after the other.
    juce::AudioBuffer<double> randomBlock (int seed, double level = 0.8)
    {
        juce::Random random (seed);
        juce::AudioBuffer<double> block (2, blockSize);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, level * (random.nextDouble() * 2.0 - 1.0));

        return block;
    }

    // Compares bits, not values: 0.0 and -0.0 count as different, which a plain == would miss. The
    // shapes are compared first, so that memcmp cannot read past the shorter buffer.
    bool identical (const juce::AudioBuffer<double>& a, const juce::AudioBuffer<double>& b)
    {
        if (a.getNumChannels() != b.getNumChannels() || a.getNumSamples() != b.getNumSamples())
            return false;

        for (int ch = 0; ch < a.getNumChannels(); ++ch)
            if (std::memcmp (a.getReadPointer (ch), b.getReadPointer (ch), sizeof (double) * (size_t) a.getNumSamples()) != 0)
                return false;

        return true;
    }

    // A unit set up as the processor sets up its own at this rate, for comparison
    struct ReferenceUnit
    {
        ReferenceUnit (int shaper, float amount)
        {
            unit.setShaper (shaper);
            unit.clearOutputFollowers();
            unit.prepare ({ rate, (juce::uint32) blockSize, 2 });
            unit.setLowCutFrequency (3.0f);
            unit.setAmount (amount);
        }

        // Works in place on one sample and moves the state of that channel, so each sample must be
        // passed exactly once and in order.
        void process (double& x, int channel) { unit.callProcessHook (&x, channel); }

        // Must stay declared before the unit: members are built in this order, and the unit's
        // constructor is given the address of the context.
        stk::DSPContext context { rate };
        K_614 unit { &context };
    };

    // GoogleTest builds a new fixture for each test, so every test starts with a newly prepared
    // processor and no settings or unit states left by another.
    struct ColourStages : public ::testing::Test
    {
        ColourStages()
        {
            processor.prepareToPlay (rate, blockSize);
        }

        PluginProcessor processor;
    };
}

// The SOUL pass compared with a lone unit of the shaper MOD selects: the ratio is the trim
TEST_F (ColourStages, soulSelectsItsUnitByModAndTrimsTheLevel)
{
    // One setting of SOUL and MOD with the amounts expected in the two units and the level trim.
    // The amounts grow in proportion to SOUL: 50 gives 0.05 and 0.04, half of the 0.1 and 0.08 at
    // 100.
    struct Case { float soul; float mod; float amountA; float amountAB; double trimDecibels; };
    const Case cases[] { { 100.0f, 1.0f, 0.1f, 0.08f, -1.0 }, { 100.0f, 0.0f, 0.1f, 0.08f, -0.2 },
                         { 0.0f, 0.0f, 0.0f, 0.0f, 0.1 }, { 0.0f, 1.0f, 0.0f, 0.0f, -0.3 },
                         { 50.0f, 0.0f, 0.05f, 0.04f, -0.05 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String ("soul ") + juce::String (c.soul) + ", MOD " + juce::String (c.mod));
        // A new processor for each case, so that its unit states start where those of the new
        // reference start.
        PluginProcessor fresh;
        fresh.prepareToPlay (rate, blockSize);
        setParameter (fresh, ParamID::modvin, c.mod);
        setParameter (fresh, ParamID::soul, c.soul);

        EXPECT_FLOAT_EQ (fresh.soulTransformerClassA->getAmount(), c.amountA);
        EXPECT_FLOAT_EQ (fresh.soulTransformerClassAB->getAmount(), c.amountAB);

        // MOD on means the cubic shaper with the class AB amount, off the sine shaper with the
        // class A amount. The trim turns decibels into a factor: -1 dB gives 10^(-1/20), about
        // 0.891.
        const auto modOn = c.mod != 0.0f;
        ReferenceUnit reference (modOn ? cubic : sine, modOn ? c.amountAB : c.amountA);
        const auto trim = std::pow (10.0, c.trimDecibels / 20.0);

        // The reference lives across all eight blocks, so a stage that lost or reset its state at
        // a block boundary would fail from the second block on.
        for (int block = 0; block < 8; ++block)
        {
            const auto input = randomBlock (block);
            fresh.workBuffer.makeCopyOf (input, true);
            fresh.applySoulStage();

            for (int ch = 0; ch < 2; ++ch)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    auto expected = input.getSample (ch, i);
                    reference.process (expected, ch);
                    // The tolerance is relative, one millionth of the untrimmed sample, so quiet
                    // samples are held as strictly as loud ones.
                    ASSERT_NEAR (fresh.workBuffer.getSample (ch, i), expected * trim, 1.0e-6 * std::abs (expected))
                        << "block " << block << ", channel " << ch << ", sample " << i;
                }
            }
        }
    }
}

TEST_F (ColourStages, o2AtZeroAddsNothing)
{
    setParameter (processor, ParamID::o2, 0.0f);

    for (int block = 0; block < 12; ++block)
    {
        // Moves the SOUL amounts halfway through, since the output must equal the input during
        // such a change too, not just at rest.
        if (block == 6)
            setParameter (processor, ParamID::soul, 30.0f);

        const auto input = randomBlock (block, 2.0);
        auto output = input;
        processor.applyO2Stage (output);
        ASSERT_TRUE (identical (output, input)) << "block " << block;
    }

    // After O2 was up, the driven units' low-cut states need a moment to meet the plain ones again
    setParameter (processor, ParamID::o2, 1.0f);

    for (int block = 0; block < 20; ++block)
    {
        auto output = randomBlock (100 + block);
        processor.applyO2Stage (output);
    }

    setParameter (processor, ParamID::o2, 0.0f);

    // The first 172 blocks are not compared but still have to run, because the units' states only
    // move on when the stage is called. 172 blocks of 512 samples are 88064 samples, about 1.997
    // seconds at 44100.
    for (int block = 0; block < 200; ++block)
    {
        const auto input = randomBlock (200 + block);
        auto output = input;
        processor.applyO2Stage (output);

        if (block >= 172)   // two seconds
        {
            ASSERT_TRUE (identical (output, input)) << "block " << block;
        }
    }
}

// The driven pair runs 0.22 above the SOUL amounts, and its difference to the plain pair is
// added at -2.5 dB
TEST_F (ColourStages, o2AddsTheScaledDifferenceOfTheDrivenAndPlainPaths)
{
    setParameter (processor, ParamID::soul, 100.0f);
    setParameter (processor, ParamID::o2, 1.0f);

    // The units lie in the order plain AB, driven AB, plain A, driven A. At SOUL 100 and O2 1 the
    // driven ones get 0.08 + 0.22 = 0.30 and 0.1 + 0.22 = 0.32, and the gain is 10^(-2.5/20),
    // about 0.7499.
    EXPECT_FLOAT_EQ (processor.o2Transformers[0]->getAmount(), 0.08f);
    EXPECT_FLOAT_EQ (processor.o2Transformers[1]->getAmount(), 0.30f);
    EXPECT_FLOAT_EQ (processor.o2Transformers[2]->getAmount(), 0.1f);
    EXPECT_FLOAT_EQ (processor.o2Transformers[3]->getAmount(), 0.32f);
    EXPECT_NEAR (processor.o2Gain, 0.74989421, 1.0e-6);

    ReferenceUnit plainAB (cubic, 0.08f), drivenAB (cubic, 0.30f), plainA (sine, 0.1f), drivenA (sine, 0.32f);

    for (int block = 0; block < 8; ++block)
    {
        const auto input = randomBlock (block, 1.5);
        auto output = input;
        processor.applyO2Stage (output);

        for (int i = 0; i < blockSize; ++i)
        {
            for (int ch = 0; ch < 2; ++ch)
            {
                auto driven = input.getSample (ch, i);
                // Each path runs its two units in series, AB before A. The order counts, as the
                // shapers are not linear and swapping them would give another result.
                drivenAB.process (driven, ch);
                drivenA.process (driven, ch);

                auto plain = input.getSample (ch, i);
                plainAB.process (plain, ch);
                plainA.process (plain, ch);

                // The stage adds to its input, so subtracting the input leaves just the added
                // part. The small tolerance allows for the rounding of that sum.
                const auto added = output.getSample (ch, i) - input.getSample (ch, i);
                ASSERT_NEAR (added, (double) processor.o2Gain * (driven - plain), 1.0e-12)
                    << "block " << block << ", sample " << i;

                // Guards against an empty success: if both paths gave the same, the check above
                // would pass with nothing added. It waits until block 5 because the amounts are
                // still ramping before that.
                if (block > 4)
                {
                    ASSERT_NE (driven, plain);
                }
            }
        }
    }
}

// O2 is turned up first, so the stage would have something to add if it ran. The 0.125 in each
// scratch buffer is a marker that shows whether the stage wrote there; it is exact in binary, so
// it can be compared with ==.
TEST_F (ColourStages, o2SwitchedOffReturnsAtOnce)
{
    setParameter (processor, ParamID::o2, 1.0f);
    processor.o2SectionOn = false;

    for (auto& scratch : processor.o2ScratchBuffers)
        scratch.setSample (0, 3, 0.125);

    const auto input = randomBlock (1);
    auto output = input;

    for (int block = 0; block < 8; ++block)
        processor.applyO2Stage (output);

    EXPECT_TRUE (identical (output, input));

    for (auto& scratch : processor.o2ScratchBuffers)
        EXPECT_EQ (scratch.getSample (0, 3), 0.125);

    // No unit moved: switched on again, the stage starts exactly where fresh units start
    processor.o2SectionOn = true;
    // The first sample is enough here, since units that had moved during the eight blocks would no
    // longer answer like new ones. The output still equals the input at this point and can be fed
    // in again.
    ReferenceUnit drivenAB (cubic, 0.30f), drivenA (sine, 0.32f), plainAB (cubic, 0.08f), plainA (sine, 0.1f);
    processor.applyO2Stage (output);

    for (int ch = 0; ch < 2; ++ch)
    {
        auto driven = input.getSample (ch, 0), plain = input.getSample (ch, 0);
        drivenAB.process (driven, ch);
        drivenA.process (driven, ch);
        plainAB.process (plain, ch);
        plainA.process (plain, ch);
        EXPECT_NEAR (output.getSample (ch, 0) - input.getSample (ch, 0), processor.o2Gain * (driven - plain), 1.0e-12);
    }
}

namespace
{
    // The drift driven by a clock that the test moves on
    struct DriftRun
    {
        struct Change { double time; double value; };

        // The clock reads the current time through this object, so it must stay in place for as
        // long as the processor asks for the time. The fixed seed makes the draws the same on
        // every run.
        DriftRun (PluginProcessor& p, double startMs) : processor (p), now (startMs)
        {
            processor.driftClock = [this] { return now; };
            processor.driftRandom.setSeed (2024);
        }

        // Calls the drift once per step and notes what changed, so the time of a change is known
        // to within one step. The clock keeps its reading at the end, and a further run would go
        // on from there.
        void run (double durationMs, double stepMs)
        {
            const auto end = now + durationMs;

            for (; now < end; now += stepMs)
            {
                processor.applyAnalogDrift();
                record (thresholds, processor.clipper->threshold);
                record (shelfFrequencies, (double) processor.eqShelves[0]->frequency);
                minimumDraw = juce::jmin (minimumDraw, processor.saturationDrift, processor.eqDrift);
                maximumDraw = juce::jmax (maximumDraw, processor.saturationDrift, processor.eqDrift);
                drawsOnTheGrid = drawsOnTheGrid && onTheGrid (processor.saturationDrift) && onTheGrid (processor.eqDrift);
            }
        }

        // Stores a value only when it differs from the last one, so the list holds changes and not
        // calls. The comparison is exact on purpose, as the smallest drift counts.
        void record (std::vector<Change>& changes, double value)
        {
            if (changes.empty() || changes.back().value != value)
                changes.push_back ({ now, value });
        }

        // A draw is on the grid if it is a whole multiple of 0.0001: 0.0099 gives 99. The
        // tolerance covers the rounding of the float.
        static bool onTheGrid (float draw)
        {
            const auto steps = (double) draw * 10000.0;
            return std::abs (steps - std::round (steps)) < 1.0e-3;
        }

        // Starts at the third entry, because the first is the value from before the run and its
        // distance to the first change is no real interval. Entries at 4999, 5000 and 6300 give
        // the single interval 1300; fewer than three entries give none.
        static std::vector<double> intervals (const std::vector<Change>& changes)
        {
            std::vector<double> result;

            for (size_t i = 2; i < changes.size(); ++i)
                result.push_back (changes[i].time - changes[i - 1].time);

            return result;
        }

        PluginProcessor& processor;
        double now;
        std::vector<Change> thresholds, shelfFrequencies;
        // Start outside the range of the draws on the opposite side, so that the first draw
        // replaces both.
        float minimumDraw = 1.0f, maximumDraw = -1.0f;
        bool drawsOnTheGrid = true;
    };
}

// Starting points of the clock beyond what 32 bits or a float hold with millisecond resolution
TEST_F (ColourStages, driftStaysWithinItsBoundsAndTimesAtAnyClock)
{
    // The later two are 2^32 + 0.5 and 2^40. A float near 2^32 can only move in steps of 512 ms,
    // which would ruin the intervals of about 30 ms checked below.
    const double starts[] { 5000.0, 4294967296.0 + 0.5, 1099511627776.0 };

    for (auto start : starts)
    {
        SCOPED_TRACE (juce::String (start, 1));
        PluginProcessor fresh;
        fresh.prepareToPlay (rate, blockSize);
        setParameter (fresh, ParamID::clipper, -10.0f);
        setParameter (fresh, ParamID::soul, 100.0f);
        setParameter (fresh, ParamID::o2, 0.5f);
        const auto o2Gain = fresh.o2Gain;
        const auto shelfFrequency = (double) fresh.mirror (Param::inlpbellfreq);

        // The first block applies both drifts at once
        DriftRun drift (fresh, start);
        // The undrifted values go in as entry 0, dated one millisecond early. The first drift then
        // becomes entry 1, and its time must be exactly the start.
        drift.thresholds.push_back ({ start - 1.0, fresh.clipper->threshold });
        drift.shelfFrequencies.push_back ({ start - 1.0, shelfFrequency });
        drift.run (20000.0, 1.0);

        ASSERT_GE (drift.thresholds.size(), 3u);
        EXPECT_EQ (drift.thresholds[1].time, start);
        EXPECT_EQ (drift.shelfFrequencies[1].time, start);

        for (size_t i = 1; i < drift.thresholds.size(); ++i)
        {
            EXPECT_GE (drift.thresholds[i].value, -10.05 - 1.0e-6);
            EXPECT_LE (drift.thresholds[i].value, -9.95 + 1.0e-6);
        }

        for (auto interval : DriftRun::intervals (drift.thresholds))
        {
            EXPECT_GE (interval, 1200.0);
            EXPECT_LE (interval, 1800.0);
        }

        for (size_t i = 1; i < drift.shelfFrequencies.size(); ++i)
            EXPECT_NEAR (drift.shelfFrequencies[i].value / shelfFrequency, 1.0, 0.0015 + 1.0e-6);

        const auto eqIntervals = DriftRun::intervals (drift.shelfFrequencies);
        // Intervals of at most 36 ms give at least 555 changes in 20 seconds, so this holds even
        // at the slowest pace allowed.
        ASSERT_GT (eqIntervals.size(), 500u);
        double sum = 0.0;

        for (auto interval : eqIntervals)
        {
            EXPECT_GE (interval, 29.9);
            EXPECT_LE (interval, 36.0);
            sum += interval;
        }

        // Single intervals may reach 36 ms, but the mean must stay close to 30, so long ones have
        // to be rare.
        EXPECT_LT (sum / (double) eqIntervals.size(), 31.5);

        // The draws are the 200 steps of [-0.01, 0.0099]
        EXPECT_FLOAT_EQ (drift.minimumDraw, -0.01f);
        // Both ends must turn up among the draws. The shelf frequency alone changes more than 500
        // times against 200 possible values, and the fixed seed keeps the outcome the same.
        EXPECT_FLOAT_EQ (drift.maximumDraw, 0.0099f);
        EXPECT_TRUE (drift.drawsOnTheGrid);

        // The saturation amounts move with the clipper; the O2 gain stays
        const auto drift1 = 1.0f + 0.15f * fresh.appliedSaturationDrift;
        EXPECT_NEAR (fresh.soulTransformerClassA->getAmount(), 0.1f * drift1, 1.0e-6);
        // With O2 at 0.5 the driven unit lies 0.22 * 0.5 = 0.11 above the plain one, and the drift
        // scales that distance as well as the SOUL amount.
        EXPECT_NEAR (fresh.o2Transformers[3]->getAmount(), fresh.soulTransformerClassA->getAmount() + 0.22f * 0.5f * drift1, 1.0e-6);
        EXPECT_EQ (fresh.o2Gain, o2Gain);

        // Every band's four filters take the same drift
        const auto factor = fresh.eqShelves[0]->frequency / fresh.mirror (Param::inlpbellfreq);
        // The order must match the band index of the four filter arrays, as each filter is divided
        // by the undrifted frequency of its own band.
        const Param::Index frequencies[] { Param::inlpbellfreq, Param::inhpbellfreq, Param::sclpbellfreq, Param::schpbellfreq };

        for (int band = 0; band < 4; ++band)
            for (auto* filter : { fresh.eqShelves[band].get(), fresh.eqBandPasses[band].get(),
                                  fresh.eqPeaksFirst[band].get(), fresh.eqPeaksSecond[band].get() })
                EXPECT_FLOAT_EQ (filter->frequency / fresh.mirror (frequencies[band]), factor);
    }
}

// A reading between two direct readings of the counter shows the same source and the same unit.
// With the clock set to null the drift must still run, though calling an empty std::function would
// throw.
TEST_F (ColourStages, theDriftClockDefaultsToTheHighResolutionCounter)
{
    const auto before = juce::Time::getMillisecondCounterHiRes();
    const auto reading = processor.driftClock();
    EXPECT_GE (reading, before);
    EXPECT_LE (reading, juce::Time::getMillisecondCounterHiRes());

    processor.driftClock = nullptr;
    EXPECT_NO_THROW (processor.applyAnalogDrift());
}

// Each unit keeps its own corner, so processors in one host process do not share it
TEST_F (ColourStages, theTransformerChoiceSetsTheCornerOfAllTwelveUnits)
{
    PluginProcessor other;
    other.prepareToPlay (rate, blockSize);

    // Pairs of choice and corner. 2.5 matches no choice and must give 3, the same as choice 0, and
    // not be rounded to a neighbour.
    const std::pair<float, float> choices[] { { 0.0f, 3.0f }, { 1.0f, 5.0f }, { 2.0f, 10.0f }, { 3.0f, 15.0f },
                                              { 4.0f, 20.0f }, { 2.5f, 3.0f } };

    const auto unitsOf = [] (PluginProcessor& p)
    {
        return std::vector<K_614*> { p.modTransformerClassAB.get(), p.modTransformerClassA.get(),
                                     p.inputTransformerClassAB.get(), p.inputTransformerClassA.get(),
                                     p.soulTransformerClassA.get(), p.soulTransformerClassAB.get(),
                                     p.outputTransformerClassAB.get(), p.outputTransformerClassA.get(),
                                     p.o2Transformers[0].get(), p.o2Transformers[1].get(),
                                     p.o2Transformers[2].get(), p.o2Transformers[3].get() };
    };

    for (auto [choice, corner] : choices)
    {
        setParameter (processor, ParamID::ca_q27_k614hpf, choice);

        for (auto* unit : unitsOf (processor))
            EXPECT_EQ (unit->lowCutFrequency, corner) << "choice " << choice;

        // This processor never gets a choice, so its units must stay at 3 whatever the first one
        // is set to.
        for (auto* unit : unitsOf (other))
            EXPECT_EQ (unit->lowCutFrequency, 3.0f);
    }
}

// With equal amounts, settled, the driven and plain pairs give the same: O2 copies nothing and
// runs no unit, on a mono bus as on a stereo one (where the second channel's ramps never move)
TEST (ColourStagesOnBuses, o2AtZeroRunsNoUnitOnceSettled)
{
    for (const auto main : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
        for (const auto soul : { 0.0f, 100.0f })
        {
            SCOPED_TRACE (testing::Message() << main.getDescription() << ", SOUL " << soul);
            ProcessorHarness h (rate, blockSize, main);
            auto& p = h.processor;
            setParameter (p, ParamID::soul, soul);
            setParameter (p, ParamID::o2, 0.0f);

            for (int block = 0; block < 10; ++block)
            {
                auto signal = randomBlock (block);
                // Keeps the existing samples while dropping the channels that the bus does not
                // have, so mono runs on the first channel of the noise.
                signal.setSize (h.numMain(), blockSize, true);
                const auto input = signal;

                // Clearing sets a flag in the JUCE buffer that asking for write access takes away.
                // The check below therefore notices a stage that touched the scratch buffers, even
                // if it wrote only zeros.
                for (auto& scratch : p.o2ScratchBuffers)
                    scratch.clear();

                p.applyO2Stage (signal);
                ASSERT_TRUE (identical (signal, input));

                // 50 ms of ramps at this rate take five blocks
                if (block >= 5)
                    for (auto& scratch : p.o2ScratchBuffers)
                        ASSERT_TRUE (scratch.hasBeenCleared()) << "block " << block;
            }
        }
}
