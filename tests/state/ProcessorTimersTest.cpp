/*
 * Calls the processor's timer callback by hand, one timer id at a time, and checks what a tick
 * leaves behind: the settings entry that marks a change, the peak holds and their next interval,
 * the meter parameter values a host receives, and the reported latency. No real time has to pass,
 * because the tests write flags, levels and timestamps straight into the processor. The later
 * group sets published values the same way and reads them back through the getters. Each test
 * builds its own processor, so nothing carries over between them.
 */
#include "common/ProcessorAccess.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{


    // Counts the writes the state tree sees, wherever in it they land
    struct TreeWriteCounter : public juce::ValueTree::Listener
    {
        // JUCE keeps listeners with the ValueTree object they were added to, not with the data it
        // shares, so the counter registers on its own member and must unregister from that same
        // one.
        explicit TreeWriteCounter (juce::ValueTree t) : tree (t) { tree.addListener (this); }
        ~TreeWriteCounter() override { tree.removeListener (this); }

        // JUCE calls this only when a value really changes, so setting a property to what it
        // already holds is not counted.
        void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier&) override { ++writes; }
        void valueTreeChildAdded (juce::ValueTree&, juce::ValueTree&) override { ++writes; }

        juce::ValueTree tree;
        int writes = 0;
    };

    void setHolds (PluginProcessor& processor, float value)
    {
        for (auto* hold : { &processor.inputPeakHold[0], &processor.inputPeakHold[1],
                            &processor.outputPeakHold[0], &processor.outputPeakHold[1] })
            hold->store (value);
    }

    bool holdsAreReset (PluginProcessor& processor)
    {
        // All four must be back, so a false result only says that at least one hold still has
        // another value. Comparing floats exactly works because -100 is stored, not calculated.
        return processor.inputPeakHold[0].load() == -100.0f && processor.inputPeakHold[1].load() == -100.0f
            && processor.outputPeakHold[0].load() == -100.0f && processor.outputPeakHold[1].load() == -100.0f;
    }

    // A new input maximum noted that many milliseconds ago
    void noteNewMaximum (PluginProcessor& processor, int millisecondsAgo)
    {
        processor.requestPeakHoldRestart();
        // Written after the request so that this time is the one the tick finds. Unsigned
        // subtraction wraps: a counter at 300 less 500 gives a value whose distance to 300 is
        // still 500.
        processor.peakHoldRestartTimeMs.store (juce::Time::getMillisecondCounter() - (juce::uint32) millisecondsAgo);
    }
}

TEST (ProcessorTimers, theChangedMarkerTurnsOnOnceForAnyNumberOfChanges)
{
    PluginProcessor processor;
    processor.presetModified = false;
    processor.timerCallback (PluginProcessor::modifiedMarkerTimer);
    EXPECT_EQ (processor.getExtraSetting (redDotStateKey, extraType).toString(), "Invalid Tree!!");

    auto& state = processor.getValueTreeState();
    state.getParameter (ParamID::trshld)->setValueNotifyingHost (0.2f);
    state.getParameter (ParamID::ratio)->setValueNotifyingHost (0.4f);
    state.getParameter (ParamID::knee)->setValueNotifyingHost (0.1f);
    EXPECT_TRUE (processor.presetModified);

    // Attached after the parameter changes, so that only what happens from here on is counted.
    TreeWriteCounter counter (state.state);
    processor.timerCallback (PluginProcessor::modifiedMarkerTimer);
    // Three changes raised one flag, hence one entry. An entry that gets its properties before it
    // is appended counts as a single write; filling it in afterwards would count more.
    EXPECT_EQ (counter.writes, 1) << "the entry is added once";
    EXPECT_EQ ((int) processor.getExtraSetting (redDotStateKey, extraType), 1);
    EXPECT_FALSE (processor.presetModified);

    processor.timerCallback (PluginProcessor::modifiedMarkerTimer);
    EXPECT_EQ (counter.writes, 1) << "no change, no write";

    // The entry exists now and holds 0, so the next marked change has to set it back to 1.
    processor.setExtraSetting (0, redDotStateKey, extraType);
    state.getParameter (ParamID::mix)->setValueNotifyingHost (0.5f);
    processor.timerCallback (PluginProcessor::modifiedMarkerTimer);
    EXPECT_EQ ((int) processor.getExtraSetting (redDotStateKey, extraType), 1);
}

TEST (ProcessorTimers, peakHoldsResetEverySecondUntilAnInputMaximumHoldsThemForTwo)
{
    PluginProcessor processor;
    EXPECT_TRUE (holdsAreReset (processor));
    EXPECT_EQ (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 1000);

    setHolds (processor, 0.5f);
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    EXPECT_TRUE (holdsAreReset (processor));
    EXPECT_EQ (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 1000);

    // A maximum just now: the holds stay until 2000 ms after it
    setHolds (processor, 0.5f);
    noteNewMaximum (processor, 0);
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    EXPECT_FALSE (holdsAreReset (processor));
    // The tick sets its own next interval to what is left of the 2000 ms. The tolerance covers the
    // time that passes between noting the maximum and the tick.
    EXPECT_NEAR (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 2000, 50);

    // A maximum 500 ms before the tick: 1500 ms are left
    noteNewMaximum (processor, 500);
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    // The holds still carry the 0.5 set before the previous tick, which left them alone.
    EXPECT_FALSE (holdsAreReset (processor));
    EXPECT_NEAR (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 1500, 50);

    // The hold ran out: reset, and from now on every 2000 ms
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    // The noted maximum is still only about 500 ms old here. The previous tick used up the restart
    // request, so this one resets without waiting for the clock.
    EXPECT_TRUE (holdsAreReset (processor));
    EXPECT_EQ (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 2000);

    setHolds (processor, 0.25f);
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    EXPECT_TRUE (holdsAreReset (processor));
    EXPECT_EQ (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 2000);

    // A maximum whose 2000 ms passed before the tick came resets at once
    setHolds (processor, 0.25f);
    // 2000 - 2500 leaves nothing to wait for, so the tick must not turn that negative rest into an
    // interval.
    noteNewMaximum (processor, 2500);
    processor.timerCallback (PluginProcessor::peakHoldTimer);
    EXPECT_TRUE (holdsAreReset (processor));
    EXPECT_EQ (processor.getTimerInterval (PluginProcessor::peakHoldTimer), 2000);
}

TEST (ProcessorTimers, anAaxHostsMeterGetsTheGainReductionWhenItChanges)
{
    auto processor = makeProcessorFor (juce::AudioProcessor::wrapperType_AAX);
    auto* meter = processor->getValueTreeState().getParameter (grMeterID);
    ASSERT_NE (meter, nullptr);

    ParameterValueRecorder recorder (*processor);
    const auto tick = [&] (float gainReductionDb)
    {
        // Clearing the recorder before the tick leaves only what this tick sent.
        processor->gainReductionDb = gainReductionDb;
        recorder.sent.clear();
        processor->timerCallback (PluginProcessor::grMeterParameterTimer);
    };

    // The expected value is the reduction divided by 35, clamped to 0 to 1, then raised to 0.43:
    // 17.5 dB gives 0.5 to the power 0.43, about 0.742. The order of the rows matters, since a row
    // sends only if its value differs from the one before; 60 dB clamps to 1 like the 35 dB above
    // it.
    const struct { float decibels; bool sends; float expected; } cases[] = {
        { 0.0f, true, 0.0f },        // the first tick always sends
        { 0.0f, false, 0.0f },
        { 3.5f, true, std::pow (0.1f, 0.43f) },
        { 35.0f, true, 1.0f },
        { 60.0f, false, 1.0f },      // clamped: the same value as before
        { -4.0f, true, 0.0f },
        { 17.5f, true, std::pow (0.5f, 0.43f) },
    };

    for (const auto& c : cases)
    {
        processor->presetModified = false;
        tick (c.decibels);

        if (! c.sends)
        {
            EXPECT_TRUE (recorder.sent.empty()) << c.decibels;
            continue;
        }

        // Stops the test here if nothing was sent, because the next lines read the first element.
        ASSERT_EQ (recorder.sent.size(), 1u) << c.decibels;
        EXPECT_EQ (recorder.sent[0].first, meter->getParameterIndex());
        EXPECT_NEAR (recorder.sent[0].second, c.expected, 1.0e-6f) << c.decibels;
        EXPECT_FALSE (processor->presetModified) << "the meter feed is no edit";
    }

    // The table calculates its expectations with the same power function, so this ties one of them
    // to a plain number.
    EXPECT_NEAR (std::pow (0.1f, 0.43f), 0.3715f, 1.0e-4f);
}

TEST (ProcessorTimers, aVst3HostsProcessorSendsNoMeterValue)
{
    auto processor = makeProcessorFor (juce::AudioProcessor::wrapperType_VST3);
    ParameterValueRecorder recorder (*processor);

    for (const auto decibels : { 0.0f, 10.0f, 40.0f })
    {
        processor->gainReductionDb = decibels;
        processor->timerCallback (PluginProcessor::grMeterParameterTimer);
    }

    EXPECT_TRUE (recorder.sent.empty());
    // The last value keeps its start of -1, which no clamped reading can equal. That is also why
    // the first tick in the AAX test sends even at 0 dB.
    EXPECT_EQ (processor->lastGrMeterValue, -1.0f);
}

TEST (ProcessorTimers, theLatencyAnotherThreadAskedForIsReportedOnTheMeterTick)
{
    PluginProcessor processor;
    // A value of -1 means that nothing is waiting, so the tick has to put it back once it has
    // reported the 40 samples.
    processor.pendingLatencyReport = 40;
    processor.timerCallback (PluginProcessor::grMeterParameterTimer);

    EXPECT_EQ (processor.getLatencySamples(), 40);
    EXPECT_EQ (processor.pendingLatencyReport.load(), -1);
}

TEST (ProcessorTimers, otherTimerIdsDoNothing)
{
    PluginProcessor processor;
    setHolds (processor, 0.5f);
    // The holds and this flag are in a state that a peak hold tick or a marker tick would change,
    // so an id mistaken for either shows below.
    processor.presetModified = true;

    for (const auto id : { 1, 2, 7, 11, 13, -1 })
        processor.timerCallback (id);

    EXPECT_FALSE (holdsAreReset (processor));
    EXPECT_TRUE (processor.presetModified);
}

TEST (PublishedValues, peakHoldsReadInDecibelsWithTheSecondChannelOnlyOnAStereoBus)
{
    PluginProcessor processor;
    EXPECT_EQ (processor.getPeakLevelDb (false, 0), -100.0f) << "a hold at its reset value";

    // Holds are linear gains and are read as 20 * log10: 0.5 gives -6.02 dB, 1 gives 0 dB, 2 gives
    // 6.02 dB, and silence gives the floor of -100.
    processor.inputPeakHold[0] = 0.5f;
    processor.inputPeakHold[1] = 1.0f;
    processor.outputPeakHold[0] = 0.0f;
    processor.outputPeakHold[1] = 2.0f;

    EXPECT_NEAR (processor.getPeakLevelDb (false, 0), -6.0206f, 1.0e-3f);
    EXPECT_EQ (processor.getPeakLevelDb (false, 1), 0.0f);
    EXPECT_EQ (processor.getPeakLevelDb (true, 0), -100.0f);
    EXPECT_NEAR (processor.getPeakLevelDb (true, 1), 6.0206f, 1.0e-3f);
    // A channel index outside the bus reads as the floor instead of reaching past the two-element
    // arrays.
    EXPECT_EQ (processor.getPeakLevelDb (true, 2), -100.0f);
    EXPECT_EQ (processor.getPeakLevelDb (true, -1), -100.0f);

    // Unlike the peak holds, RMS levels are published in decibels already and come back unchanged.
    processor.publishedInputRms[1] = -12.0f;
    processor.publishedOutputRms[0] = -3.0f;
    EXPECT_EQ (processor.getRmsLevelDb (false, 1), -12.0f);
    EXPECT_EQ (processor.getRmsLevelDb (true, 0), -3.0f);
    EXPECT_EQ (processor.getRmsLevelDb (true, 2), -100.0f);

    auto layout = processor.getBusesLayout();
    layout.inputBuses.set (0, juce::AudioChannelSet::mono());
    layout.outputBuses.set (0, juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (layout));

    // The second hold was set to 1.0, which read as 0 dB before; the mono layout is what turns it
    // into the floor. The first channel below still has its level.
    EXPECT_EQ (processor.getPeakLevelDb (false, 1), -100.0f);
    EXPECT_EQ (processor.getRmsLevelDb (false, 1), -100.0f);
    EXPECT_NEAR (processor.getPeakLevelDb (false, 0), -6.0206f, 1.0e-3f);
}

TEST (PublishedValues, theMeterReadersReturnWhatTheChainPublished)
{
    PluginProcessor processor;
    processor.gainReductionDb = 7.5f;
    processor.grLimitActive = 1;
    processor.publishedClipAmount = 2.25f;
    processor.publishedBrickwallReduction = 4.5f;

    EXPECT_EQ (processor.getGainReductionDb(), 7.5f);
    EXPECT_EQ (processor.getGrLimitActive(), 1);
    EXPECT_EQ (processor.getClipAmount(), 2.25f);
    EXPECT_EQ (processor.getBrickwallGainReduction(), 4.5f);
}

TEST (PublishedValues, sectionSwitchesAreAskedForByNameInAnyLetterCase)
{
    PluginProcessor processor;
    processor.sidechainHpfSectionOn = false;
    processor.o2SectionOn = false;

    EXPECT_FALSE (processor.isSectionOn ("HPASS"));
    EXPECT_FALSE (processor.isSectionOn ("o2"));
    EXPECT_TRUE (processor.isSectionOn ("Clipper"));
    EXPECT_TRUE (processor.isSectionOn ("mix"));

    // The same name answered true above, so its answer follows the switch.
    processor.clipperSectionOn = false;
    EXPECT_FALSE (processor.isSectionOn ("clipper"));
}

TEST (PublishedValues, aChannelPeakIsTheMagnitudeOfAChannelOfTheMainBus)
{
    PluginProcessor processor;
    juce::AudioBuffer<double> buffer (2, 64);
    buffer.clear();
    // A value no measurement here produces, so it shows whether the call wrote to it.
    float out = 9.0f;

    EXPECT_EQ (processor.measureChannelPeak (out, buffer, 0), 0.0f) << "a cleared buffer";
    EXPECT_EQ (out, 0.0f);

    // The largest magnitude is the negative sample's 0.75; a signed maximum would give 0.5.
    buffer.setSample (1, 10, -0.75);
    buffer.setSample (1, 20, 0.5);
    EXPECT_EQ (processor.measureChannelPeak (out, buffer, 1), 0.75f);
    EXPECT_EQ (out, 0.75f);

    out = 9.0f;
    EXPECT_EQ (processor.measureChannelPeak (out, buffer, 2), -100.0f) << "beyond the main bus";
    // For a channel that is not there the caller's variable stays untouched, and only the return
    // value tells.
    EXPECT_EQ (out, 9.0f);
}
