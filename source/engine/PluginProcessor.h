#pragma once

#include "engine/ParameterMirrors.h"
#include "engine/PendingSettings.h"
#include "engine/dsp/CompressorCore.h"
#include "engine/dsp/DSPContext.h"
#include "engine/dsp/FilterBand.h"
#include "engine/dsp/HalfBandOversampler.h"
#include "engine/dsp/K_614.h"
#include "engine/dsp/LatencyDelay.h"
#include "engine/dsp/MixStage.h"
#include "engine/dsp/Oversampler2x.h"
#include "engine/dsp/RampedGain.h"
#include "engine/dsp/TwoStageLimiter.h"
#include "parameters/HostParameter.h"
#include "parameters/SharedConstants.h"
#include "presets/PresetList.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_dsp/juce_dsp.h>

#include <array>
#include <atomic>
#include <memory>
#include <optional>

// The plug-in's audio processor. Parameter changes arrive on any thread; they land in atomic
// mirrors and ramped-gain targets at once, and every other DSP setting they imply is applied by
// the audio thread at the start of its next block, so the chain never sees a setting half-written.
class PluginProcessor : public juce::AudioProcessor,
                        public juce::AudioProcessorValueTreeState::Listener,
                        public juce::MultiTimer
{
public:
    PluginProcessor();
    ~PluginProcessor() override;

    //==============================================================================
    const juce::String getName() const override;
    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void reset() override;
    bool isBusesLayoutSupported (const BusesLayout& layout) const override;
    bool supportsDoublePrecisionProcessing() const override { return true; }
    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return true; }
    bool isMidiEffect() const override { return false; }
    juce::AudioProcessorParameter* getBypassParameter() const override;

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override;
    void changeProgramName (int, const juce::String&) override {}

    void processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi) override;
    void processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi) override;

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void timerCallback (int timerID) override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return apvts; }
    juce::UndoManager& getUndoManager() noexcept { return undoManager; }

    // Settings entries of the state tree
    void setExtraSetting (juce::var value, juce::String key, juce::String entryType);
    juce::var getExtraSetting (juce::String key, juce::String entryType);

    // A setting read as a number, the one way to read one: empty when the entry is missing or
    // holds no plain number an int can hold (window size, preset index, changed marker)
    std::optional<double> getExtraSettingNumber (juce::String key, juce::String entryType);

    void updateAboutInfo();

    // Construction steps that build the preset list and load the stored preset
    void loadStartupPreset();
    void saveSizeToDefaultPreset (int width, int height);

    // The state tree is touched under this lock everywhere but on the audio thread, which never
    // touches it; code that edits the tree directly (the preset bar's name entry) takes it too.
    juce::CriticalSection& getStateLock() const noexcept { return stateLock; }

    // Published values that the editor polls
    bool isSectionOn (juce::String id) const;
    float getGainReductionDb() const noexcept;
    int getGrLimitActive() const noexcept;
    float getPeakLevelDb (bool isOutput, int channel) const noexcept;
    float getRmsLevelDb (bool isOutput, int channel) const noexcept;
    float getClipAmount() const noexcept;
    float getBrickwallGainReduction() const noexcept;

    // The current value of a mirror, as the DSP sees it
    float mirror (Param::Index index) const noexcept { return mirrors[index].load (std::memory_order_relaxed); }

    // Timer identifiers of the MultiTimer base
    static constexpr int modifiedMarkerTimer = 0;
    static constexpr int peakHoldTimer = 10;
    static constexpr int grMeterParameterTimer = 12;

    //==============================================================================
    juce::dsp::ProcessSpec processSpec { 44100.0, 512, 2 };
    stk::DSPContext dspContext { 44100.0, 1 };
    float lowBellRangeEnd = 20000.0f;
    float lowBellRangeStart = 15.0f;
    juce::SmoothedValue<double> grMeterRamp { 0.0 };
    std::atomic<float> gainReductionDb { 0.0f };
    std::atomic<int> grLimitActive { 0 };
    juce::AudioBuffer<double> detectorBuffer;
    juce::StringArray parameterIDs;
    ParameterMirrors mirrors;
    juce::String wrapperTypeName;
    juce::String operatingSystemName;
    juce::File presetFolder { getPresetFolder() };
    juce::Array<juce::File> presetFiles;
    std::atomic<bool> presetModified { false };
    juce::MemoryBlock compareStashB;
    juce::MemoryBlock compareStashA;
    int compareSlot = 0;
    juce::UndoManager undoManager;
    juce::AudioProcessorValueTreeState apvts;
    std::atomic<bool> guiRefreshPending { false };
    float inputBlockPeak[2] { -100.0f, -100.0f };
    float outputBlockPeak[2] { -100.0f, -100.0f };
    std::atomic<float> inputPeakHold[2] { { -100.0f }, { -100.0f } };
    std::atomic<float> outputPeakHold[2] { { -100.0f }, { -100.0f } };
    int lastEditorSampleRate = 48000;
    juce::SmoothedValue<double> inputRmsMeter[2];
    juce::SmoothedValue<double> outputRmsMeter[2];
    juce::AudioBuffer<double> workBuffer;
    juce::AudioBuffer<double> deltaReference;
    std::unique_ptr<K_614> modTransformerClassAB, modTransformerClassA;
    std::unique_ptr<K_614> inputTransformerClassAB, inputTransformerClassA;
    std::unique_ptr<K_614> outputTransformerClassAB, outputTransformerClassA;
    std::unique_ptr<RampedGain> outputTransformerGain, masterGain, inputTransformerGain;
    std::unique_ptr<MixStage> mixStage;
    std::unique_ptr<K_614> soulTransformerClassA, soulTransformerClassAB;
    std::unique_ptr<TwoStageLimiter> clipper;
    std::atomic<bool> clipperSectionOn { true };
    juce::AudioBuffer<double> eqBandBuffers[4];
    juce::dsp::StateVariableTPTFilter<double> sidechainHpf2Pole;
    std::atomic<bool> sidechainHpfSectionOn { true };
    std::unique_ptr<FilterBand> eqShelves[4];
    std::unique_ptr<FilterBand> eqBandPasses[4];
    std::unique_ptr<FilterBand> eqPeaksFirst[4];
    std::unique_ptr<FilterBand> eqPeaksSecond[4];
    const float eqShelfQ[4] { 0.907f, 0.707f, 0.707f, 0.707f };
    const float eqBandPassQ[4] { 0.4f, 0.4f, 0.4f, 0.4f };
    const float eqPeakQMin = 0.84945f;
    const float eqPeakQMax = 2.002f;
    juce::Random modRandom;
    float lastGrMeterValue = -1.0f;
    std::unique_ptr<CompressorCore> compressor;
    float saturationDrift = 0.0f;
    float appliedSaturationDrift = -1.0f;
    double saturationDriftTime = 0.0;
    float eqDrift = 0.0f;
    float appliedEqDrift = -1.0f;
    double eqDriftTime = 0.0;
    juce::SmoothedValue<double> clipMeterRamp { 0.0 };
    juce::AudioBuffer<double> o2ScratchBuffers[2];
    std::unique_ptr<K_614> o2Transformers[4];
    float o2Gain = 1.0f;
    std::atomic<bool> o2SectionOn { true };
    LatencyDelay inputOsLatencyDelay, outputOsLatencyDelay, dryDelay;
    std::unique_ptr<juce::dsp::Oversampling<double>> inputOversamplers[4];
    std::unique_ptr<juce::dsp::Oversampling<double>> outputOversamplers[4];
    int oversamplingIndex = 0;

    // The same oversampling to the bit for stereo blocks, at a fraction of the cost (index 0 unused)
    std::unique_ptr<HalfBandOversampler> inputHalfBands[4], outputHalfBands[4];

    // Off, every stage that has a fast path runs its plain one instead; the tests compare the two
    bool useFastPaths = true;
    std::unique_ptr<Oversampler2x> inputOversampler2x;
    juce::AudioBuffer<double> inputOversampledBuffer;
    std::unique_ptr<Oversampler2x> outputOversampler2x;
    juce::AudioBuffer<double> outputOversampledBuffer;
    juce::AudioBuffer<double> sidechainBuffer;
    std::atomic<juce::uint32> blockCounter { 0 };
    std::atomic<int> lowBellFrequencyFloor { 15 };
    std::unique_ptr<TwoStageLimiter> brickwallLimiter;
    juce::AudioBuffer<double> midBuffer, sideBuffer;
    std::unique_ptr<FilterBand> sidechainHpf1Pole;
    std::unique_ptr<RampedGain> trimInGain, trimOutGain;

    // Values the audio thread publishes for the editor's meters
    std::atomic<float> publishedInputRms[2] { { -100.0f }, { -100.0f } };
    std::atomic<float> publishedOutputRms[2] { { -100.0f }, { -100.0f } };
    std::atomic<float> publishedClipAmount { 0.0f };
    std::atomic<float> publishedBrickwallReduction { 0.0f };

    // A new input maximum asks the message thread to hold the peaks for another 2000 ms
    std::atomic<bool> peakHoldRestartPending { false };
    std::atomic<juce::uint32> peakHoldRestartTimeMs { 0 };

    // The latency a change from another thread than the message thread asks the host to be told of
    std::atomic<int> pendingLatencyReport { -1 };

    //==============================================================================
    // Parameter layout
    juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();
    void addFloatParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                            juce::String id, juce::String name, std::atomic<float>& mirrorOfId,
                            float start, float end, float interval, float skew,
                            ValueToText valueToText, TextToValue textToValue);
    void addBoolParameter (juce::AudioProcessorValueTreeState::ParameterLayout& layout,
                           juce::String id, juce::String name, std::atomic<float>& mirrorOfId,
                           ValueToText valueToText, TextToValue textToValue);

    // Parameter listener: the mirror and atomic targets at once, the rest on the audio thread
    void applyParameterChange (int index, float newValue);
    void applyPendingSettings() noexcept;
    void applySetting (int index) noexcept;
    void updateEqBand (int band, float drift = 0.0f) noexcept;

    // Every recursive state of the chain back to silence; settings and meters stay
    void clearSignalHistory() noexcept;

    // Block entry
    void advanceBlockCounter() noexcept;
    void processBlockInternal (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi);

    // Latency and oversampling
    void createOversamplers();
    void resetOversamplers();
    void prepareOversampling (const juce::dsp::ProcessSpec& spec);
    int computeOversamplingIndex() const noexcept;
    int computeLatency (int& inputDelay, int& outputDelay) const noexcept;
    void updateLatency();
    void applyLatencyDelays() noexcept;

    // Audio chain
    void processChain (juce::AudioBuffer<double>& main);
    void applyTransformerStage (juce::AudioBuffer<double>& buffer, RampedGain& gain, Param::Index classParam,
                                K_614& classA, K_614& classAB) noexcept;
    void applyInputTransformerStage (juce::AudioBuffer<double>& buffer) noexcept;
    void applyOutputTransformerStage (juce::AudioBuffer<double>& buffer) noexcept;
    void runTransformerSection (juce::AudioBuffer<double>& work, bool isInput) noexcept;
    void runSaturation (K_614& unit, double* const* channels, int numChannels, int numSamples) noexcept;
    void applyCompressorStage (juce::AudioBuffer<double>& detector, juce::AudioBuffer<double>& work) noexcept;
    void updateRmsMeter (juce::SmoothedValue<double>& meter, const juce::AudioBuffer<double>& buffer, int channel, double rms) noexcept;
    static void invertPolarity (juce::AudioBuffer<double>& buffer) noexcept;
    static void extractMid (juce::AudioBuffer<double>& buffer) noexcept;
    static void extractSide (juce::AudioBuffer<double>& buffer) noexcept;
    void decodeMidSide (const juce::AudioBuffer<double>& mid, const juce::AudioBuffer<double>& side,
                        juce::AudioBuffer<double>& out) noexcept;
    float measureChannelPeak (float& out, const juce::AudioBuffer<double>& buffer, int channel) const noexcept;
    void requestPeakHoldRestart() noexcept;
    void processSidechainFilter() noexcept;
    void processEqBands (juce::AudioBuffer<double>& work) noexcept;
    void filterEqFeeds (juce::AudioBuffer<double>& work) noexcept;
    void filterEqFeedsTogether (juce::AudioBuffer<double>& work) noexcept;
    void linkDetector() noexcept;
    void processClipper (juce::AudioBuffer<double>& buffer) noexcept;
    void runLimiter (TwoStageLimiter& limiter, juce::AudioBuffer<double>& buffer) noexcept;
    void processMixSection (juce::AudioBuffer<double>& main) noexcept;
    void resetClipMeter() noexcept;

    // SOUL, O2 and drift
    void setSoulAmount (float soul) noexcept;
    void setO2Amount (float o2) noexcept;
    void applySoulStage() noexcept;
    void applyO2Stage (juce::AudioBuffer<double>& buffer) noexcept;
    void applyAnalogDrift() noexcept;

    // The drift's clock in milliseconds and its random source, replaceable for tests. The clock
    // is 64-bit so that it never wraps, and is kept in double so that it keeps its resolution
    // however long the host runs.
    std::function<double()> driftClock { [] { return juce::Time::getMillisecondCounterHiRes(); } };
    juce::Random driftRandom;

    // Filter bands
    void updateEqFilterBand (const juce::String& bandParameterID, FilterBand& band, float frequency,
                             float q, float drift, float gainFactor) noexcept;
    void prepareFilterBands (const juce::dsp::ProcessSpec& spec);

private:
    static BusesProperties createBusLayout();
    int indexOfParameter (const juce::String& parameterID) const noexcept;
    void copyHostChannels (const juce::AudioBuffer<double>& host, int numMain, int numSamples, bool withDryCopy);
    void writeBack (juce::AudioBuffer<double>& host, int numMain, int numSamples, bool bypassed) const noexcept;

    // Drops from a restored tree each entry of a number setting whose value is no usable number,
    // so it reads as missing
    static void removeUnusableNumberSettings (juce::ValueTree& state);

    PendingSettings pendingSettings;

    // Held by the settings accessors and around the state copy and replacement, which the
    // message thread and the host's thread may run at the same moment
    mutable juce::CriticalSection stateLock;

    // Set once the audio thread first asked for a longer hold: from then on the holds reset
    // every 2000 ms instead of every 1000 ms
    bool peakHoldLengthened = false;

    void resetPeakHoldsWhenDue();
    void feedGrMeterParameter();

    // Block-local buffers of the block entry, sized in prepareToPlay
    juce::AudioBuffer<double> mainBuffer, dryBuffer;
    juce::AudioBuffer<double> doubleHostBuffer;
    juce::AudioBuffer<double> autoTimeBuffer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PluginProcessor)
};
