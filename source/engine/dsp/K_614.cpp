#include "K_614.h"

// Starting at the shaper's value for silence, the low-cut output is 0 from the first sample.
OnePoleLP::OnePoleLP (stk::DSPContext* c) : context (c), state (K_614::nestedSine (0.0f)) {}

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
    // A rate no integer can hold gives ramps of no length rather than an undefined conversion
    sampleRate = spec.sampleRate > 0.0 && spec.sampleRate < 1.0e9 ? (int) spec.sampleRate : 0;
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

void K_614::resetLowCut() noexcept
{
    lowCutLeft.state = nestedSine (0.0f);
    lowCutRight.state = nestedSine (0.0f);
}

void K_614::recoverLowCut() noexcept
{
    for (auto* tracker : { &lowCutLeft, &lowCutRight })
        if (! std::isfinite (tracker->state))
            tracker->state = nestedSine (0.0f);
}
