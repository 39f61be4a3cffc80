/*
 * Checks the processor as a host meets it: the bus layouts it accepts, its parameter list, its
 * defaults and what preparation sets up. The tests build processors directly or for a given
 * wrapper type, without the harness, so the state before prepareToPlay can be examined as well.
 * That state matters because the mirrors take over the parameter values only on preparation.
 */
#include "common/ProcessorAccess.h"

#include <gtest/gtest.h>

namespace
{
    // The order of the input buses carries the meaning: main first, sidechain second.
    juce::AudioProcessor::BusesLayout layout (juce::AudioChannelSet in, juce::AudioChannelSet sidechain,
                                              juce::AudioChannelSet out)
    {
        juce::AudioProcessor::BusesLayout l;
        l.inputBuses.add (in);
        l.inputBuses.add (sidechain);
        l.outputBuses.add (out);
        return l;
    }

}

TEST (Processor, busLayoutRules)
{
    PluginProcessor processor;
    using Set = juce::AudioChannelSet;

    // The main input and output must match, while the sidechain may be wider or narrower than they
    // are.
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::mono(), Set::stereo(), Set::mono())));
    EXPECT_TRUE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::mono(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo(), Set::mono())));
    // A disabled sidechain is refused, and so is a main bus wider than stereo even when input and
    // output agree.
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::stereo(), Set::disabled(), Set::stereo())));
    EXPECT_FALSE (processor.checkBusesLayoutSupported (layout (Set::create5point1(), Set::stereo(), Set::create5point1())));
}

TEST (Processor, theGainReductionMeterExistsOnlyUnderAnAaxHost)
{
    auto vst3 = makeProcessorFor (juce::AudioProcessor::wrapperType_VST3);
    EXPECT_EQ (vst3->getParameters().size(), 68);
    EXPECT_EQ (vst3->parameterIDs.size(), 68);
    EXPECT_EQ (vst3->getValueTreeState().getParameter (grMeterID), nullptr);
    // Pins both ends of the list, so an insertion at the front or a changed last entry fails here.
    EXPECT_EQ (vst3->parameterIDs[0], "infoDump");
    EXPECT_EQ (vst3->parameterIDs[67], "ca_q27_kneetype_btn");

    // The meter is appended as entry 68, so the indices 0 to 67 mean the same under both hosts.
    auto aax = makeProcessorFor (juce::AudioProcessor::wrapperType_AAX);
    ASSERT_EQ (aax->getParameters().size(), 69);
    EXPECT_EQ (aax->parameterIDs[68], grMeterID);

    auto* meter = aax->getValueTreeState().getParameter (grMeterID);
    ASSERT_NE (meter, nullptr);
    EXPECT_EQ (meter->getName (100), "GR");
    EXPECT_EQ (meter->getCategory(), juce::AudioProcessorParameter::compressorLimiterGainReductionMeter);
    EXPECT_EQ (aax->getValueTreeState().getRawParameterValue (grMeterID)->load(), 1.0f);
    // The meter category must not spread to ordinary parameters.
    EXPECT_EQ (aax->getParameters()[0]->getCategory(), juce::AudioProcessorParameter::genericParameter);
}

TEST (Processor, startsFromTheParameterDefaults)
{
    PluginProcessor processor;
    auto& state = processor.getValueTreeState();

    EXPECT_EQ (state.getRawParameterValue (ParamID::hpass)->load(), 9.0f);
    EXPECT_EQ (state.getParameter (ParamID::hpass)->getCurrentValueAsText(), "OFF");
    // Not yet the 9.0 of the parameter: until preparation the mirror holds a starting value of its
    // own.
    EXPECT_EQ (processor.mirror (Param::hpass), 0.5f);
    EXPECT_EQ (state.getRawParameterValue (ParamID::ca_q27_attackgroove_btn)->load(), 1.0f);
    EXPECT_EQ (state.getRawParameterValue (ParamID::ca_q27_releasegroove_btn)->load(), 1.0f);
    EXPECT_EQ (state.getRawParameterValue (ParamID::link)->load(), 0.0f);
    EXPECT_EQ (processor.getProgramName (0), "Default");
    EXPECT_EQ (processor.getNumPrograms(), 1);
    // Compares pointers: the host must be given the very object held in the state, not a second
    // parameter.
    EXPECT_EQ (processor.getBypassParameter(), state.getParameter (ParamID::bypss));
    EXPECT_TRUE (processor.isUsingDoublePrecision());

    // Preparation sends the parameter values to the mirrors, which now agree with the state.
    processor.prepareToPlay (48000.0, 512);
    EXPECT_EQ (processor.mirror (Param::hpass), 9.0f);
}

TEST (Processor, preparationFollowsTheSampleRateAndBlockSize)
{
    PluginProcessor processor;
    processor.prepareToPlay (96000.0, 256);

    EXPECT_EQ (processor.processSpec.sampleRate, 96000.0);
    EXPECT_EQ (processor.processSpec.maximumBlockSize, 256u);
    EXPECT_EQ (processor.processSpec.numChannels, 2u);
    EXPECT_EQ (processor.dspContext.getSampleRate(), 96000.0);
    // Oversampling is off by default, so there is nothing to report even at a rate other than the
    // usual one.
    EXPECT_EQ (processor.getLatencySamples(), 0);
}
