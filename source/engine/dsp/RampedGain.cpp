#include "RampedGain.h"

// Stand-in that applies no gain until the ramp is built
void RampedGain::setGain (float linearGain) noexcept     { targetGain.store (linearGain); }
void RampedGain::process (juce::AudioBuffer<double>&) noexcept { previousGain.store (targetGain.load()); }
