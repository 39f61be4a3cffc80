#pragma once

#include <juce_dsp/juce_dsp.h>

#include <vector>

// The framework's oversampling by 2, 4 or 8 with equiripple half-band FIR stages at maximum
// quality and whole-sample latency (juce::dsp::Oversampling<double> made with
// filterHalfBandFIREquiripple, maximum quality and integer latency), for stereo blocks, to the
// same bits. It keeps each stage's history in a line rather than shifting it every sample, and
// sums four outputs of both channels at once, each in the framework's order.
class HalfBandOversampler
{
public:
    // numStages 1, 2 or 3: a factor of 2, 4 or 8
    explicit HalfBandOversampler (int numStages);

    void initProcessing (int maximumBlockSize);
    void reset() noexcept;

    double getLatencyInSamples() const noexcept { return uncompensatedLatency + fractionalDelay; }
    int getOversamplingFactor() const noexcept  { return 1 << (int) stages.size(); }

    // Two channels of at most the prepared block size; the returned block may be changed in place
    juce::dsp::AudioBlock<double> processSamplesUp (const juce::dsp::AudioBlock<const double>& input) noexcept;
    void processSamplesDown (juce::dsp::AudioBlock<double>& output) noexcept;

private:
    // One 2x stage. The lines hold interleaved left/right pairs: the history the filter still
    // needs, followed by the block being processed.
    struct Stage
    {
        Stage (float transitionUp, float stopbandUp, float transitionDown, float stopbandDown);

        void prepare (int maximumInputSamples);
        void reset() noexcept;
        void up (const double* left, const double* right, int numInput) noexcept;
        void down (double* left, double* right, int numOutput) noexcept;
        double getLatency() const noexcept;

        struct Filter
        {
            explicit Filter (juce::dsp::FIR::Coefficients<double>::Ptr);

            std::vector<double> taps;   // the nonzero outer coefficients, outermost first
            double middle = 0.0;        // the centre coefficient
            int span = 0;               // the samples one output of the outer sums reaches over
            size_t order = 0;
        };

        Filter upFilter, downFilter;
        std::vector<double> upLine, downLine, oddLine;
        int oddDelay = 0;
        juce::AudioBuffer<double> buffer;
    };

    std::vector<Stage> stages;
    juce::dsp::DelayLine<double, juce::dsp::DelayLineInterpolationTypes::Thiran> delay;
    double uncompensatedLatency = 0.0;
    double fractionalDelay = 0.0;
};
