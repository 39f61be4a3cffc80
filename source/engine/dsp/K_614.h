#pragma once

#include "DSPContext.h"

#include <juce_dsp/juce_dsp.h>

#include <cmath>

// One-pole low-pass that tracks the sine shaper's output so that its DC can be removed
class OnePoleLP : public stk::DSPClient
{
public:
    explicit OnePoleLP (stk::DSPContext* context);

    stk::DSPContext* context;
    float coefficient = 1.0f;
    float state;
};

// Saturation unit: the dry sample plus a waveshaped copy scaled by a ramped amount, on
// channels 0 and 1. Shaper 0 is a triple cubic soft clipper ("Class A/B"), shaper 1 a nested
// sine with a one-pole low-cut ("Class A"). The per-sample path lives here so that the stages'
// loops can inline it.
class K_614
{
public:
    explicit K_614 (stk::DSPContext* context);
    virtual ~K_614();

    void setAmount (float newAmount) noexcept;
    float getAmount() const noexcept { return amount; }
    void setShaper (int type) noexcept;
    void setLowCutFrequency (float hz) noexcept;
    void prepare (const juce::dsp::ProcessSpec& spec);

    // Puts both amount ramps at 0 (current value and target)
    void clearOutputFollowers() noexcept;

    // Puts both low-cut trackers back where silence leaves them
    void resetLowCut() noexcept;

    // A sample the sine shaper cannot shape (one that is not finite, or too large for single
    // precision) would hold its tracker undefined for good: once per block, after the samples,
    // a tracker in that state starts again from silence. Out of line, so that the sample loops
    // it follows keep their registers.
    void recoverLowCut() noexcept;

    // A unit whose amount was never set leaves the sample alone
    void callProcessHook (double* sample, int channel) noexcept
    {
        if (processHook == Hook::processSample)
            processSample (*sample, channel);
    }

    // The same over a block of one channel. Where the amount rests at 0 the shaper only sees
    // silence: the cubic shape then adds exactly nothing, and the sine shape's constant output
    // needs no sines, only its low-cut step.
    void processBlock (double* samples, int numSamples, int channel) noexcept
    {
        if (processHook != Hook::processSample || (channel != 0 && channel != 1))
            return;

        const auto& ramp = channel == 0 ? amountRampLeft : amountRampRight;

        if (ramp.isSmoothing() || ramp.getCurrentValue() != 0.0)
        {
            for (int i = 0; i < numSamples; ++i)
                processSample (samples[i], channel);

            recoverLowCut();
            return;
        }

        if (shaper == Shape::cubic)
            return;

        auto& tracker = channel == 0 ? lowCutLeft : lowCutRight;
        const auto silentShape = nestedSine (0.0f);
        int i = 0;

        for (; i < numSamples; ++i)
        {
            const auto previous = tracker.state;
            tracker.state += (1.0f - tracker.coefficient) * (silentShape - tracker.state);
            samples[i] += (double) (kSineShaperGain * (silentShape - tracker.state));

            if (tracker.state == previous)
            {
                ++i;
                break;
            }
        }

        // A step that left the tracker where it was leaves it there for good: the rest of the
        // block gets the same addition
        juce::FloatVectorOperations::add (samples + i, (double) (kSineShaperGain * (silentShape - tracker.state)), numSamples - i);
    }

    // processBlock on channel 0 and on channel 1, the two a sample at a time where both take the
    // sample path, so that their shapers' work overlaps
    void processStereoBlock (double* left, double* right, int numSamples) noexcept
    {
        const auto takesSamplePath = [] (const juce::SmoothedValue<double>& ramp)
        {
            return ramp.isSmoothing() || ramp.getCurrentValue() != 0.0;
        };

        if (processHook != Hook::processSample || ! takesSamplePath (amountRampLeft) || ! takesSamplePath (amountRampRight))
        {
            processBlock (left, numSamples, 0);
            processBlock (right, numSamples, 1);
            return;
        }

        for (int i = 0; i < numSamples; ++i)
        {
            processSample (left[i], 0);
            processSample (right[i], 1);
        }

        recoverLowCut();
    }

    // True when this unit turns every input of the first numChannels channels into exactly what
    // the other one does: the same shaper, settled amounts and low-cut states alike. A channel
    // never processed (the second on a mono bus) does not count: its ramp never moves.
    bool isInSameStateAs (const K_614& other, int numChannels) const noexcept
    {
        const auto sameRamp = [] (const juce::SmoothedValue<double>& a, const juce::SmoothedValue<double>& b)
        {
            return ! a.isSmoothing() && ! b.isSmoothing() && a.getCurrentValue() == b.getCurrentValue();
        };

        const auto sameTracker = [] (const OnePoleLP& a, const OnePoleLP& b)
        {
            return a.state == b.state && a.coefficient == b.coefficient;
        };

        const auto sameChannel = [&] (int channel)
        {
            return channel == 0 ? sameRamp (amountRampLeft, other.amountRampLeft) && sameTracker (lowCutLeft, other.lowCutLeft)
                                : sameRamp (amountRampRight, other.amountRampRight) && sameTracker (lowCutRight, other.lowCutRight);
        };

        return processHook == other.processHook && shaper == other.shaper
            && (numChannels < 1 || sameChannel (0)) && (numChannels < 2 || sameChannel (1));
    }

    float amount = 0.5f;
    int shaperType = 0;
    float lowCutFrequency = 3.0f;
    int sampleRate = 44100;

private:
    friend class OnePoleLP;

    enum class Hook { skipSample, processSample };
    enum class Shape { cubic, sine };

    static constexpr float kCubicShaperGain = 0.63095737f;   // 10^-0.2
    static constexpr float kSineShaperGain = 1.5848932f;     // 10^0.2

    void processSample (double& x, int channel) noexcept
    {
        if (channel != 0 && channel != 1)
            return;

        auto& ramp = channel == 0 ? amountRampLeft : amountRampRight;
        const auto r = (float) ramp.getNextValue();
        const auto u = (float) (r * x);
        const auto shaped = shaper == Shape::sine ? shapeSine (u, channel == 0 ? lowCutLeft : lowCutRight)
                                                  : shapeCubic (u);

        x = (double) (1.0f - r) * x + (double) shaped;
    }

    // 1.5 b - 0.5 b^3 three times; (0.5 b) (b b) rounds exactly as 0.5 (b b b) with a shorter chain
    static float shapeCubic (float u) noexcept
    {
        auto b = juce::jlimit (-1.0f, 1.0f, u);
        b = 1.5f * b - (0.5f * b) * (b * b);
        b = 1.5f * b - (0.5f * b) * (b * b);
        b = 1.5f * b - (0.5f * b) * (b * b);
        return b * kCubicShaperGain;
    }

    static float nestedSine (float u) noexcept
    {
        const auto s1 = std::sin (u);
        const auto s1Squared = s1 * s1;
        const auto s1Fourth = s1Squared * s1Squared;
        const auto s2 = std::sin (s1Fourth * s1Fourth + s1 - 0.1f);
        const auto s2Squared = s2 * s2;
        const auto s3 = std::sin (s2Squared * s2Squared + s2 - 0.1f);
        return s3 * s3 + s3 - 0.1f;
    }

    // (1 - c) d + c z, written as a step toward d, so that a tracker sitting on d stays exactly there
    static float shapeSine (float u, OnePoleLP& tracker) noexcept
    {
        const auto d = nestedSine (u);
        tracker.state += (1.0f - tracker.coefficient) * (d - tracker.state);
        return kSineShaperGain * (d - tracker.state);
    }

    void updateLowCutCoefficients() noexcept;

    stk::DSPContext* context;
    Hook processHook = Hook::skipSample;
    Shape shaper = Shape::cubic;
    OnePoleLP lowCutLeft, lowCutRight;
    juce::SmoothedValue<double> amountRampLeft { 0.0 }, amountRampRight { 0.0 };
};
