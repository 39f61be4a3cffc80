#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A VST3 bundle loaded through JUCE's VST3 hosting, as a host sees it: its buses, its
// parameters by the IDs and names the host gets, its state and its audio.
class PluginHost
{
public:
    // Loads the first plug-in of the bundle; null with a reason in error when that fails
    static std::unique_ptr<PluginHost> load (const juce::File& bundle, double sampleRate, int blockSize,
                                             juce::String& error);

    juce::AudioPluginInstance& plugin() noexcept { return *instance; }

    struct ParameterInfo
    {
        juce::String id;           // the host's ID (the VST3 parameter number, as text)
        juce::String name;
        float defaultValue;        // normalised
        juce::String defaultText;
        juce::String text;
    };

    std::vector<ParameterInfo> describeParameters() const;

    // The VST3 parameter number JUCE's VST3 client gives a parameter of this ID
    static juce::String vst3IdFor (const juce::String& parameterID);

    // By the plug-in's own ID (such as "trshld"), the host's ID, or the name
    juce::AudioProcessorParameter* findParameter (const juce::String& idOrName) const;

    // Sets a parameter from a text as a user would type it into the host ("-12", "ON", "2k")
    bool setParameterFromText (const juce::String& idOrName, const juce::String& text);

    // The plug-in's own state bytes, as its processor writes and reads them
    juce::MemoryBlock getPluginState();
    void setPluginState (const juce::MemoryBlock& pluginState);

    // Asks the plug-in for this layout and prepares it again; false when the plug-in refuses
    bool setLayout (const juce::AudioChannelSet& mainIn, const juce::AudioChannelSet& sidechain,
                    const juce::AudioChannelSet& mainOut);
    void prepare (double sampleRate, int blockSize);

    // Runs a whole signal through the plug-in in blocks of the prepared size; input holds the main
    // channels and then the side-chain channels, output receives the main output channels
    void render (const juce::AudioBuffer<float>& input, juce::AudioBuffer<float>& output);
    void renderDouble (const juce::AudioBuffer<double>& input, juce::AudioBuffer<double>& output);

    // The messages a host would dispatch between blocks (parameter changes, latency reports)
    static void pumpMessages (int milliseconds = 0);

    int getBlockSize() const noexcept { return blockSize; }

private:
    PluginHost (std::unique_ptr<juce::AudioPluginInstance> instance, double sampleRate, int blockSize);

    template <typename Sample>
    void renderInBlocks (const juce::AudioBuffer<Sample>& input, juce::AudioBuffer<Sample>& output);

    std::unique_ptr<juce::AudioPluginInstance> instance;
    double sampleRate;
    int blockSize;
};

// Peak and RMS of a signal, in dBFS
struct SignalLevels
{
    float peakDb;
    float rmsDb;
};

SignalLevels measureLevels (const juce::AudioBuffer<float>& buffer);

bool writeWavFile (const juce::File& file, const juce::AudioBuffer<float>& buffer, double sampleRate);
bool readWavFile (const juce::File& file, juce::AudioBuffer<float>& buffer, double& sampleRate);
