#pragma once

#include "DSPContext.h"

#include <juce_dsp/juce_dsp.h>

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
// sine with a one-pole low-cut ("Class A").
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

    void callProcessHook (double* sample, int channel) noexcept;

    float amount = 0.5f;
    int shaperType = 0;
    float lowCutFrequency = 3.0f;
    int sampleRate = 44100;

private:
    enum class Hook { skipSample, processSample };
    enum class Shape { cubic, sine };

    void processSample (double& sample, int channel) noexcept;
    float shapeSine (float u, int channel) noexcept;
    void updateLowCutCoefficients() noexcept;

    stk::DSPContext* context;
    Hook processHook = Hook::skipSample;
    Shape shaper = Shape::cubic;
    OnePoleLP lowCutLeft, lowCutRight;
    juce::SmoothedValue<double> amountRampLeft { 0.0 }, amountRampRight { 0.0 };
};
