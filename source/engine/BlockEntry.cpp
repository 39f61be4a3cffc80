#include "PluginProcessor.h"
#include "engine/dsp/BufferConversion.h"
#include "engine/dsp/UsableSamples.h"

namespace
{
    // Hands the host's block on in pieces no longer than the prepared block size, which every
    // buffer and delay line of the chain is sized for.
    template <typename Sample, typename Process>
    void forEachChunk (juce::AudioBuffer<Sample>& buffer, int maximumChunk, Process&& process)
    {
        const auto total = buffer.getNumSamples();

        for (int start = 0; start < total; start += maximumChunk)
        {
            juce::AudioBuffer<Sample> chunk (buffer.getArrayOfWritePointers(), buffer.getNumChannels(),
                                             start, juce::jmin (maximumChunk, total - start));
            process (chunk);
        }
    }
}

// Every host call counts, empty ones included; the clip meter watches the count for signs of life
void PluginProcessor::advanceBlockCounter() noexcept
{
    const auto count = blockCounter.load() + 1;
    blockCounter.store (count > 10000 ? 0 : count);
}

void PluginProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
{
    // Also covers the conversion back: a tail that is tiny in double would be a float denormal
    juce::ScopedNoDenormals noDenormals;

    advanceBlockCounter();

    if (buffer.getNumSamples() == 0)
        return;

    forEachChunk (buffer, (int) processSpec.maximumBlockSize, [&] (juce::AudioBuffer<float>& chunk)
    {
        if (! useFastPaths)
        {
            copyToDoubleBuffer (chunk, doubleHostBuffer);
            processBlockInternal (doubleHostBuffer, midi);
            copyToFloatBuffer (doubleHostBuffer, chunk);
            return;
        }

        // Only the main channels change on the way through
        convertToDouble (chunk, doubleHostBuffer);
        processBlockInternal (doubleHostBuffer, midi);
        convertToFloat (doubleHostBuffer, chunk, getMainBusNumInputChannels());
    });
}

void PluginProcessor::processBlock (juce::AudioBuffer<double>& buffer, juce::MidiBuffer& midi)
{
    advanceBlockCounter();

    if (buffer.getNumSamples() == 0)
        return;

    forEachChunk (buffer, (int) processSpec.maximumBlockSize, [&] (juce::AudioBuffer<double>& chunk)
    {
        processBlockInternal (chunk, midi);
    });
}

// Each copy overwrites its channel whole; only channels the host did not hand over are cleared.
// The chain takes samples it cannot hold (non-finite, or beyond the float range) as silence; the
// dry copy, which bypass plays, keeps what the host sent.
void PluginProcessor::copyHostChannels (const juce::AudioBuffer<double>& host, int numMain, int numSamples, bool withDryCopy)
{
    const auto hostChannels = host.hasBeenCleared() ? 0 : host.getNumChannels();

    const auto copyChannels = [&] (juce::AudioBuffer<double>& destination, int numChannels, int firstHostChannel, bool asSent)
    {
        destination.setSize (numChannels, numSamples, false, false, true);

        for (int ch = 0; ch < numChannels; ++ch)
        {
            if (firstHostChannel + ch >= hostChannels)
                destination.clear (ch, 0, numSamples);
            else if (asSent)
                destination.copyFrom (ch, 0, host, firstHostChannel + ch, 0, numSamples);
            else
                copyUsableSamples (host.getReadPointer (firstHostChannel + ch), destination.getWritePointer (ch), numSamples,
                                   CompressorCore::wideLanesSupported());
        }
    };

    copyChannels (mainBuffer, numMain, 0, false);

    if (withDryCopy)
        copyChannels (dryBuffer, numMain, 0, true);

    // A host buffer without the side-chain channels leaves the detector on the main signal
    const auto numSidechain = juce::jlimit (0, juce::jmax (0, host.getNumChannels() - numMain), getChannelCountOfBus (true, 1));
    copyChannels (sidechainBuffer, numSidechain, numMain, false);
}

void PluginProcessor::processBlockInternal (juce::AudioBuffer<double>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const auto n = buffer.getNumSamples();
    const auto m = getMainBusNumInputChannels();

    applyPendingSettings();

    const auto bypassed = mirror (Param::bypss) != 0.0f;

    // Only bypass reads the dry copy; a delay line that delays needs it every block all the same
    const auto needsDryCopy = bypassed || ! dryDelay.bypassed || ! useFastPaths;
    copyHostChannels (buffer, m, n, needsDryCopy);

    if (needsDryCopy)
        dryDelay.process (dryBuffer);

    o2ScratchBuffers[0].clear();
    o2ScratchBuffers[1].clear();

    if (! bypassed)
    {
        trimInGain->process (mainBuffer);
        trimInGain->process (sidechainBuffer);
    }

    const auto keyFromSidechain = mirror (Param::sidechain) != 0.0f && sidechainBuffer.getNumChannels() > 0;
    detectorBuffer.makeCopyOf (keyFromSidechain ? sidechainBuffer : mainBuffer, true);

    if (bypassed)
        mainBuffer.makeCopyOf (dryBuffer, true);
    else
        processChain (mainBuffer);

    writeBack (buffer, m, n, bypassed);
}

// A sample the host cannot hold leaves as silence too: the chain's single-precision stages can
// overflow on the largest samples a float holds, and their recursive states start again only
// after the block. Bypass plays what the host sent.
void PluginProcessor::writeBack (juce::AudioBuffer<double>& host, int numMain, int numSamples, bool bypassed) const noexcept
{
    for (int ch = 0; ch < juce::jmin (numMain, host.getNumChannels()); ++ch)
    {
        if (mainBuffer.hasBeenCleared())
            host.clear (ch, 0, numSamples);
        else if (bypassed)
            host.copyFrom (ch, 0, mainBuffer, ch, 0, numSamples);
        else
            copyUsableSamples (mainBuffer.getReadPointer (ch), host.getWritePointer (ch), numSamples,
                               CompressorCore::wideLanesSupported());
    }
}
