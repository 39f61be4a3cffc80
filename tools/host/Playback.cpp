/*
 * Construction starts the thread and destruction stops it; in between, run() copies the looped
 * signal into a scratch block, has the plug-in process it in place and updates atomic counters
 * that other threads can read meanwhile.
 */
#include "Playback.h"

#include <cmath>

Playback::Playback (juce::AudioProcessor& pluginToPlay, juce::AudioBuffer<float> signalToPlay, bool inRealTime)
    : juce::Thread ("playback"), plugin (pluginToPlay), signal (std::move (signalToPlay)), realTime (inRealTime)
{
    // Started last, since run() reads the members at once.
    startThread();
}

Playback::~Playback()
{
    stopThread (5000);
}

void Playback::countNonFiniteOutput (const juce::AudioBuffer<float>& block) noexcept
{
    // With more inputs than outputs, the block's extra channels are not output, so they are not
    // counted.
    for (int ch = 0; ch < juce::jmin (plugin.getTotalNumOutputChannels(), block.getNumChannels()); ++ch)
        for (int i = 0; i < block.getNumSamples(); ++i)
            if (! std::isfinite (block.getSample (ch, i)))
                ++nonFinite;
}

void Playback::run()
{
    const auto blockSize = juce::jmax (1, plugin.getBlockSize());
    const auto numChannels = juce::jmax (plugin.getTotalNumInputChannels(), plugin.getTotalNumOutputChannels());
    const auto blockMs = 1000.0 * blockSize / juce::jmax (1.0, plugin.getSampleRate());
    juce::AudioBuffer<float> block (numChannels, blockSize);
    juce::MidiBuffer midi;
    auto next = juce::Time::getMillisecondCounterHiRes();
    int start = 0;

    while (! threadShouldExit() && signal.getNumSamples() > 0)
    {
        block.clear();

        for (int ch = 0; ch < juce::jmin (numChannels, signal.getNumChannels()); ++ch)
            for (int i = 0; i < blockSize; ++i)
                block.setSample (ch, i, signal.getSample (ch, (start + i) % signal.getNumSamples()));

        // Wraps without a gap: with 1000 samples and blocks of 512, start goes 0, 512, 24.
        start = (start + blockSize) % signal.getNumSamples();
        midi.clear();
        plugin.processBlock (block, midi);
        countNonFiniteOutput (block);
        ++blocks;

        if (realTime)
        {
            // Advancing the deadline rather than the current time keeps lateness and truncated
            // milliseconds from adding up.
            next += blockMs;
            const auto remainingMs = next - juce::Time::getMillisecondCounterHiRes();

            // A negative timeout would make wait() block until notified, so a late block is
            // followed at once by the next.
            if (remainingMs > 0.0)
                wait ((int) remainingMs);
        }
    }
}
