// Every parameter driven through random values, whole steps and values between them, over
// hostile signals: the output and the units' state stay finite and free of denormals.

#include "common/ProcessorHarness.h"
#include "parameters/ParameterTable.h"

#include <gtest/gtest.h>
#include <cmath>

namespace
{
    enum class Signal { noise, silence, fullScaleSquare, dc };

    // Only the noise draws from the random source; the other signals are the same in every channel
    // and every call.
    juce::AudioBuffer<float> makeSignal (Signal signal, int channels, int length, juce::Random& random)
    {
        juce::AudioBuffer<float> buffer (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
            {
                auto value = 0.0f;

                switch (signal)
                {
                    case Signal::noise:           value = random.nextFloat() * 2.0f - 1.0f; break;
                    case Signal::silence:         value = 0.0f; break;
                    // Each level lasts 37 samples: 0 to 36 are at 1, 37 to 73 at -1, and so on
                    // with a period of 74.
                    case Signal::fullScaleSquare: value = (i / 37) % 2 == 0 ? 1.0f : -1.0f; break;
                    case Signal::dc:              value = 0.9f; break;
                }

                buffer.setSample (ch, i, value);
            }

        return buffer;
    }

    // Zero passes, as it has a class of its own. The test runs in the type of the sample, which
    // matters: 1e-40 is subnormal as a float but an ordinary number as a double.
    template <typename Sample>
    bool isClean (Sample value)
    {
        return std::isfinite (value) && std::fpclassify (value) != FP_SUBNORMAL;
    }

    // Random values straight into the listener: legal host values and, for every parameter, values
    // between its steps that no host sends but a stored state or a future caller might
    void randomise (PluginProcessor& processor, juce::Random& random)
    {
        for (const auto& row : parameterTable())
        {
            if (row.index == Param::ca_w62_aax || row.index == Param::bypss)
                continue;

            auto value = row.start + random.nextFloat() * (row.end - row.start);

            // About half the values are rounded whatever the kind of row, so a choice may receive
            // 2.6 as well as 3.
            if (random.nextBool())
                value = juce::jlimit (row.start, row.end, std::round (value));

            processor.parameterChanged (row.id, value);
        }

        // Sent by its own ID after the rows, and only ever as a whole 0 or 1.
        processor.parameterChanged (clipMeterModeID, random.nextBool() ? 1.0f : 0.0f);
    }

    // Looks inside the compressor and both stages of the clipper and the limiter, since a bad
    // value can sit in an envelope before it is heard. A failed ASSERT leaves only this function,
    // so the calling test goes on.
    void expectCleanState (PluginProcessor& p, const juce::String& context)
    {
        for (auto* core : { p.compressor.get(), &p.clipper->firstStage, &p.clipper->secondStage,
                            &p.brickwallLimiter->firstStage, &p.brickwallLimiter->secondStage })
        {
            for (auto e : core->detector.envelope)
                ASSERT_TRUE (isClean (e)) << context;

            ASSERT_TRUE (isClean (core->gainReductionMeter.getCurrentValue())) << context;
        }

        // The meter readings need only be finite here. The casts give the list a single element
        // type, which the braces require.
        for (auto value : { (double) p.getGainReductionDb(), (double) p.getClipAmount(), (double) p.getBrickwallGainReduction(),
                            (double) p.getRmsLevelDb (true, 0), (double) p.getRmsLevelDb (false, 1) })
            ASSERT_TRUE (std::isfinite (value)) << context;
    }
}

TEST (Robustness, randomSettingsOverHostileSignalsStayFinite)
{
    // The fixed seed makes a failure repeatable, as long as the order of the draws stays the same.
    juce::Random random (2027);

    for (auto rate : { 44100.0, 96000.0 })
        for (auto main : { juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo() })
            for (auto keyed : { false, true })
            {
                // The stereo sidechain bus is present in every case; keyed changes only the
                // parameter.
                ProcessorHarness h (rate, 256, main, juce::AudioChannelSet::stereo());
                const auto channels = h.numTotalIn();

                // All rounds share one harness, so each starts from the state that the previous
                // settings and signals left.
                for (int round = 0; round < 12; ++round)
                {
                    randomise (h.processor, random);
                    // Comes after the random settings so that they cannot override the case under
                    // test.
                    h.processor.parameterChanged (ParamID::sidechain, keyed ? 1.0f : 0.0f);

                    // The order matters: silence straight after noise lets the envelopes decay
                    // towards zero, where denormals arise, and the square then hits the decayed
                    // state at full scale.
                    for (auto signal : { Signal::noise, Signal::silence, Signal::fullScaleSquare, Signal::dc })
                    {
                        const auto input = makeSignal (signal, channels, 1024, random);
                        const auto output = h.process (input);
                        const auto context = juce::String (rate) + " Hz, " + main.getDescription() + (keyed ? ", keyed" : "")
                                           + ", round " + juce::String (round) + ", signal " + juce::String ((int) signal);

                        for (int ch = 0; ch < h.numMain(); ++ch)
                            for (int i = 0; i < output.getNumSamples(); ++i)
                                ASSERT_TRUE (isClean (output.getSample (ch, i))) << context << " at " << ch << ":" << i << " = " << output.getSample (ch, i);

                        // Checked after every signal, so the context names the one that spoiled
                        // the state.
                        expectCleanState (h.processor, context);
                    }
                }
            }
}
