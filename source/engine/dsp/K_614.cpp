#include "K_614.h"

// Pass-through stand-in until the shapers are built
OnePoleLP::OnePoleLP (stk::DSPContext* c) : context (c), state (0.0f) {}

K_614::K_614 (stk::DSPContext* c) : context (c) {}
K_614::~K_614() = default;

void K_614::setAmount (float newAmount) noexcept      { amount = newAmount; }
void K_614::setShaper (int type) noexcept             { shaperType = type; }
void K_614::setLowCutFrequency (float hz) noexcept    { lowCutFrequency = hz; }
void K_614::prepare (const juce::dsp::ProcessSpec& spec) { sampleRate = (int) spec.sampleRate; }
void K_614::clearOutputFollowers() noexcept {}
void K_614::callProcessHook (double*, int) noexcept {}
