/*
 * Runs whole buffers through the processor and compares what comes out with the input or with a
 * level worked out by hand. The harness sets parameters, feeds the buffer in blocks and returns
 * the result. Many tests start from its neutral setting, in which the chain passes its input on,
 * and then switch on the one thing they examine. The detector is made audible through S/C listen,
 * so its stages can be checked at the output too. Parts that glide to a new setting are judged
 * after a lead-in.
 */
#include "common/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
    // Different material on every input channel: two main, two side chain
    juce::AudioBuffer<float> distinctChannels (int length)
    {
        // Channels 0 and 1 are the main input, 2 and 3 the side chain. The tone goes to channel 0
        // alone, which makes left and right differ clearly, so a swapped or merged channel shows
        // up.
        auto buffer = ProcessorHarness::noise (4, length, 3, 0.25f);
        auto tone = ProcessorHarness::sine (1, length, 440.0, 48000.0, 0.3f);
        buffer.addFrom (0, 0, tone, 0, 0, length);
        return buffer;
    }

    constexpr float floatTolerance = 1.0e-6f;
}

TEST (AudioChain, bypassGivesTheDryInputWithoutTrim)
{
    ProcessorHarness h;
    // Trim, threshold and ratio are far from neutral, so if any of them still acted the output
    // would differ. The comparison below allows no difference, not even rounding.
    h.set (ParamID::intrim, 6.0f);
    h.set (ParamID::trshld, -30.0f);
    h.set (ParamID::ratio, 10.0f);
    h.set (ParamID::bypss, 1.0f);

    const auto input = distinctChannels (3000);
    const auto output = h.process (input);

    EXPECT_EQ (h.processor.getLatencySamples(), 0);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (ProcessorHarness::maxDifference (output, ch, input, ch, 0, 3000), 0.0) << ch;
}

TEST (AudioChain, sidechainChannelsComeBackUntouched)
{
    // The detector works from the side chain here, with strong compression, yet the host must get
    // those two channels back bit for bit. Any processing for the detector therefore has to happen
    // on a copy.
    ProcessorHarness h;
    h.set (ParamID::sidechain, 1.0f);
    h.set (ParamID::trshld, -30.0f);
    h.set (ParamID::ratio, 8.0f);

    const auto input = distinctChannels (2000);
    const auto output = h.process (input);

    for (int ch = 2; ch < 4; ++ch)
        EXPECT_EQ (ProcessorHarness::maxDifference (output, ch, input, ch, 0, 2000), 0.0) << ch;
}

TEST (AudioChain, floatAndDoubleEntriesAgreeToFloatPrecision)
{
    ProcessorHarness single, twice;

    for (auto* h : { &single, &twice })
    {
        // Two separate processors are compared, so anything that drifts on its own must stand
        // still in both.
        h->freezeDrift();
        h->set (ParamID::trshld, -24.0f);
        h->set (ParamID::ratio, 4.0f);
        h->set (ParamID::knee, 6.0f);
        h->set (ParamID::inclass, 2.0f);
        h->set (ParamID::invol, 6.0f);
    }

    const auto input = distinctChannels (4096);
    // The copy widens the samples to double, which loses nothing, so both runs start from the same
    // values.
    juce::AudioBuffer<double> inputDouble;
    inputDouble.makeCopyOf (input);

    const auto outFloat = single.process (input);
    const auto outDouble = twice.process (inputDouble);

    for (int ch = 0; ch < 2; ++ch)
        for (int i = 0; i < input.getNumSamples(); ++i)
            ASSERT_NEAR (outFloat.getSample (ch, i), (float) outDouble.getSample (ch, i), 2.0e-6f) << ch << " " << i;
}

TEST (AudioChain, longHostBlocksAreProcessedInPreparedChunks)
{
    // Prepared for 64 samples but handed 1500, the first processor has to split the block: 23
    // chunks of 64 and a rest of 28. From there its chunk borders no longer match those of the
    // second one, which gets steps of 64. The exact match demanded below means that the result
    // must not depend on where the borders fall.
    ProcessorHarness chunked (48000.0, 64), stepped (48000.0, 64);

    for (auto* h : { &chunked, &stepped })
    {
        h->freezeDrift();
        h->set (ParamID::trshld, -20.0f);
        h->set (ParamID::ratio, 6.0f);
        h->set (ParamID::osbtn, 1.0f);
        h->set (ParamID::oversampletype, 2.0f);
        h->set (ParamID::outclass, 1.0f);
        h->set (ParamID::outvol, 12.0f);
        // Comes after the oversampling choices so that processing starts with them in place.
        h->prepare();
    }

    const auto input = distinctChannels (3000);
    const auto whole = chunked.process (input, 1500);
    const auto inSteps = stepped.process (input, 64);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_EQ (ProcessorHarness::maxDifference (whole, ch, inSteps, ch, 0, 3000), 0.0) << ch;
}

TEST (AudioChain, detectorFollowsTheMainInputWhenTheHostGivesNoSidechainChannels)
{
    ProcessorHarness h;
    // Leaves the wet path at unity gain, with the master volume set to offset the SOUL trim. Tests
    // that put masvol back to 0 therefore have to allow for that trim.
    h.setNeutral();
    h.set (ParamID::sidechain, 1.0f);
    h.set (ParamID::scbtn, 1.0f);

    // Only the main channels: S/C listen then plays the main signal
    const auto input = ProcessorHarness::noise (2, 1024, 4);
    // The buffer goes straight to the processor with two channels, although the side chain is
    // switched on.
    juce::AudioBuffer<float> host;
    host.makeCopyOf (input);
    juce::MidiBuffer midi;
    h.processor.processBlock (host, midi);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (ProcessorHarness::maxDifference (host, ch, input, ch, 0, 512), floatTolerance) << ch;
}

TEST (AudioChain, sidechainListenPlaysTheDetectorAndWinsOverDelta)
{
    ProcessorHarness h;
    h.setNeutral();
    h.set (ParamID::sidechain, 1.0f);
    h.set (ParamID::scbtn, 1.0f);
    h.set (ParamID::delta, 1.0f);

    // The side chain's channels 2 and 3 must arrive on outputs 0 and 1. Delta is on as well and
    // must make no difference while listening.
    const auto input = distinctChannels (2048);
    const auto output = h.process (input);

    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (ProcessorHarness::maxDifference (output, ch, input, ch + 2, 0, 2048), floatTolerance) << ch;
}

TEST (AudioChain, linkMovesTheDetectorChannelsTogether)
{
    const auto input = distinctChannels (2048);

    // S/C listen serves as a probe for the detector. At 0 % both channels stay as they are; at 100
    // % both become their mean, so 0.4 and 0.0 would turn into 0.2 and 0.2.
    for (auto percent : { 0.0f, 100.0f })
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::sidechain, 1.0f);
        h.set (ParamID::scbtn, 1.0f);
        h.set (ParamID::link, 1.0f);
        h.set (ParamID::ca_q27_linkper, percent);

        const auto output = h.process (input);

        for (int i = 0; i < 2048; ++i)
        {
            const auto l = input.getSample (2, i), r = input.getSample (3, i);
            const auto mean = 0.5f * (l + r);
            ASSERT_NEAR (output.getSample (0, i), percent == 0.0f ? l : mean, floatTolerance) << percent;
            ASSERT_NEAR (output.getSample (1, i), percent == 0.0f ? r : mean, floatTolerance) << percent;
        }
    }
}

TEST (AudioChain, polaritySwitches)
{
    const auto input = distinctChannels (2048);

    // The output switch inverts everything; the wet switch only what the mix takes from the wet path
    const struct { float mixedFlip, wetFlip, dryShare, expectedSign; } cases[] = {
        { 1.0f, 0.0f, 0.0f, -1.0f },
        { 0.0f, 1.0f, 0.0f, -1.0f },
        { 0.0f, 1.0f, 1.0f, 1.0f },
        { 1.0f, 1.0f, 0.0f, 1.0f },
    };

    // The sign is the product of the switches that reach the output: both together give -1 * -1 =
    // 1, and a wet flip under a fully dry mix leaves 1.
    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::mixedphaseflip, c.mixedFlip);
        h.set (ParamID::phaseflip, c.wetFlip);
        h.set (ParamID::mix, c.dryShare);

        if (c.dryShare == 1.0f)
            h.set (ParamID::masvol, 0.0f);   // the SOUL trim it cancels sits on the wet path

        // The mixer glides to its proportion over 50 ms; judge the second half
        const auto output = h.process (input);

        for (int ch = 0; ch < 2; ++ch)
            for (int i = 1024; i < 2048; ++i)
                ASSERT_NEAR (output.getSample (ch, i), c.expectedSign * input.getSample (ch, i), 1.0e-5f)
                    << c.mixedFlip << " " << c.wetFlip << " " << c.dryShare;
    }
}

TEST (AudioChain, midSideProcessesOnlyTheChosenHalf)
{
    const auto input = distinctChannels (4096);

    // T. IN adds 6 dB to the work signal only (with no transformer unit it is a plain gain), and
    // SOUL's trim sits on the work signal too; the half not chosen passes untouched
    const auto gain = juce::Decibels::decibelsToGain (6.0f) * (float) ProcessorHarness::soulTrimAtZero();

    // With m = (l + r) / 2 and s = (l - r) / 2, left is m + s and right is m - s. For l = 0.4 and
    // r = 0.2, m is 0.3 and s is 0.1, so processing the mid gives 0.3 * gain + 0.1 and 0.3 * gain
    // - 0.1. Solo drops the other half, and a soloed side keeps opposite signs left and right.
    // With mid/side off, solo has no effect and both channels just get the gain.
    const struct { float midSide, solo; std::function<std::pair<float, float> (float, float)> expect; } cases[] = {
        { 1.0f, 0.0f, [gain] (float m, float s) { return std::make_pair (gain * m + s, gain * m - s); } },
        { 2.0f, 0.0f, [gain] (float m, float s) { return std::make_pair (m + gain * s, m - gain * s); } },
        { 1.0f, 1.0f, [gain] (float m, float)   { return std::make_pair (gain * m, gain * m); } },
        { 2.0f, 1.0f, [gain] (float, float s)   { return std::make_pair (gain * s, -gain * s); } },
        { 0.0f, 1.0f, [gain] (float m, float s) { return std::make_pair (gain * (m + s), gain * (m - s)); } },
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::masvol, 0.0f);
        h.set (ParamID::invol, 6.0f);
        h.set (ParamID::msbtn, c.midSide);
        h.set (ParamID::solomidsidebtn, c.solo);

        const auto output = h.process (input);

        // The T. IN gain glides across the first block
        for (int i = 512; i < 4096; ++i)
        {
            const auto l = input.getSample (0, i), r = input.getSample (1, i);
            const auto [left, right] = c.expect ((l + r) * 0.5f, (l - r) * 0.5f);
            ASSERT_NEAR (output.getSample (0, i), left, 1.0e-5f) << c.midSide << " " << c.solo << " at " << i;
            ASSERT_NEAR (output.getSample (1, i), right, 1.0e-5f) << c.midSide << " " << c.solo << " at " << i;
        }
    }
}

TEST (AudioChain, choiceValuesBetweenStepsSelectNothing)
{
    const auto input = distinctChannels (4096);

    ProcessorHarness h;
    h.setNeutral();
    h.set (ParamID::clipper, -12.0f);
    h.set (ParamID::clipposbtn, 1.5f);
    // A legal value goes in first; then 1.5 is written straight into the mirror the processor
    // reads. It equals neither the mid nor the side step, so plain stereo should remain, just as
    // clipper position 1.5 should pick no clipper.
    h.set (ParamID::msbtn, 1.0f);
    h.processor.mirrors[Param::msbtn].store (1.5f);   // no host value lies between its steps

    const auto output = h.process (input);

    EXPECT_EQ (h.processor.getClipAmount(), 0.0f);

    // After the master gain's first ramp
    for (int ch = 0; ch < 2; ++ch)
        EXPECT_LT (ProcessorHarness::maxDifference (output, ch, input, ch, 512, 3584), floatTolerance) << ch;
}

TEST (AudioChain, monoMainWithStereoSidechainRunsEveryDetectorStage)
{
    // The channel order is one main channel, then two for the side chain, so the side chain starts
    // at index 1 instead of 2.
    ProcessorHarness h (48000.0, 256, juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo());
    ASSERT_EQ (h.numMain(), 1);
    ASSERT_EQ (h.numTotalIn(), 3);

    h.set (ParamID::sidechain, 1.0f);
    h.set (ParamID::hpass, 200.0f);
    h.set (ParamID::link, 1.0f);
    h.set (ParamID::clipposbtn, 3.0f);
    h.set (ParamID::clipper, -6.0f);
    h.set (ParamID::trshld, -30.0f);
    h.set (ParamID::ratio, 4.0f);

    for (auto* id : { &ParamID::sceq1onoff, &ParamID::sceq2onoff })
        h.set (*id, 1.0f);

    const auto input = ProcessorHarness::noise (3, 4096, 5);

    // Two filter orders by three band types make six runs on one processor without a reset, so
    // changing them with signal in the filters is covered too. The check is for finite output, as
    // a filter that blows up ends in infinities or NaN.
    for (auto order : { 0.0f, 1.0f })
        for (auto type : { 0.0f, 1.0f, 2.0f })
        {
            h.set (ParamID::scfilterorder, order);
            h.set (ParamID::scbandsw1, type);
            h.set (ParamID::scbandsw2, type);
            const auto output = h.process (input);

            for (int i = 0; i < 4096; ++i)
                ASSERT_TRUE (std::isfinite (output.getSample (0, i)));
        }

    // S/C listen on a mono main bus plays the side chain's first channel
    h.set (ParamID::scbtn, 1.0f);
    // Puts the detector stages used above back to settings that leave the signal alone, so that
    // listening plays the raw side chain. The first 512 samples are left out of the comparison to
    // let the change-over pass.
    h.set (ParamID::hpass, 9.0f);
    h.set (ParamID::link, 0.0f);
    h.set (ParamID::clipposbtn, 4.0f);
    h.set (ParamID::sceq1onoff, 0.0f);
    h.set (ParamID::sceq2onoff, 0.0f);
    h.set (ParamID::intrim, 0.0f);
    const auto listened = h.process (input);
    EXPECT_LT (ProcessorHarness::maxDifference (listened, 0, input, 1, 512, 3584), floatTolerance);
}

namespace
{
    double peakOf (const juce::AudioBuffer<float>& buffer, int channel, int start)
    {
        return buffer.getMagnitude (channel, start, buffer.getNumSamples() - start);
    }
}

// The clipper acts where its position puts it: before T. IN, after the compressor and SOUL,
// after the mix, or on the detector only. A -12 dBFS signal meets +12 dB of T. IN on the wet
// path; the side chain carries 0 dBFS; the clipper's threshold is -6 dB.
TEST (AudioChain, eachClipperPositionActsWhereItSits)
{
    const auto input = ProcessorHarness::sine (4, 24000, 200.0, 48000.0, juce::Decibels::decibelsToGain (-12.0f));

    // The expected peak is the sum of levels along the path. In the first row -12 dB passes under
    // the -6 dB threshold and T. IN then lifts it to 0; in the second it is lifted to 0 first and
    // then cut to -6. A fully dry mix skips T. IN and stays at -12. The last field tells whether
    // the clipper had work to do, even where its effect is not heard.
    const struct { float position; float dryShare; bool listen; float peakDb; bool meterShows; } cases[] = {
        { 0.0f, 0.0f, false, 0.0f, false },    // ahead of T. IN the signal is below the threshold
        { 1.0f, 0.0f, false, -6.0f, true },    // after it
        { 1.0f, 1.0f, false, -12.0f, true },   // on the wet signal only, which the mix leaves out
        { 2.0f, 0.0f, false, -6.0f, true },    // on the mix
        { 2.0f, 1.0f, false, -12.0f, false },  // on a dry mix, below the threshold
        { 3.0f, 0.0f, false, 0.0f, true },     // on the detector only...
        { 3.0f, 0.0f, true, -6.0f, true },     // ...which S/C listen plays
        { 4.0f, 0.0f, false, 0.0f, false },
        { 2.5f, 0.0f, false, 0.0f, false },    // between positions: none
    };

    for (const auto& c : cases)
    {
        ProcessorHarness h;
        h.setNeutral();
        h.set (ParamID::masvol, 0.0f);
        h.set (ParamID::invol, 12.0f);
        h.set (ParamID::clipper, -6.0f);
        h.set (ParamID::clipposbtn, c.position);
        h.set (ParamID::mix, c.dryShare);
        // Switched on just for the detector position, where the clipper must see the louder
        // side-chain signal.
        h.set (ParamID::sidechain, c.position == 3.0f ? 1.0f : 0.0f);
        h.set (ParamID::scbtn, c.listen ? 1.0f : 0.0f);

        auto keyed = input;
        // A factor of 4 is about 12 dB, which brings the side chain from -12 to 0 dBFS, above the
        // clipper's threshold.
        keyed.applyGain (2, 0, keyed.getNumSamples(), 4.0f);
        keyed.applyGain (3, 0, keyed.getNumSamples(), 4.0f);

        const auto output = h.process (keyed);
        // The second half of the output is measured, when gains have settled. It spans 50 periods
        // of 200 Hz, so real peaks are in it.
        const auto peakDb = juce::Decibels::gainToDecibels (output.getMagnitude (0, 12000, 12000));
        const auto context = juce::String ("position ") + juce::String (c.position) + " dry " + juce::String (c.dryShare)
                           + (c.listen ? " listening" : "");

        // The margin also has to cover the SOUL trim, which stays in the wet path with masvol at
        // 0.
        EXPECT_NEAR (peakDb, c.peakDb, 1.5f) << context;
        // A 0 dB signal exceeds the threshold by 6 dB and one at -12 dB not at all, so 3 lies
        // halfway between working and idle.
        EXPECT_EQ (h.processor.getClipAmount() > 3.0f, c.meterShows) << context << ": " << h.processor.getClipAmount();
    }
}

TEST (AudioChain, modFollowsTheGainReduction)
{
    ProcessorHarness h;
    h.setNeutral();
    h.set (ParamID::modvin, 1.0f);
    h.set (ParamID::trshld, -30.0f);
    h.set (ParamID::ratio, 10.0f);

    const auto loud = ProcessorHarness::sine (4, 24000, 100.0, 48000.0, 0.9f);
    h.process (loud);

    // The compressor reports a gain, negative while it reduces, so the sign is turned to get a
    // positive reduction. The next line makes sure there is enough of it for the amounts below to
    // mean something.
    const auto reduction = -h.processor.compressor->getLastGainDb();
    ASSERT_GT (reduction, 10.0f);
    // The drive follows the reduction in dB up to a ceiling: at 20 dB the first unit gets 0.75 *
    // 20 = 15 % and the second 1.25 * 20 = 25 %. Both reach their ceilings, 30 % and 50 %, at 40
    // dB. The tolerance is 1.1 % of each ceiling.
    EXPECT_NEAR (h.processor.modTransformerClassAB->getAmount(), juce::jmin (0.75f * reduction, 30.0f) / 100.0f, 0.011f * 0.3f);
    EXPECT_NEAR (h.processor.modTransformerClassA->getAmount(), juce::jmin (1.25f * reduction, 50.0f) / 100.0f, 0.011f * 0.5f);

    // A tone of 0.1 peaks at -20 dBFS, far below the new threshold of 0 dB, so there is nothing to
    // reduce. The same processor goes on running, so the drive has to fall back to exactly zero
    // from its earlier value.
    h.set (ParamID::trshld, 0.0f);
    h.process (ProcessorHarness::sine (4, 4800, 100.0, 48000.0, 0.1f));
    EXPECT_EQ (h.processor.modTransformerClassAB->getAmount(), 0.0f);
    EXPECT_EQ (h.processor.modTransformerClassA->getAmount(), 0.0f);
}
