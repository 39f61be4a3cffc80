#pragma once

// The processor settings the benchmarks and the profiling run share, by name

#include "engine/PluginProcessor.h"

#include <utility>
#include <vector>

namespace bench
{
    using Settings = std::vector<std::pair<const juce::String*, float>>;

    // Each value in the parameter's own units, as a host sets it
    inline void setAll (PluginProcessor& processor, const Settings& settings)
    {
        for (const auto& [id, value] : settings)
        {
            auto* parameter = processor.getValueTreeState().getParameter (*id);
            parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
        }
    }

    inline Settings joined (Settings first, const Settings& second)
    {
        first.insert (first.end(), second.begin(), second.end());
        return first;
    }

    inline const Settings& compressing()
    {
        static const Settings settings { { &ParamID::trshld, -24.0f }, { &ParamID::ratio, 4.0f }, { &ParamID::knee, 6.0f } };
        return settings;
    }

    // The compressor with every colour stage out of the way: SOUL 0, clipper OFF, limiter off
    inline const Settings& compressorAlone()
    {
        static const Settings settings { { &ParamID::soul, 0.0f }, { &ParamID::clipposbtn, 4.0f }, { &ParamID::brickbtn, 0.0f },
                                         { &ParamID::trshld, -20.0f }, { &ParamID::ratio, 4.0f } };
        return settings;
    }

    inline Settings transformersWithOversampling (float type, bool on = true)
    {
        return { { &ParamID::inclass, 1.0f }, { &ParamID::invol, 6.0f }, { &ParamID::outclass, 2.0f }, { &ParamID::outvol, 6.0f },
                 { &ParamID::osbtn, on ? 1.0f : 0.0f }, { &ParamID::oversampletype, type } };
    }

    // Every section on, both transformers oversampled in "HD"
    inline const Settings& everythingOnHD()
    {
        static const Settings settings = joined (joined (compressing(), transformersWithOversampling (2.0f)), {
            { &ParamID::modvin, 1.0f }, { &ParamID::o2, 0.5f }, { &ParamID::clipposbtn, 1.0f }, { &ParamID::clipper, -6.0f },
            { &ParamID::brickbtn, 1.0f }, { &ParamID::brickthreshold, -3.0f }, { &ParamID::ineq1onoff, 1.0f },
            { &ParamID::ineq2onoff, 1.0f }, { &ParamID::sceq1onoff, 1.0f }, { &ParamID::sceq2onoff, 1.0f },
            { &ParamID::inbandsw1, 2.0f }, { &ParamID::inbandsw2, 1.0f }, { &ParamID::inlpbellgain, 0.6f },
            { &ParamID::inhpbellgain, 0.6f }, { &ParamID::hpass, 100.0f }, { &ParamID::link, 1.0f }, { &ParamID::msbtn, 1.0f },
            { &ParamID::mix, 0.3f }, { &ParamID::autoat, 1.0f }, { &ParamID::autorl, 1.0f }, { &ParamID::sidechain, 1.0f } });
        return settings;
    }

    // The named settings of the profiling run
    inline const Settings* findSettings (const juce::String& name)
    {
        static const Settings defaults;

        if (name == "defaults")         return &defaults;
        if (name == "compressor-alone") return &compressorAlone();
        if (name == "hd")               return &everythingOnHD();
        return nullptr;
    }

    // Stereo noise in [-0.6, 0.6] on every channel, the same every run
    template <typename Sample>
    juce::AudioBuffer<Sample> noiseBlock (int numChannels, int numSamples, juce::int64 seed = 1)
    {
        juce::AudioBuffer<Sample> block (numChannels, numSamples);
        juce::Random random (seed);

        for (int ch = 0; ch < numChannels; ++ch)
            for (int i = 0; i < numSamples; ++i)
                block.setSample (ch, i, (Sample) (random.nextDouble() * 1.2 - 0.6));

        return block;
    }
}
