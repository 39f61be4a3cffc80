#include "CompressorCore.h"

// Pass-through stand-in until the gain computer is built
CompressorCore::CompressorCore() { update(); }

void CompressorCore::prepare (const juce::dsp::ProcessSpec& spec)
{
    detector.prepare (spec.sampleRate, (int) spec.numChannels);
}

void CompressorCore::update() {}

double CompressorCore::processSample (int, double, double signalSample, int& gainLimitFlag) noexcept
{
    gainLimitFlag = 0;
    lastGain = 1.0f;
    return signalSample;
}

double CompressorCore::computeGain (int, double) noexcept
{
    gainLimitActive = false;
    lastGain = 1.0f;
    return 1.0;
}

void CompressorCore::process (const juce::dsp::ProcessContextReplacing<double>&) noexcept {}
