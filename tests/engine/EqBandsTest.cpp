/*
 * Measures the equaliser and side-chain filters with sine waves and compares the gains with
 * closed-form values, alongside direct checks of the stored filter settings. PreparedProcessor
 * writes a band's gain and frequency into the parameter mirrors and has the processor derive that
 * band's four filters from them. The later tests cover the lower frequency limit, which depends on
 * the prepared sample rate, and filter state for a second channel on a mono bus.
 */
#include "dsp/SineResponse.h"
#include "engine/PluginProcessor.h"

#include <gtest/gtest.h>

namespace
{
    // Both tables are indexed by band number: even bands are the low ones, odd bands the high
    // ones, with 0 and 1 on the input and 2 and 3 on the side chain.
    constexpr Param::Index bandGain[4] { Param::inlpbellgain, Param::inhpbellgain, Param::sclpbellgain, Param::schpbellgain };
    constexpr Param::Index bandFrequency[4] { Param::inlpbellfreq, Param::inhpbellfreq, Param::sclpbellfreq, Param::schpbellfreq };

    // Returns the first channel's gain as a linear factor, after checking that the second channel
    // agrees, so callers need to compare only one number.
    double gainOf (FilterBand& band, double sampleRate, double frequency)
    {
        const auto gain = measureSineGain ([&] (auto& b) { band.process (b); }, sampleRate, frequency);
        EXPECT_NEAR (gain[0], gain[1], 1.0e-9) << "both channels of the detector are filtered alike";
        return gain[0];
    }

    struct PreparedProcessor
    {
        explicit PreparedProcessor (double sampleRate = 48000.0)
        {
            processor.prepareToPlay (sampleRate, 512);
        }

        // The band as the parameter listener sets it from its gain and frequency mirrors
        void setBand (int band, float gain, float frequency, float drift = 0.0f)
        {
            // Stores straight into the mirrors, past the parameter's range and listener. Both
            // values must be in place before updateEqBand, which takes them from there.
            processor.mirrors[bandGain[band]].store (gain);
            processor.mirrors[bandFrequency[band]].store (frequency);
            processor.updateEqBand (band, drift);
        }

        void setSidechainHighPass (float frequency)
        {
            auto* parameter = processor.getValueTreeState().getParameter (ParamID::hpass);
            // setValueNotifyingHost expects a normalised value, hence the conversion from hertz to
            // 0..1.
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (frequency));
            processor.applyPendingSettings();
        }

        PluginProcessor processor;
    };
}

TEST (EqBands, everyBandIsFlatAtGainZero)
{
    PreparedProcessor fixture;
    auto& p = fixture.processor;

    for (int band = 0; band < 4; ++band)
    {
        fixture.setBand (band, 0.0f, band % 2 == 0 ? 45.0f : 9000.0f);

        // The band-pass is left out because it rejects frequencies away from its centre at any
        // gain and can't be flat.
        for (auto* filter : { p.eqShelves[band].get(), p.eqPeaksFirst[band].get(), p.eqPeaksSecond[band].get() })
            for (const auto f : { 30.0, 45.0, 1000.0, 9000.0, 18000.0 })
                EXPECT_NEAR (gainOf (*filter, 48000.0, f), 1.0, 1.0e-4) << "band " << band << " type " << filter->type << " at " << f;
    }
}

TEST (EqBands, theFourFiltersOfABandTakeTheirShapesFromTheGain)
{
    constexpr double rate = 48000.0;
    constexpr float f0 = 1000.0f;

    for (int band = 0; band < 4; ++band)
    {
        PreparedProcessor fixture;
        auto& p = fixture.processor;
        fixture.setBand (band, 1.2f, f0);

        // Shelf: 6.85 dB at full gain, half of it at the corner
        auto& shelf = *p.eqShelves[band];
        EXPECT_EQ (shelf.type, band % 2 == 0 ? FilterBand::lowShelf : FilterBand::highShelf);
        // The shelf factor is gain + 1, here 2.2 or 6.85 dB. Half the decibels is the square root
        // of the factor, about 1.483.
        EXPECT_NEAR (gainOf (shelf, rate, f0), std::sqrt (2.2), 2.0e-3) << band;
        // Measured well inside the shelf, below the corner for low bands and above it for high
        // ones, where the full factor is reached.
        EXPECT_NEAR (gainOf (shelf, rate, band % 2 == 0 ? 20.0 : 20000.0), 2.2, 1.0e-2) << band;

        // Band-pass of Q 0.4: unity at the centre, 3 dB down at its edges
        auto& bandPass = *p.eqBandPasses[band];
        const auto bandPassEdges = bandEdges (f0, 0.4, rate);
        EXPECT_NEAR (gainOf (bandPass, rate, f0), 1.0, 1.0e-3) << band;
        EXPECT_NEAR (gainOf (bandPass, rate, bandPassEdges[0]), std::sqrt (0.5), 1.0e-3) << band;
        EXPECT_NEAR (gainOf (bandPass, rate, bandPassEdges[1]), std::sqrt (0.5), 1.0e-3) << band;

        // First peak: a cut to 0.4 with Q 2.002; second peak: a boost to 1.2 with twice that Q
        struct Peak { FilterBand* filter; double q, factor; };

        for (const auto& peak : { Peak { p.eqPeaksFirst[band].get(), 2.002, 0.4 },
                                  Peak { p.eqPeaksSecond[band].get(), 4.004, 1.20000005 } })
        {
            const auto edges = bandEdges (f0, peak.q, rate);
            EXPECT_NEAR (gainOf (*peak.filter, rate, f0), peak.factor, 1.0e-3) << band << " q " << peak.q;
            // A peak's bandwidth is taken at half its decibel gain, so the edges read the square
            // root of the factor: about 0.632 for the cut to 0.4 and 1.095 for the boost to 1.2.
            EXPECT_NEAR (gainOf (*peak.filter, rate, edges[0]), std::sqrt (peak.factor), 1.0e-3) << band << " q " << peak.q;
            EXPECT_NEAR (gainOf (*peak.filter, rate, edges[1]), std::sqrt (peak.factor), 1.0e-3) << band << " q " << peak.q;
        }
    }
}

TEST (EqBands, peakSettingsFollowTheGainAndTheDrift)
{
    PreparedProcessor fixture;
    auto& p = fixture.processor;

    struct Case { float gain, drift, firstQ, firstFactor, secondFactor; };
    // The settings are linear in the gain. At 0.6, half of full gain, the first Q is 0.84945 +
    // 1.15255 / 2 = 1.425725, the first factor 1 - 0.3 = 0.7 and the second 1 + 0.1 = 1.1.
    const Case cases[] {
        { 0.0f, 0.0f, 0.84945f, 1.0f, 1.0f },
        { 1.2f, 0.0f, 2.002f, 0.4f, 1.20000005f },
        { 0.6f, 0.0f, 1.425725f, 0.7f, 1.1f },
        { 1.2f, 0.0015f, 2.002f, 0.4f, 1.20000005f },
    };

    for (const auto& c : cases)
    {
        fixture.setBand (1, c.gain, 5000.0f, c.drift);
        const auto e = 1.0f + c.drift;
        auto& first = *p.eqPeaksFirst[1];
        auto& second = *p.eqPeaksSecond[1];

        EXPECT_NEAR (first.q, c.firstQ * e, 1.0e-5f) << c.gain << " drift " << c.drift;
        EXPECT_NEAR (first.gainFactor, c.firstFactor * e, 1.0e-6f) << c.gain;
        // The second Q is twice the already drifted first Q and then drifts again, hence e
        // squared. With a drift of 0.0015 that is 4.01602, where a single factor would give
        // 4.01001.
        EXPECT_NEAR (second.q, 2.0f * c.firstQ * e * e, 1.0e-5f) << c.gain << " drift " << c.drift;
        EXPECT_NEAR (second.gainFactor, c.secondFactor * e, 1.0e-6f) << c.gain;
        EXPECT_NEAR (first.frequency, 5000.0f * e, 1.0e-3f);
        EXPECT_NEAR (p.eqShelves[1]->gainFactor, (c.gain + 1.0f) * e, 1.0e-6f);
        EXPECT_NEAR (p.eqBandPasses[1]->q, 0.4f * e, 1.0e-6f);
    }
}

TEST (EqBands, theLowBandsAreFlooredAtHighSampleRates)
{
    struct Case { double sampleRate; float floor; };
    // 191999 and 192000, and likewise 383999 and 384000, pin the steps to the exact rate: the
    // higher floor begins at the rate itself.
    const Case cases[] { { 44100.0, 15.0f }, { 48000.0, 15.0f }, { 96000.0, 15.0f }, { 176400.0, 20.0f },
                         { 191999.0, 20.0f }, { 192000.0, 25.0f }, { 352800.0, 25.0f }, { 383999.0, 25.0f },
                         { 384000.0, 40.0f } };

    for (const auto& c : cases)
    {
        PreparedProcessor fixture (c.sampleRate);
        auto& p = fixture.processor;

        // The ID passed in decides whether the floor applies, not the filter, so the side-chain ID
        // can be tested on shelf 0 as well. The upper-case literal must be recognised like the
        // constants.
        for (const auto& id : { ParamID::inlpbellfreq, ParamID::sclpbellfreq, juce::String ("INLPBELLFREQ") })
        {
            p.updateEqFilterBand (id, *p.eqShelves[0], 15.0f, 0.907f, 0.0f, 1.0f);
            EXPECT_EQ (p.eqShelves[0]->frequency, c.floor) << id << " at " << c.sampleRate;
            // At rates with a 15 Hz floor the requested 15 Hz would pass unchanged anyway, so the
            // stored floor values are what show that the limit was set.
            EXPECT_EQ (p.lowBellRangeStart, c.floor) << c.sampleRate;
            EXPECT_EQ (p.lowBellFrequencyFloor.load(), (int) c.floor) << c.sampleRate;

            // Frequencies above the floor are left alone
            p.updateEqFilterBand (id, *p.eqShelves[0], 300.0f, 0.907f, 0.0f, 1.0f);
            EXPECT_EQ (p.eqShelves[0]->frequency, 300.0f);
        }

        // The EQ2 bands are never floored and keep the floor the last EQ1 update left
        p.updateEqFilterBand (ParamID::inhpbellfreq, *p.eqShelves[1], 15.0f, 0.707f, 0.0f, 1.0f);
        p.updateEqFilterBand (ParamID::schpbellfreq, *p.eqShelves[3], 15.0f, 0.707f, 0.0f, 1.0f);
        EXPECT_EQ (p.eqShelves[1]->frequency, 15.0f) << c.sampleRate;
        EXPECT_EQ (p.eqShelves[3]->frequency, 15.0f) << c.sampleRate;
        EXPECT_EQ (p.lowBellFrequencyFloor.load(), (int) c.floor) << c.sampleRate;
    }
}

TEST (EqBands, theFloorFollowsTheRateOfTheLatestPreparation)
{
    PluginProcessor p;
    p.prepareToPlay (192000.0, 512);
    p.updateEqFilterBand (ParamID::inlpbellfreq, *p.eqShelves[0], 15.0f, 0.907f, 0.0f, 1.0f);
    EXPECT_EQ (p.lowBellFrequencyFloor.load(), 25);

    // The parameter re-send of every preparation sets the EQ1 bands again
    p.prepareToPlay (48000.0, 512);
    EXPECT_EQ (p.lowBellFrequencyFloor.load(), 15);
    EXPECT_EQ (p.lowBellRangeStart, 15.0f);
}

TEST (EqBands, theSidechainHighPassCutsAtItsFrequencyWithEitherOrder)
{
    constexpr double rate = 48000.0;
    constexpr double cutoff = 150.0;
    PreparedProcessor fixture (rate);
    auto& p = fixture.processor;
    // One change of the parameter has to set both filters, since the 1-pole and 2-pole versions
    // are measured below without another update.
    fixture.setSidechainHighPass ((float) cutoff);

    // "1 Pole": a second-order high-pass of Q 0.5, 6 dB down at its corner
    auto& onePole = *p.sidechainHpf1Pole;
    EXPECT_EQ (onePole.type, FilterBand::highPass);

    // "2 Pole": the state-variable high-pass with Butterworth resonance, 3 dB down
    auto twoPole = [&] (juce::AudioBuffer<double>& buffer)
    {
        juce::dsp::AudioBlock<double> block (buffer);
        p.sidechainHpf2Pole.process (juce::dsp::ProcessContextReplacing<double> (block));
    };

    for (const auto f : { 30.0, 75.0, cutoff, 300.0, 3000.0 })
    {
        // The frequency relative to the cutoff, corrected for the warping of the digital filter.
        // At the cutoff w is 1, so the expected gains are 1 / 2 and 1 / sqrt (2).
        const auto w = warpedFrequency (f, cutoff, rate);
        const auto criticallyDamped = w * w / (1.0 + w * w);
        const auto butterworth = w * w / std::sqrt (1.0 + std::pow (w, 4.0));

        // The tolerance is relative, as the gain at 30 Hz is only about 0.04, plus a small
        // absolute part for measurement error.
        EXPECT_NEAR (gainOf (onePole, rate, f), criticallyDamped, 1.0e-3 * criticallyDamped + 1.0e-5) << f;

        const auto gain = measureSineGain (twoPole, rate, f);
        EXPECT_NEAR (gain[0], butterworth, 1.0e-3 * butterworth + 1.0e-5) << f;
        EXPECT_NEAR (gain[1], butterworth, 1.0e-3 * butterworth + 1.0e-5) << f;
    }

    EXPECT_NEAR (gainOf (onePole, rate, cutoff), 0.5, 1.0e-3);
}

TEST (EqBands, everyFilterHoldsStateForTwoChannelsOnAMonoBus)
{
    PluginProcessor p;
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (juce::AudioChannelSet::mono());
    layout.inputBuses.add (juce::AudioChannelSet::stereo());
    layout.outputBuses.add (juce::AudioChannelSet::mono());
    // Asserted because a refused layout would leave the default buses, and the checks below would
    // then say nothing about a mono instance.
    ASSERT_TRUE (p.setBusesLayout (layout));

    p.prepareToPlay (48000.0, 512);

    for (auto* bank : { &p.eqShelves, &p.eqBandPasses, &p.eqPeaksFirst, &p.eqPeaksSecond })
        for (auto& band : *bank)
            EXPECT_EQ (band->getNumPreparedChannels(), 2);

    EXPECT_EQ (p.sidechainHpf1Pole->getNumPreparedChannels(), 2);

    // A stereo side chain through the S/C filters of a mono instance
    p.updateEqBand (2);
    juce::AudioBuffer<double> detector (2, 512);
    detector.clear();
    // An impulse in the second channel alone reaches the state that a filter prepared for the mono
    // main bus would lack.
    detector.setSample (1, 0, 1.0);
    p.eqPeaksFirst[2]->process (detector);
    p.sidechainHpf1Pole->process (detector);
    EXPECT_TRUE (std::isfinite (detector.getSample (1, 10)));
}
