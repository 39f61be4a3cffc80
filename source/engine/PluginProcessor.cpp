/*
 * Builds and tears down the plug-in's audio processor, decides which bus layouts it accepts and
 * readies the chain for a sample rate and block size. The constructor creates the DSP objects
 * first, then hooks up the parameter listener, loads the stored preset and starts the timers,
 * because each step relies on the ones before it. prepareToPlay sizes the buffers, prepares the
 * stages, wipes their signal memory and finally replays all parameters, so settings are computed
 * for the new rate. A host reset takes a shorter path and wipes only the signal memory.
 */
#include "PluginProcessor.h"

#include "editor/PluginEditor.h"

namespace
{
    // A disabled channel set is neither mono nor stereo, so it fails here too.
    bool isMonoOrStereo (const juce::AudioChannelSet& set)
    {
        return set == juce::AudioChannelSet::mono() || set == juce::AudioChannelSet::stereo();
    }

    std::unique_ptr<K_614> makeTransformer (stk::DSPContext& context)
    {
        return std::make_unique<K_614> (&context);
    }

    // Indices for setShaper: the class AB units get the cubic one, the class A units the sine one.
    constexpr int cubicShaper = 0;
    constexpr int sineShaper = 1;
}

// Members initialise in declaration order, and createParameterLayout runs while apvts is being
// built. It may therefore use undoManager, mirrors and parameterIDs, which the header declares
// ahead of apvts, but nothing declared after it.
PluginProcessor::PluginProcessor()
    : juce::AudioProcessor (createBusLayout()),
      apvts (*this, &undoManager, juce::Identifier (stateTreeType), createParameterLayout())
{
    // All twelve units are given the same dspContext, so a rate set there in prepareToPlay
    // concerns them all.
    for (auto* unit : { &modTransformerClassAB, &modTransformerClassA, &inputTransformerClassAB, &inputTransformerClassA,
                        &outputTransformerClassAB, &outputTransformerClassA, &soulTransformerClassA, &soulTransformerClassAB })
        *unit = makeTransformer (dspContext);

    for (auto& unit : o2Transformers)
        unit = makeTransformer (dspContext);

    outputTransformerGain = std::make_unique<RampedGain>();
    masterGain = std::make_unique<RampedGain>();
    inputTransformerGain = std::make_unique<RampedGain>();
    trimInGain = std::make_unique<RampedGain>();
    trimOutGain = std::make_unique<RampedGain>();
    mixStage = std::make_unique<MixStage>();
    clipper = std::make_unique<TwoStageLimiter>();
    brickwallLimiter = std::make_unique<TwoStageLimiter>();
    compressor = std::make_unique<CompressorCore>();
    inputOversampler2x = std::make_unique<Oversampler2x>();
    outputOversampler2x = std::make_unique<Oversampler2x>();

    for (int band = 0; band < 4; ++band)
    {
        // Bands 0 and 2 get a low shelf, bands 1 and 3 a high shelf.
        eqShelves[band] = std::make_unique<FilterBand> (band % 2 == 0 ? FilterBand::lowShelf : FilterBand::highShelf);
        eqBandPasses[band] = std::make_unique<FilterBand> (FilterBand::bandPass);
        eqPeaksFirst[band] = std::make_unique<FilterBand> (FilterBand::peak);
        eqPeaksSecond[band] = std::make_unique<FilterBand> (FilterBand::peak);
    }

    sidechainHpf1Pole = std::make_unique<FilterBand> (FilterBand::highPass);
    modRandom.setSeedRandomly();

    updateAboutInfo();

    for (const auto& id : parameterIDs)
        apvts.addParameterListener (id, this);

    // Drops whatever construction recorded, so the user cannot undo back into a half-built state.
    undoManager.clearUndoHistory();
    createOversamplers();

    // These eight are prepared with processSpec's initial values, 44100 Hz, 512 samples and 2
    // channels. prepareToPlay repeats this step for the four O2 units only.
    const std::pair<K_614*, int> preparedOnce[] = {
        { modTransformerClassAB.get(), cubicShaper }, { modTransformerClassA.get(), sineShaper },
        { inputTransformerClassAB.get(), cubicShaper }, { inputTransformerClassA.get(), sineShaper },
        { outputTransformerClassAB.get(), cubicShaper }, { outputTransformerClassA.get(), sineShaper },
        { soulTransformerClassAB.get(), cubicShaper }, { soulTransformerClassA.get(), sineShaper } };

    for (auto [unit, shaper] : preparedOnce)
    {
        unit->setShaper (shaper);
        unit->clearOutputFollowers();
        unit->prepare (processSpec);
    }

    compressor->resetEnvelopes();

    sidechainHpf2Pole.reset();
    sidechainHpf2Pole.setType (juce::dsp::StateVariableTPTFilterType::highpass);
    // 1 / sqrt (2), about 0.707, is the Butterworth value: the flattest passband, with no bump at
    // the cutoff.
    sidechainHpf2Pole.setResonance (1.0 / std::sqrt (2.0));
    sidechainHpf2Pole.setCutoffFrequency (apvts.getRawParameterValue (ParamID::hpass)->load());

    // Needs the DSP objects and the listener in place, since parameter values restored from a
    // preset come back through parameterChanged.
    loadStartupPreset();

    // Timers start late, as a callback may run on the message thread while another thread is still
    // constructing.
    startTimer (peakHoldTimer, 1000);
    setProcessingPrecision (doublePrecision);
    startTimer (grMeterParameterTimer, 50);
}

PluginProcessor::~PluginProcessor()
{
    // Timers and listener go before any member is destroyed; the MultiTimer base would stop its
    // timers only after the members are gone. Stopping a timer that never started does nothing.
    stopTimer (modifiedMarkerTimer);
    stopTimer (peakHoldTimer);
    stopTimer (grMeterParameterTimer);

    for (const auto& id : parameterIDs)
        apvts.removeParameterListener (id, this);
}

// Static because its result is an argument to the base class constructor, which runs before any
// member exists.
juce::AudioProcessor::BusesProperties PluginProcessor::createBusLayout()
{
    return BusesProperties()
        .withInput ("Input", juce::AudioChannelSet::stereo(), true)
        .withInput ("sidechain", juce::AudioChannelSet::stereo(), true)
        .withOutput ("Output", juce::AudioChannelSet::stereo(), true);
}

//==============================================================================
const juce::String PluginProcessor::getName() const
{
    return productName;
}

// Hosts list the one program by this name, and the VST3 validator rejects a nameless program.
const juce::String PluginProcessor::getProgramName (int)
{
    return "Default";
}

// Buffers and prepared state stay allocated until the next prepareToPlay or destruction.
void PluginProcessor::releaseResources() {}

// A host resets to start over from silence, after a stop or a jump
void PluginProcessor::reset()
{
    clearSignalHistory();
}

// Shared by reset and prepareToPlay. A new stage with memory must be added here, or its old signal
// leaks into the sound after a restart.
void PluginProcessor::clearSignalHistory() noexcept
{
    for (auto* unit : { modTransformerClassAB.get(), modTransformerClassA.get(), inputTransformerClassAB.get(),
                        inputTransformerClassA.get(), outputTransformerClassAB.get(), outputTransformerClassA.get(),
                        soulTransformerClassA.get(), soulTransformerClassAB.get(), o2Transformers[0].get(),
                        o2Transformers[1].get(), o2Transformers[2].get(), o2Transformers[3].get() })
        unit->resetLowCut();

    // The MOD amounts glide after the gain reduction, which starts again from none
    modTransformerClassAB->clearOutputFollowers();
    modTransformerClassA->clearOutputFollowers();

    for (int band = 0; band < 4; ++band)
        for (auto* filter : { eqShelves[band].get(), eqBandPasses[band].get(), eqPeaksFirst[band].get(), eqPeaksSecond[band].get() })
            filter->reset();

    sidechainHpf1Pole->reset();
    sidechainHpf2Pole.reset();
    compressor->resetEnvelopes();
    clipper->resetEnvelopes();
    brickwallLimiter->resetEnvelopes();
    resetOversamplers();
    inputOversampler2x->reset();
    outputOversampler2x->reset();

    // Samples still waiting in the delay lines would otherwise play after the restart.
    for (auto* delay : { &inputOsLatencyDelay, &outputOsLatencyDelay, &dryDelay })
        delay->clear();

    mixStage->reset();
}

// Because this is not null, JUCE keeps calling processBlock while bypassed, so the bypass is
// handled there.
juce::AudioProcessorParameter* PluginProcessor::getBypassParameter() const
{
    return apvts.getParameter (ParamID::bypss);
}

bool PluginProcessor::isBusesLayoutSupported (const BusesLayout& layout) const
{
    const auto mainOut = layout.getMainOutputChannelSet();

    if (! isMonoOrStereo (mainOut))
        return false;

    // A layout without a second input bus counts as disabled and is refused below. A mono side
    // chain beside a stereo main bus passes.
    const auto sidechain = layout.inputBuses.size() > 1 ? layout.inputBuses[1] : juce::AudioChannelSet::disabled();

    if (! isMonoOrStereo (sidechain))
        return false;

    // Mono in with stereo out fails, as does the reverse.
    return layout.getMainInputChannelSet() == mainOut;
}

juce::AudioProcessorEditor* PluginProcessor::createEditor()
{
    // The caller takes ownership of the editor.
    return new PluginEditor (*this);
}

void PluginProcessor::updateAboutInfo()
{
    wrapperTypeName = juce::AudioProcessor::getWrapperTypeDescription (wrapperType);
    operatingSystemName = juce::SystemStats::getOperatingSystemName();
}

//==============================================================================
void PluginProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    const auto mainChannels = juce::jmax (0, getMainBusNumInputChannels());
    // A block size of 0 or less becomes 1, so the buffers sized from it are never empty.
    processSpec = { sampleRate, (juce::uint32) juce::jmax (1, samplesPerBlock), (juce::uint32) mainChannels };

    // The detector can carry a stereo side chain on a mono main bus; everything that runs on it
    // is prepared for two channels.
    auto detectorSpec = processSpec;
    detectorSpec.numChannels = (juce::uint32) juce::jmax (2, mainChannels);

    // A zero or unchanged rate leaves the context alone. This comes before the units below are
    // prepared, as they work from that context.
    if (sampleRate > 0.0 && sampleRate != dspContext.getSampleRate())
        dspContext.setSampleRate (sampleRate);

    dspContext.setRateDivisor (1);

    // Units 0 and 1 take their amounts from the class AB SOUL unit and 2 and 3 from the class A
    // one, as setO2Amount shows, so the shapers follow the same split.
    for (int i = 0; i < 4; ++i)
    {
        auto& unit = *o2Transformers[i];
        unit.setShaper (i < 2 ? cubicShaper : sineShaper);
        unit.clearOutputFollowers();
        unit.prepare (processSpec);
    }

    prepareFilterBands (detectorSpec);

    modTransformerClassA->setAmount (0.01f);
    modTransformerClassAB->setAmount (0.01f);

    const auto maximumBlock = (int) processSpec.maximumBlockSize;
    mixStage->prepare (sampleRate, maximumBlock, mainChannels);
    mixStage->setDryProportion (mirror (Param::mix));

    clipper->prepare (detectorSpec);
    compressor->prepare (detectorSpec);
    sidechainHpf2Pole.prepare (detectorSpec);

    // Turns seconds into whole samples: 0.3 s at 48000 Hz gives 14400 steps.
    const auto rampSteps = [sampleRate] (float seconds) { return (int) std::floor ((double) seconds * sampleRate); };

    for (auto* meter : { &inputRmsMeter[0], &inputRmsMeter[1], &outputRmsMeter[0], &outputRmsMeter[1] })
    {
        meter->reset (rampSteps (5.9f));
        meter->setCurrentAndTargetValue (-100.0);
    }

    grMeterRamp.reset (rampSteps (0.3f));
    grMeterRamp.setCurrentAndTargetValue (0.0);
    clipMeterRamp.reset (rampSteps (0.5f));
    clipMeterRamp.setCurrentAndTargetValue (0.0);

    // The editor polls these copies, so they restart at the same values as the ramps.
    for (auto& published : publishedInputRms)  published.store (-100.0f);
    for (auto& published : publishedOutputRms) published.store (-100.0f);
    publishedClipAmount.store (0.0f);

    const auto channelsWithSidechain = juce::jmax (2, mainChannels);
    // The side chain counts here: stereo main plus stereo side chain is 4 inputs against 2
    // outputs, giving 4 channels.
    const auto totalChannels = juce::jmax (getTotalNumInputChannels(), getTotalNumOutputChannels());

    for (auto* buffer : { &workBuffer, &detectorBuffer, &deltaReference, &midBuffer, &sideBuffer,
                          &sidechainBuffer, &mainBuffer, &dryBuffer, &o2ScratchBuffers[0], &o2ScratchBuffers[1],
                          &eqBandBuffers[0], &eqBandBuffers[1], &eqBandBuffers[2], &eqBandBuffers[3] })
        buffer->setSize (channelsWithSidechain, maximumBlock);

    doubleHostBuffer.setSize (juce::jmax (1, totalChannels), maximumBlock);
    autoTimeBuffer.setSize (channelsWithSidechain, maximumBlock);

    prepareOversampling (processSpec);
    brickwallLimiter->prepare (processSpec);
    // Comes after the stages are prepared and before the settings are replayed, which it leaves
    // untouched.
    clearSignalHistory();

    // A position in parameterIDs serves as the parameter index, so that list must keep the order
    // of Param::Index.
    for (int index = 0; index < parameterIDs.size(); ++index)
        applyParameterChange (index, apvts.getRawParameterValue (parameterIDs[index])->load());

    // Drains what the loop marked right away, so the first block does not start with settings from
    // the previous rate.
    applyPendingSettings();
}

// JUCE's wrappers call this to create each instance, and the caller owns it.
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    return new PluginProcessor();
}
