#include "K_614.h"

#include <cmath>

namespace
{
    const float kCubicShaperGain = std::pow (10.0f, -0.2f);
    const float kSineShaperGain = std::pow (10.0f, 0.2f);

    // The nested sines before the low-cut; std::sin on floats keeps this affordable per sample
    float nestedSine (float u) noexcept
    {
        const auto s1 = std::sin (u);
        const auto s1Squared = s1 * s1;
        const auto s1Fourth = s1Squared * s1Squared;
        const auto s2 = std::sin (s1Fourth * s1Fourth + s1 - 0.1f);
        const auto s2Squared = s2 * s2;
        const auto s3 = std::sin (s2Squared * s2Squared + s2 - 0.1f);
        return s3 * s3 + s3 - 0.1f;
    }

    float shapeCubic (float u) noexcept
    {
        auto b = juce::jlimit (-1.0f, 1.0f, u);

        for (int pass = 0; pass < 3; ++pass)
            b = 1.5f * b - 0.5f * (b * b * b);

        return b * kCubicShaperGain;
    }
}

// Starting at the shaper's value for silence, the low-cut output is 0 from the first sample.
OnePoleLP::OnePoleLP (stk::DSPContext* c) : context (c), state (nestedSine (0.0f)) {}

//==============================================================================
K_614::K_614 (stk::DSPContext* c)
    : context (c), lowCutLeft (c), lowCutRight (c)
{
}

K_614::~K_614() = default;

void K_614::setAmount (float newAmount) noexcept
{
    amount = newAmount > 0.0001f ? juce::jmin (1.0f, newAmount) : 0.0f;
    processHook = Hook::processSample;
    amountRampLeft.setTargetValue (amount);
    amountRampRight.setTargetValue (amount);
}

void K_614::setShaper (int type) noexcept
{
    if (type == shaperType)
        return;

    if (type == 1)
        shaper = Shape::sine;
    else if (type == 0)
        shaper = Shape::cubic;

    shaperType = type;
}

void K_614::setLowCutFrequency (float hz) noexcept
{
    lowCutFrequency = hz;
    updateLowCutCoefficients();
}

void K_614::updateLowCutCoefficients() noexcept
{
    const auto coefficient = (float) std::exp (-2.0 * juce::MathConstants<double>::pi * lowCutFrequency
                                               / context->getEffectiveRate());
    lowCutLeft.coefficient = coefficient;
    lowCutRight.coefficient = coefficient;
}

// The amount itself stays, so the next setAmount ramps up to it from 0 again.
void K_614::prepare (const juce::dsp::ProcessSpec& spec)
{
    sampleRate = (int) spec.sampleRate;
    updateLowCutCoefficients();

    const auto rampSteps = (int) std::floor (0.05 * sampleRate);

    for (auto* ramp : { &amountRampLeft, &amountRampRight })
    {
        ramp->reset (rampSteps);
        ramp->setCurrentAndTargetValue (0.0);
    }
}

void K_614::clearOutputFollowers() noexcept
{
    amountRampLeft.setCurrentAndTargetValue (0.0);
    amountRampRight.setCurrentAndTargetValue (0.0);
}

void K_614::callProcessHook (double* sample, int channel) noexcept
{
    if (processHook == Hook::processSample)
        processSample (*sample, channel);
}

void K_614::processSample (double& x, int channel) noexcept
{
    if (channel != 0 && channel != 1)
        return;

    auto& ramp = channel == 0 ? amountRampLeft : amountRampRight;
    const auto r = (float) ramp.getNextValue();
    const auto u = (float) (r * x);
    const auto shaped = shaper == Shape::sine ? shapeSine (u, channel) : shapeCubic (u);

    x = (double) (1.0f - r) * x + (double) shaped;
}

float K_614::shapeSine (float u, int channel) noexcept
{
    const auto d = nestedSine (u);

    if (channel != 0 && channel != 1)
        return kSineShaperGain * d;

    auto& tracker = channel == 0 ? lowCutLeft : lowCutRight;

    // (1 - c) d + c z, written as a step toward d, so that a tracker sitting on d stays exactly there
    tracker.state += (1.0f - tracker.coefficient) * (d - tracker.state);
    return kSineShaperGain * (d - tracker.state);
}
