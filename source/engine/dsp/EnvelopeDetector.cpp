#include "EnvelopeDetector.h"

// Pass-through stand-in until the follower is built
void EnvelopeDetector::prepare (double newSampleRate, int numChannels)
{
    sampleRate = newSampleRate;
    envelope.assign ((size_t) juce::jmax (0, numChannels), 0.0);
}

void EnvelopeDetector::updateCoefficients() {}
double EnvelopeDetector::processSample (int, double x) noexcept { return std::abs (x); }
void EnvelopeDetector::updateAutoTimes (const double*, int) {}
void EnvelopeDetector::resetEnvelopes() noexcept { std::fill (envelope.begin(), envelope.end(), 0.0); }
