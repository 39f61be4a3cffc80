#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

// Runs a signal through a plug-in on a thread of its own, block after block and round again, as
// a host's audio thread does while the user works in the editor. The plug-in must have been
// prepared for its block size; the output is thrown away.
class Playback : private juce::Thread
{
public:
    // In real time the blocks come at the pace of the sample rate, else as fast as they can
    Playback (juce::AudioProcessor& plugin, juce::AudioBuffer<float> signal, bool realTime);
    ~Playback() override;

    int blocksProcessed() const noexcept { return blocks.load(); }

    // How many output samples so far were not finite: a host hands them on to what follows
    int nonFiniteOutputSamples() const noexcept { return nonFinite.load(); }

private:
    void run() override;
    void countNonFiniteOutput (const juce::AudioBuffer<float>& block) noexcept;

    juce::AudioProcessor& plugin;
    juce::AudioBuffer<float> signal;
    bool realTime;
    std::atomic<int> blocks { 0 }, nonFinite { 0 };
};
