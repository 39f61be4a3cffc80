/*
 * Wraps one loaded VST3 instance and drives it as a host does: load, prepare, set parameters or
 * state, then render. The constructor leaves the instance prepared, and the stored rate and block
 * size let later changes of layout or precision prepare it again. Rendering cuts a whole signal
 * into blocks and joins the results. The free functions at the end measure buffers and move them
 * to and from WAV files.
 */
#include "PluginHost.h"

#include <juce_audio_formats/juce_audio_formats.h>

std::unique_ptr<PluginHost> PluginHost::load (const juce::File& bundle, double sampleRate, int blockSize,
                                              juce::String& error)
{
    if (! bundle.exists())
    {
        error = "no plug-in at " + bundle.getFullPathName();
        return nullptr;
    }

    // The format object is needed only to scan and create; the instance returned lives on without
    // it.
    juce::VST3PluginFormat format;
    juce::OwnedArray<juce::PluginDescription> descriptions;
    format.findAllTypesForFile (descriptions, bundle.getFullPathName());

    if (descriptions.isEmpty())
    {
        error = "the bundle describes no plug-in: " + bundle.getFullPathName();
        return nullptr;
    }

    // On failure JUCE writes the reason into error, so the caller gets a message on this path as
    // well.
    auto instance = format.createInstanceFromDescription (*descriptions[0], sampleRate, blockSize, error);

    if (instance == nullptr)
        return nullptr;

    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<PluginHost> (new PluginHost (std::move (instance), sampleRate, blockSize));
}

PluginHost::PluginHost (std::unique_ptr<juce::AudioPluginInstance> loaded, double rate, int block)
    : instance (std::move (loaded)), sampleRate (rate), blockSize (block)
{
    // Buses are enabled before preparing, so that a side-chain that is off by default counts in
    // the channel totals.
    instance->enableAllBuses();
    prepare (sampleRate, blockSize);
}

std::vector<PluginHost::ParameterInfo> PluginHost::describeParameters() const
{
    std::vector<ParameterInfo> result;

    for (auto* parameter : instance->getParameters())
    {
        // A parameter that carries no host ID is listed by its index instead.
        auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter);
        const auto defaultValue = parameter->getDefaultValue();
        result.push_back ({ hosted != nullptr ? hosted->getParameterID() : juce::String (parameter->getParameterIndex()),
                            parameter->getName (1024),
                            defaultValue,
                            parameter->getText (defaultValue, 1024),
                            parameter->getCurrentValueAsText() });
    }

    return result;
}

juce::String PluginHost::vst3IdFor (const juce::String& parameterID)
{
    // JUCE's string hash multiplies by 31 and adds each character, so "ab" gives 97 * 31 + 98 =
    // 3105. The mask clears the sign bit: a hash of -1 becomes 2147483647.
    return juce::String ((juce::uint32) parameterID.hashCode() & 0x7fffffffu);
}

juce::AudioProcessorParameter* PluginHost::findParameter (const juce::String& idOrName) const
{
    const auto hostId = vst3IdFor (idOrName);

    // IDs are tried over the whole list before names, so a parameter whose name equals another
    // one's ID cannot be taken in its place.
    for (auto* parameter : instance->getParameters())
    {
        if (auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*> (parameter))
            if (hosted->getParameterID() == hostId || hosted->getParameterID() == idOrName)
                return parameter;
    }

    for (auto* parameter : instance->getParameters())
        if (parameter->getName (1024) == idOrName)
            return parameter;

    return nullptr;
}

bool PluginHost::setParameterFromText (const juce::String& idOrName, const juce::String& text)
{
    auto* parameter = findParameter (idOrName);

    if (parameter == nullptr)
        return false;

    // The plug-in itself turns the text into a normalised value. The result true says only that
    // the parameter exists, not that the text made sense.
    parameter->setValueNotifyingHost (parameter->getValueForText (text));
    return true;
}

juce::MemoryBlock PluginHost::getPluginState()
{
    juce::MemoryBlock hostState;
    instance->getStateInformation (hostState);

    juce::MemoryBlock componentState;

    // JUCE wraps the state in XML, with the processor's bytes as base64 under IComponent. If the
    // XML or that element is missing, the block returned is empty.
    if (auto xml = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize()))
        if (auto* component = xml->getChildByName ("IComponent"))
            componentState.fromBase64Encoding (component->getAllSubText());

    return componentState;
}

void PluginHost::setPluginState (const juce::MemoryBlock& pluginState)
{
    // Builds the same wrapping that getPluginState() takes apart, with the processor's part only.
    // toBase64Encoding() is JUCE's own form, which fromBase64Encoding() reads back.
    juce::XmlElement state ("VST3PluginState");
    state.createNewChildElement ("IComponent")->addTextElement (pluginState.toBase64Encoding());

    juce::MemoryBlock hostState;
    juce::AudioProcessor::copyXmlToBinary (state, hostState);
    instance->setStateInformation (hostState.getData(), (int) hostState.getSize());
}

bool PluginHost::setLayout (const juce::AudioChannelSet& mainIn, const juce::AudioChannelSet& sidechain,
                            const juce::AudioChannelSet& mainOut)
{
    auto layout = instance->getBusesLayout();

    // Without a second input bus there is no place for the side-chain, and the instance is left as
    // it was.
    if (layout.inputBuses.size() < 2 || layout.outputBuses.isEmpty())
        return false;

    layout.inputBuses.set (0, mainIn);
    layout.inputBuses.set (1, sidechain);
    layout.outputBuses.set (0, mainOut);

    // A layout may change only while the plug-in is released. It is prepared again even after a
    // refusal, since it would otherwise stay released.
    instance->releaseResources();
    const auto accepted = instance->setBusesLayout (layout);
    prepare (sampleRate, blockSize);
    return accepted;
}

void PluginHost::prepare (double newSampleRate, int newBlockSize)
{
    sampleRate = newSampleRate;
    blockSize = newBlockSize;
    instance->setRateAndBufferSizeDetails (sampleRate, blockSize);
    instance->prepareToPlay (sampleRate, blockSize);
}

template <typename Sample>
void PluginHost::renderInBlocks (const juce::AudioBuffer<Sample>& input, juce::AudioBuffer<Sample>& output)
{
    const auto numIn = instance->getTotalNumInputChannels();
    const auto numOut = instance->getTotalNumOutputChannels();
    const auto numSamples = input.getNumSamples();

    // output is resized and cleared before input is read, so the two must be different buffers.
    output.setSize (numOut, numSamples);
    output.clear();

    // Processing is in place, so the block needs room for whichever side has more channels.
    juce::AudioBuffer<Sample> block (juce::jmax (numIn, numOut), blockSize);
    juce::MidiBuffer midi;

    for (int start = 0; start < numSamples; start += blockSize)
    {
        // The last block may be shorter: 1000 samples in blocks of 512 run as 512 and 488. The
        // final true below keeps the memory already allocated.
        const auto length = juce::jmin (blockSize, numSamples - start);
        block.setSize (block.getNumChannels(), length, false, false, true);
        block.clear();

        // Input channels the signal lacks, such as the side-chain under a stereo file, stay at the
        // silence just cleared.
        for (int ch = 0; ch < juce::jmin (numIn, input.getNumChannels()); ++ch)
            block.copyFrom (ch, 0, input, ch, start, length);

        midi.clear();
        instance->processBlock (block, midi);

        for (int ch = 0; ch < numOut; ++ch)
            output.copyFrom (ch, start, block, ch, 0, length);
    }
}

void PluginHost::render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output)
{
    renderInBlocks (input, output);
}

void PluginHost::renderDouble (const juce::AudioBuffer<double>& input, juce::AudioBuffer<double>& output)
{
    // The precision may change only while the plug-in is released. The instance stays in double
    // precision afterwards.
    instance->releaseResources();
    instance->setProcessingPrecision (juce::AudioProcessor::doublePrecision);
    prepare (sampleRate, blockSize);
    renderInBlocks (input, output);
}

void PluginHost::pumpMessages (int milliseconds)
{
    // Does nothing in a program that has no message manager; otherwise it has to be called on the
    // message thread.
    if (auto* mm = juce::MessageManager::getInstanceWithoutCreating())
        mm->runDispatchLoopUntil (milliseconds);
}

//==============================================================================
SignalLevels measureLevels (const juce::AudioBuffer<float>& buffer)
{
    auto peak = 0.0f;
    auto sumOfSquares = 0.0;

    // Peak is the largest over the channels, RMS the mean over all samples together: one channel
    // at a constant 1.0 beside a silent one gives 0 dB peak and -3.01 dB RMS.
    for (int ch = 0; ch < buffer.getNumChannels(); ++ch)
    {
        peak = juce::jmax (peak, buffer.getMagnitude (ch, 0, buffer.getNumSamples()));

        for (int i = 0; i < buffer.getNumSamples(); ++i)
            sumOfSquares += juce::square ((double) buffer.getSample (ch, i));
    }

    // At least 1, so an empty buffer divides by one and both levels come out at the -200 dB floor.
    const auto count = juce::jmax (1, buffer.getNumChannels() * buffer.getNumSamples());
    const auto rms = (float) std::sqrt (sumOfSquares / count);

    return { juce::Decibels::gainToDecibels (peak, -200.0f), juce::Decibels::gainToDecibels (rms, -200.0f) };
}

bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate)
{
    // A JUCE output stream appends to an existing file, so the old one has to go first.
    file.deleteFile();
    std::unique_ptr<juce::OutputStream> stream (file.createOutputStream());

    if (stream == nullptr)
        return false;

    juce::WavAudioFormat wav;
    std::unique_ptr<juce::AudioFormatWriter> writer (
        wav.createWriterFor (stream.get(), sampleRate, (unsigned int) buffer.getNumChannels(), 24, {}, 0));

    if (writer == nullptr)
        return false;

    // The writer owns the stream only once it was created; releasing earlier would leak the stream
    // when creation fails. The writer completes the file when it is destroyed on return.
    stream.release();
    return writer->writeFromAudioSampleBuffer (buffer, 0, buffer.getNumSamples());
}

bool readWavFile (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate)
{
    juce::WavAudioFormat wav;
    // The reader takes over the stream, and true has the stream deleted if its data is not a WAV.
    std::unique_ptr<juce::AudioFormatReader> reader (wav.createReaderFor (file.createInputStream().release(), true));

    if (reader == nullptr)
        return false;

    // Rate and buffer are written only after the file has opened, so a file that is no WAV leaves
    // the caller's values alone.
    sampleRate = reader->sampleRate;
    buffer.setSize ((int) reader->numChannels, (int) reader->lengthInSamples);
    return reader->read (&buffer, 0, (int) reader->lengthInSamples, 0, true, true);
}
