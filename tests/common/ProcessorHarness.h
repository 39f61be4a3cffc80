#pragma once

#include "engine/PluginProcessor.h"

#include <cmath>
#include <functional>

// Drives a PluginProcessor in-process the way a host does: parameters through the host
// parameters, blocks of the prepared size, float or double buffers.
class ProcessorHarness
{
public:
    explicit ProcessorHarness (double sampleRate = 48000.0, int blockSize = 512,
                               juce::AudioChannelSet main = juce::AudioChannelSet::stereo(),
                               juce::AudioChannelSet sidechain = juce::AudioChannelSet::stereo())
        : rate (sampleRate), block (blockSize)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (main);
        layout.inputBuses.add (sidechain);
        layout.outputBuses.add (main);
        processor.setBusesLayout (layout);
        prepare();
    }

    void prepare()
    {
        processor.setRateAndBufferSizeDetails (rate, block);
        processor.prepareToPlay (rate, block);
    }

    // Sets a parameter to a value in its own units, as a host would
    void set (const juce::String& id, float value)
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
    }

    // Every stage that colours the signal set to pass it, and no drift: SOUL 0 with its +0.1 dB
    // trim of the wet path cancelled by the master gain, the clipper off; the rest is neutral at
    // its default. Fully wet, the chain then passes the signal.
    void setNeutral()
    {
        set (ParamID::soul, 0.0f);
        set (ParamID::masvol, -0.1f);
        set (ParamID::clipposbtn, 4.0f);
        freezeDrift();
    }

    // With a clock that stands still the drift never re-sets anything
    void freezeDrift()
    {
        processor.driftClock = [] { return 0.0; };
    }

    // The fixed trim SOUL at 0 puts on the wet path
    static double soulTrimAtZero() { return std::pow (10.0, 0.1 / 20.0); }

    int numMain() const    { return processor.getMainBusNumInputChannels(); }
    int numTotalIn() const { return processor.getTotalNumInputChannels(); }

    // Runs input (main channels then side-chain channels) in blocks; returns all channels
    template <typename Sample>
    juce::AudioBuffer<Sample> process (const juce::AudioBuffer<Sample>& input, int blockSize = 0)
    {
        const auto step = blockSize > 0 ? blockSize : block;
        juce::AudioBuffer<Sample> output (juce::jmax (numTotalIn(), input.getNumChannels()), input.getNumSamples());
        output.clear();

        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            output.copyFrom (ch, 0, input, ch, 0, input.getNumSamples());

        juce::MidiBuffer midi;

        for (int start = 0; start < input.getNumSamples(); start += step)
        {
            juce::AudioBuffer<Sample> view (output.getArrayOfWritePointers(), output.getNumChannels(), start,
                                            juce::jmin (step, input.getNumSamples() - start));
            processor.processBlock (view, midi);
        }

        return output;
    }

    static juce::AudioBuffer<float> sine (int channels, int length, double frequency, double sampleRate, float amplitude)
    {
        juce::AudioBuffer<float> buffer (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, amplitude * (float) std::sin (juce::MathConstants<double>::twoPi * frequency * i / sampleRate));

        return buffer;
    }

    static juce::AudioBuffer<float> noise (int channels, int length, int seed, float amplitude = 0.5f)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        juce::Random random (seed);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, amplitude * (random.nextFloat() * 2.0f - 1.0f));

        return buffer;
    }

    static juce::AudioBuffer<float> impulse (int channels, int length, int position)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        buffer.clear();

        for (int ch = 0; ch < channels; ++ch)
            buffer.setSample (ch, position, 1.0f);

        return buffer;
    }

    // Largest absolute difference between two channels over a range
    template <typename Sample>
    static double maxDifference (const juce::AudioBuffer<Sample>& a, int channelA, const juce::AudioBuffer<Sample>& b,
                                 int channelB, int start, int length, int offsetB = 0)
    {
        double worst = 0.0;

        for (int i = start; i < start + length; ++i)
            worst = juce::jmax (worst, std::abs ((double) a.getSample (channelA, i) - (double) b.getSample (channelB, i + offsetB)));

        return worst;
    }

    double rate;
    int block;
    PluginProcessor processor;
};
