// One sample from upstream that the chain cannot hold, on the main input or the side chain,
// through the built bundle: NaN and infinities in either precision, and in double precision
// finite numbers beyond the float range. The processed path takes it as silence and goes on as
// it would have; no output sample is ever non-finite.

#include "common/HostedBundle.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
    constexpr double rate = 48000.0;
    constexpr int blockSize = 512;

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
            // Gains 0.5 and 1.2 of the bands' range
            { "IN EQ1 on", [] (PluginHost& h) { setAll (h, { { "ineq1onoff", "ON" }, { "inlpbellgain", "4.17" } }); } },
            { "both IN EQ bands boosted", [] (PluginHost& h) { setAll (h, { { "ineq1onoff", "ON" }, { "ineq2onoff", "ON" },
                                                                            { "inlpbellgain", "10" }, { "inhpbellgain", "10" } }); } },
        };
    }

    // Where the largest samples a float holds overflow the chain's single-precision stages. Its
    // output is too loud to compare with another render within the drift's moves.
    Setting trimsUp()
    {
        return { "trims up, HD", [] (PluginHost& h) { setAll (h, { { "intrim", "9" }, { "invol", "12" }, { "outvol", "24" }, { "osbtn", "ON" },
                                                                   { "oversampletype", "HD" }, { "inclass", "1" }, { "outclass", "2" } }); } };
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

    juce::AudioBuffer<double> render (const Setting& setting, bool keyed, bool doublePrecision, const juce::AudioBuffer<double>& input)
    {
        auto host = loadBuiltBundle (rate, blockSize);

        if (host == nullptr)
            return {};

        if (setting.mono)
        {
            EXPECT_TRUE (host->setLayout (juce::AudioChannelSet::mono(), juce::AudioChannelSet::stereo(), juce::AudioChannelSet::mono()));
        }

        setting.apply (*host);

        if (keyed)
            setAll (*host, { { "sidechain", "ON" } });

        host->prepare (rate, blockSize);
        juce::AudioBuffer<double> output;

        if (doublePrecision)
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

    // One setting, keyed from the side chain or not, in one precision, against its clean render
    class Renders
    {
    public:
        Renders (const Setting& s, bool onSidechain, bool inDouble)
            : setting (s), keyed (onSidechain), doublePrecision (inDouble),
              mainChannels (s.mono ? 1 : 2), clean (sine (mainChannels + 2, (int) rate))
        {
        }

        // The render with one sample replaced, on the first main or the first side-chain channel
        juce::AudioBuffer<double> withSample (double value, int frame) const
        {
            auto input = clean;
            input.setSample (keyed ? mainChannels : 0, frame, value);
            auto output = render (setting, keyed, doublePrecision, input);
            EXPECT_EQ (output.getNumChannels(), mainChannels);
            return output;
        }

        // Every sample finite, and from the block after next on the clean render's: every latency
        // here is shorter than a block, so the sample has played out by the end of the block
        // after its own. The rest differs only by what the drift's random moves of the clipper's
        // threshold give between two renders.
        void expectRecovered (const juce::AudioBuffer<double>& output, int frame)
        {
            if (expected.getNumChannels() == 0)
                expected = render (setting, keyed, doublePrecision, clean);

            ASSERT_EQ (expected.getNumChannels(), mainChannels);
            expectFinite (output);
            const auto firstCompared = (frame / blockSize + 2) * blockSize;
            double worst = 0.0;

            for (int ch = 0; ch < juce::jmin (mainChannels, output.getNumChannels()); ++ch)
                for (int i = firstCompared; i < output.getNumSamples(); ++i)
                    worst = juce::jmax (worst, std::abs (output.getSample (ch, i) - expected.getSample (ch, i)));

            EXPECT_LT (worst, 5.0e-3);
        }

        static void expectFinite (const juce::AudioBuffer<double>& output)
        {
            for (int ch = 0; ch < output.getNumChannels(); ++ch)
                for (int i = 0; i < output.getNumSamples(); ++i)
                    ASSERT_TRUE (std::isfinite (output.getSample (ch, i))) << ch << ":" << i;
        }

        juce::String describe() const
        {
            return juce::String (setting.name) + (keyed ? ", side chain" : ", main input") + (doublePrecision ? ", double" : ", single");
        }

    private:
        const Setting& setting;
        bool keyed, doublePrecision;
        int mainChannels;
        juce::AudioBuffer<double> clean, expected;
    };

    // A block's first, a middle and its last frame
    constexpr int framesOfABlock[] { 2 * blockSize, 2 * blockSize + blockSize / 2, 3 * blockSize - 1 };
}

TEST (NonFiniteInputThroughVst3, theProcessedPathRecoversAtOnceInEverySetting)
{
    const double badValues[] { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity() };
    constexpr int badFrame = 1000;

    for (const auto& setting : settings())
        for (const auto onSidechain : { false, true })
        {
            Renders renders (setting, onSidechain, setting.doublePrecision);

            for (const auto bad : badValues)
            {
                SCOPED_TRACE (testing::Message() << renders.describe() << ", " << bad);
                renders.expectRecovered (renders.withSample (bad, badFrame), badFrame);
            }
        }
}

// Only a double-precision host can send these: numbers a float cannot hold count as silence too
TEST (NonFiniteInputThroughVst3, aFiniteSampleBeyondTheFloatRangeIsTakenAsSilence)
{
    const double giants[] { 1.0e45, 1.0e300, std::numeric_limits<double>::max(), -std::numeric_limits<double>::max() };

    for (const auto& setting : settings())
        for (const auto onSidechain : { false, true })
        {
            Renders renders (setting, onSidechain, true);

            for (const auto giant : giants)
                for (const auto frame : framesOfABlock)
                {
                    SCOPED_TRACE (testing::Message() << renders.describe() << ", " << giant << " at frame " << frame);
                    renders.expectRecovered (renders.withSample (giant, frame), frame);
                }
        }
}

// The largest samples a float holds go through the chain as they are, even where they overflow
// it; no output sample is ever non-finite
TEST (NonFiniteInputThroughVst3, theLargestSamplesAFloatHoldsLeaveEveryOutputSampleFinite)
{
    const std::pair<double, int> giants[] { { (double) std::numeric_limits<float>::max(), framesOfABlock[0] },
                                            { -3.0e38, framesOfABlock[2] } };
    auto loudest = settings();
    loudest.push_back (trimsUp());

    for (const auto& setting : loudest)
        for (const auto onSidechain : { false, true })
            for (const auto inDouble : { false, true })
            {
                const Renders renders (setting, onSidechain, inDouble);

                for (const auto& [giant, frame] : giants)
                {
                    SCOPED_TRACE (testing::Message() << renders.describe() << ", " << giant << " at frame " << frame);
                    Renders::expectFinite (renders.withSample (giant, frame));
                }
            }
}
