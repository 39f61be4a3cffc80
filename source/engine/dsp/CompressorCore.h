#pragma once

#include "EnvelopeDetector.h"
#include "GainCurveLanes.h"
#include "LanePair.h"

#include <juce_dsp/juce_dsp.h>

#include <vector>

// Feed-forward gain computer: envelope, threshold, ratio, knee of two shapes, compressor or
// expander direction and a limit on the gain reduction. The settings are public fields that the
// owner writes before calling update().
class CompressorCore
{
public:
    CompressorCore();

    void prepare (const juce::dsp::ProcessSpec& spec);
    void update();
    void resetEnvelopes() noexcept { detector.resetEnvelopes(); }

    // Keyed by a separate detector sample; gainLimitFlag receives 1 when the limit clamped the gain
    double processSample (int channel, double detectorSample, double signalSample, int& gainLimitFlag) noexcept;

    // The same over a block of one channel, in place: adds each sample's gain in dB to
    // decibelSum and returns the last sample's gain-limit flag
    int processBlock (int channel, const double* detectorSamples, double* samples, int numSamples,
                      double& decibelSum) noexcept;

    // What processBlock gives on channel 0 and then on channel 1, both channels at once, with
    // their logarithms and exponentials side by side; blocks up to the prepared size
    int processStereoBlock (const double* keyLeft, const double* keyRight, double* left, double* right,
                            int numSamples, double& decibelSum) noexcept;

    // Self-keyed; also sets gainLimitActive
    double computeGain (int channel, double sample) noexcept;

    // Self-keyed block process of the limiter stages, with the gain-reduction meter
    void process (const juce::dsp::ProcessContextReplacing<double>& context) noexcept;

    // What process() of first and then of second gives on a stereo block, both channels at once
    static void processStereoInSeries (CompressorCore& first, CompressorCore& second,
                                       double* left, double* right, int numSamples) noexcept;

    // lastGain in dB, floored at -100, without a logarithm of its own
    float getLastGainDb() const noexcept { return lastGainDb; }

    int kneeType = 1;
    float lastGain = 0.0f;
    juce::SmoothedValue<double> gainReductionMeter { 0.0 };
    EnvelopeDetector detector;
    bool gainLimitActive = false;
    double thresholdGain = 1.0;
    double inverseThresholdGain = 1.0;
    double inverseRatio = 1.0;
    double threshold = 0.0;             // dB
    double ratio = 1.0;
    double attack = 1.0;                // ms
    double release = 100.0;             // ms
    double knee = 0.0;                  // dB
    double gainReductionLimit = 50.0;   // dB
    int direction = 0;                  // 0 compressor, 1 expander

    // Whether the stereo block computes its curve four lanes at a time; on where the processor can
    static bool wideLanesSupported() noexcept;
    bool useWideLanes = wideLanesSupported();

private:
    // The gain-reduction limit applied to the curve's request, short of the exponential that
    // turns the decibels into a gain where needsExponential is set
    struct GainStep
    {
        float decibels, gain;
        bool needsExponential;
        int limitFlag;
    };

    using Steps = gaincurve::Steps<LanePair>;

    float gainFor (double envelope, int& gainLimitFlag) noexcept;
    double selfKeyedGain (int channel, double sample) noexcept;
    void updateGainReductionMeter (double lowestGain, double highestGain, int numSamples) noexcept;
    float finishGain (const GainStep& step, float gain, int& gainLimitFlag) noexcept;
    GainStep limitedGain (double curve) const noexcept;
    GainStep stepFor (double curve, float& gain) const noexcept;
    bool givesUnity (double envelope) const noexcept;
    double curveDecibels (double envelope) const noexcept;
    double curveFromLog (double envelope, double logOfEnvelope) const noexcept;
    double powerLawDecibels (double envelope, double logOfEnvelope) const noexcept;
    double quadraticDecibels (double envelope, double logOfEnvelope) const noexcept;

    struct StereoPass;
    GainCurveSettings curveSettings() const noexcept;
    bool holdsStereoBlock (int numSamples) const noexcept;

    // Both channels' steps on their keys, gains into frameGains and decibels into frameDecibels;
    // returns the last frame's right-channel limit flag, and leaves the last gain as the core's
    int stereoSteps (const double* keyLeft, const double* keyRight, int numSamples) noexcept;

    // A stereo block's envelopes and then its gains, and their decibels, left and right side by side
    std::vector<double> frameGains, frameDecibels;

    // Derived by update(); the knee type is read per sample because it changes without update()
    bool isExpander = false;
    double slope = 0.0;                 // dB of gain per dB of level beyond the threshold
    double halfKnee = 0.0;
    double quadraticScale = 0.0;
    double kneeLow = 0.0, kneeHigh = 0.0;
    double kneeLowGain = 1.0, kneeHighGain = 1.0;
    bool powerLawKneeActive = false;
    double powerLawKneeExponent = 0.0;
    float limitGain = 1.0f;
    float lastGainDb = 0.0f;

    // Envelopes at or beyond these (below for the compressor, above for the expander) get a gain
    // of exactly 1, which spares the logarithm on the quiet (or loud) side of the curve
    double powerLawUnityBound = 1.0;
    double quadraticUnityBound = 1.0;
};
