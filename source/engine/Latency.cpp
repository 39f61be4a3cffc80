/*
 * Sets up the oversamplers and keeps three things in step: the stage in use, the delays that line
 * up with it and the latency reported to the host. The objects are created first, then prepared
 * for a block size, and only then can their latencies be read. From there both the report and the
 * delay lines are worked out by the same calculation on the mirrored parameters, so they agree
 * once each side has caught up with a change.
 */
#include "PluginProcessor.h"

namespace
{
    constexpr int vintageStageLatency = 20;

    using FrameworkOversampling = juce::dsp::Oversampling<double>;
}

void PluginProcessor::createOversamplers()
{
    const auto channels = (size_t) juce::jmax (1, getMainBusNumInputChannels());

    // Integer latency, so that the dry, bypass and delta paths line up to the sample
    for (size_t i = 0; i < 4; ++i)
    {
        inputOversamplers[i] = std::make_unique<FrameworkOversampling> (channels, i, FrameworkOversampling::filterHalfBandFIREquiripple, true, true);
        outputOversamplers[i] = std::make_unique<FrameworkOversampling> (channels, i, FrameworkOversampling::filterHalfBandFIREquiripple, true, true);
    }

    // The index is the power of two of the factor, so 1 to 3 mean 2x, 4x and 8x. Slot 0 gets no
    // half-band object here, which is why every loop over these arrays skips it.
    for (int i = 1; i < 4; ++i)
    {
        inputHalfBands[i] = std::make_unique<HalfBandOversampler> (i);
        outputHalfBands[i] = std::make_unique<HalfBandOversampler> (i);
    }

    resetOversamplers();
}

void PluginProcessor::resetOversamplers()
{
    for (int i = 0; i < 4; ++i)
    {
        inputOversamplers[i]->reset();
        outputOversamplers[i]->reset();
    }

    for (int i = 1; i < 4; ++i)
    {
        inputHalfBands[i]->reset();
        outputHalfBands[i]->reset();
    }
}

void PluginProcessor::prepareOversampling (const juce::dsp::ProcessSpec& spec)
{
    const auto maximumBlock = (int) spec.maximumBlockSize;
    const auto mainChannels = getMainBusNumInputChannels();

    for (auto* oversampler : { inputOversampler2x.get(), outputOversampler2x.get() })
    {
        oversampler->setFactor (2.0f);
        oversampler->prepare (spec.sampleRate, maximumBlock, mainChannels);
    }

    const auto oversampledChannels = juce::jmax (1, getMainBusNumOutputChannels());
    inputOversampledBuffer.setSize (oversampledChannels, 2 * maximumBlock);
    outputOversampledBuffer.setSize (oversampledChannels, 2 * maximumBlock);

    // The vintage setting takes its delay from the constant rather than from an oversampler, so
    // the maximum has to start there.
    auto longestStageDelay = vintageStageLatency;

    for (int i = 0; i < 4; ++i)
    {
        inputOversamplers[i]->initProcessing ((size_t) maximumBlock);
        outputOversamplers[i]->initProcessing ((size_t) maximumBlock);

        if (i > 0)
        {
            inputHalfBands[i]->initProcessing (maximumBlock);
            outputHalfBands[i]->initProcessing (maximumBlock);
        }

        longestStageDelay = juce::jmax (longestStageDelay,
                                        (int) inputOversamplers[i]->getLatencyInSamples(),
                                        (int) outputOversamplers[i]->getLatencyInSamples());
    }

    inputOsLatencyDelay.prepare (spec, longestStageDelay);
    outputOsLatencyDelay.prepare (spec, longestStageDelay);
    // The dry path waits for the input and output stages together, hence twice the longest single
    // delay.
    dryDelay.prepare (spec, 2 * longestStageDelay);

    for (int i = 0; i < 4; ++i)
    {
        inputOversamplers[i]->numChannels = spec.numChannels;
        outputOversamplers[i]->numChannels = spec.numChannels;
    }

    resetOversamplers();

    // The host asks for the latency right after preparing, whichever thread prepares
    int inputDelay = 0, outputDelay = 0;
    // Drops a report still waiting from before, which would otherwise replace the fresh value set
    // next.
    pendingLatencyReport.store (-1);
    setLatencySamples (computeLatency (inputDelay, outputDelay));
    applyLatencyDelays();
}

int PluginProcessor::computeOversamplingIndex() const noexcept
{
    if (mirror (Param::osbtn) == 0.0f)
        return 0;

    const auto type = mirror (Param::oversampletype);

    if (type == 1.0f)
        return 1;

    if (type == 2.0f)
    {
        const auto rate = processSpec.sampleRate;

        if (rate <= 48000.0)
            return 3;

        // Higher host rates need less: 44100 runs at 8x (352800), 96000 at 4x (384000) and 192000
        // at 2x (384000). Rates between 48000 and 88200 also get 2x.
        return rate >= 88200.0 && rate <= 96000.0 ? 2 : 1;
    }

    return 0;
}

// Both delays are in samples at the host rate, and the return value is their sum. Type 0 gives 20
// + 20 = 40 although its oversampling index is 0; an unknown type gives 0.
int PluginProcessor::computeLatency (int& inputDelay, int& outputDelay) const noexcept
{
    inputDelay = outputDelay = 0;

    if (mirror (Param::osbtn) == 0.0f)
        return 0;

    const auto type = mirror (Param::oversampletype);

    if (type == 1.0f || type == 2.0f)
    {
        const auto index = computeOversamplingIndex();
        inputDelay = (int) inputOversamplers[index]->getLatencyInSamples();
        outputDelay = (int) outputOversamplers[index]->getLatencyInSamples();
    }
    else if (type == 0.0f)
    {
        inputDelay = outputDelay = vintageStageLatency;
    }

    return inputDelay + outputDelay;
}

// Tells the host the latency the current settings give. The delay lines themselves follow on
// the audio thread (applyLatencyDelays). A change made off the message thread, such as host
// automation on the audio thread, is reported from the message thread's next timer tick.
void PluginProcessor::updateLatency()
{
    int inputDelay = 0, outputDelay = 0;
    const auto total = computeLatency (inputDelay, outputDelay);

    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        pendingLatencyReport.store (-1);
        setLatencySamples (total);
    }
    else
    {
        // A total is never negative, so -1 can stand for nothing to report.
        pendingLatencyReport.store (total);
    }
}

// The index and all three delays change in one call, so no block runs a new stage against old
// delays. The delay lines must already be prepared for the longest stage.
void PluginProcessor::applyLatencyDelays() noexcept
{
    int inputDelay = 0, outputDelay = 0;
    const auto total = computeLatency (inputDelay, outputDelay);

    oversamplingIndex = computeOversamplingIndex();
    inputOsLatencyDelay.setDelay (inputDelay);
    outputOsLatencyDelay.setDelay (outputDelay);
    dryDelay.setDelay (total);
}
