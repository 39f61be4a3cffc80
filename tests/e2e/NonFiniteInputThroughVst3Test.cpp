// One NaN or infinite sample from upstream, on the main input or the side chain, through the
// built bundle: the processed path takes it as silence and goes on as it would have.

#include "common/HostedBundle.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;
    constexpr int badFrame = 1000;

    struct Setting
    {
        const char* name;
        std::function<void (PluginHost&)> apply;
        bool mono = false;
        bool doublePrecision = false;
    };

    void setAll (PluginHost& host, std::initializer_list<std::pair<const char*, const char*>> values)
    {
        for (const auto& [id, text] : values)
            ASSERT_TRUE (host.setParameterFromText (id, text)) << id << " " << text;
    }

    std::vector<Setting> settings()
    {
        return {
            { "defaults", [] (PluginHost&) {} },
            { "SOUL at 0", [] (PluginHost& h) { setAll (h, { { "soul", "0" } }); } },
            { "MOD on", [] (PluginHost& h) { setAll (h, { { "modvin", "ON" }, { "trshld", "-30" } }); } },
            { "HD", [] (PluginHost& h) { setAll (h, { { "osbtn", "ON" }, { "oversampletype", "HD" }, { "inclass", "1" }, { "outclass", "2" } }); } },
            { "Vint.", [] (PluginHost& h) { setAll (h, { { "osbtn", "ON" }, { "oversampletype", "Vint." }, { "inclass", "1" }, { "outclass", "1" } }); } },
            { "limiter and clipper", [] (PluginHost& h) { setAll (h, { { "brickbtn", "ON" }, { "brickthreshold", "-14" }, { "clipper", "-16" } }); } },
            { "mono bus", [] (PluginHost& h) { setAll (h, { { "soul", "0" } }); }, true },
            { "double precision", [] (PluginHost&) {}, false, true },
            { "delta", [] (PluginHost& h) { setAll (h, { { "delta", "ON" } }); } },
        };
    }

    // A 440 Hz sine at -12 dBFS on every main and side-chain channel
    juce::AudioBuffer<double> sine (int channels, int length)
    {
        juce::AudioBuffer<double> buffer (channels, length);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, 0.25 * std::sin (juce::MathConstants<double>::twoPi * 440.0 * i / rate));

        return buffer;
    }

    juce::AudioBuffer<double> render (const Setting& setting, bool keyed, const juce::AudioBuffer<double>& input)
    {
        auto host = loadBuiltBundle (rate, blockSize);

        if (host == nullptr)
            return {};

        if (setting.mono)
            EXPECT_TRUE (host->setLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));

        setting.apply (*host);

        if (keyed)
            setAll (*host, { { "sidechain", "ON" } });

        host->prepare (rate, blockSize);
        juce::AudioBuffer<double> output;

        if (setting.doublePrecision)
        {
            host->renderDouble (input, output);
            return output;
        }

        juce::AudioBuffer<float> singleInput (input.getNumChannels(), input.getNumSamples()), singleOutput;

        for (int ch = 0; ch < input.getNumChannels(); ++ch)
            for (int i = 0; i < input.getNumSamples(); ++i)
                singleInput.setSample (ch, i, (float) input.getSample (ch, i));

        host->render (singleInput, singleOutput);
        output.setSize (singleOutput.getNumChannels(), singleOutput.getNumSamples());

        for (int ch = 0; ch < output.getNumChannels(); ++ch)
            for (int i = 0; i < output.getNumSamples(); ++i)
                output.setSample (ch, i, (double) singleOutput.getSample (ch, i));

        return output;
    }
}

TEST (NonFiniteInputThroughVst3, theProcessedPathRecoversAtOnceInEverySetting)
{
    const double badValues[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity() };

    for (const auto& setting : settings())
        for (const auto onSidechain : { false, true })
        {
            const auto mainChannels = setting.mono ? 1 : 2;
            const auto clean = sine (mainChannels + 2, (int) rate);
            const auto expected = render (setting, onSidechain, clean);
            ASSERT_EQ (expected.getNumChannels(), mainChannels) << setting.name;

            // Every latency here is shorter than a block: the bad frame has played out by the end
            // of the block after its own. From there the render follows the clean one within what
            // the drift's random moves of the clipper's threshold give between two renders.
            const auto firstCompared = (badFrame / blockSize + 2) * blockSize;

            for (const auto bad : badValues)
            {
                SCOPED_TRACE (testing::Message() << setting.name << (onSidechain ? ", side chain" : ", main input") << ", " << bad);

                auto input = clean;
                input.setSample (onSidechain ? mainChannels : 0, badFrame, bad);
                const auto output = render (setting, onSidechain, input);
                ASSERT_EQ (output.getNumChannels(), mainChannels);

                double worst = 0.0;

                for (int ch = 0; ch < mainChannels; ++ch)
                    for (int i = 0; i < output.getNumSamples(); ++i)
                    {
                        ASSERT_TRUE (std::isfinite (output.getSample (ch, i))) << ch << ":" << i;

                        if (i >= firstCompared)
                            worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - expected.getSample (ch, i)));
                    }

                EXPECT_LT (worst, 5.0e-3);
            }
        }
}
