/*
 * Raises stereo blocks to 2, 4 or 8 times their rate and brings them back through a chain of 2x
 * stages, each splitting its half-band filter into an outer sum and a lone centre tap.
 * initProcessing sizes the lines and buffers and has to run before any block. processSamplesUp
 * leaves its result in the last stage's buffer, and processSamplesDown takes its input from there,
 * so the two are called in turn with the same number of samples. On the way down each stage
 * overwrites the buffer of the stage below, and a fractional delay finally makes the round trip a
 * whole number of samples.
 */
#include "HalfBandOversampler.h"
#include "LanePair.h"

#include <cmath>
#include <cstring>

namespace
{
    // sums[i] = sum over j of (line[i + j] + line[i + span - 1 - j]) x taps[j], added up from 0 in
    // the order of j, for i below count; line holds lane pairs. Four outputs at a time keep four
    // independent chains of additions in flight.
    template <typename Finish>
    void symmetricSums (const double* line, int span, const std::vector<double>& taps, int count, Finish&& finish) noexcept
    {
        const auto numTaps = taps.size();
        const auto zero = LanePair::broadcast (0.0);
        int i = 0;

        for (; i + 4 <= count; i += 4)
        {
            auto s0 = zero, s1 = zero, s2 = zero, s3 = zero;
            const auto* older = line + 2 * i;
            // Output i reaches from pair i to pair i + span - 1; a walks up from the oldest and b
            // down from the newest until they meet in the middle. The line must therefore hold
            // span - 1 + count pairs.
            const auto* newer = line + 2 * (i + span - 1);

            for (size_t j = 0; j < numTaps; ++j)
            {
                const auto c = LanePair::broadcast (taps[j]);
                const auto* a = older + 2 * j;
                const auto* b = newer - 2 * j;
                s0 = s0 + (LanePair::load (a)     + LanePair::load (b))     * c;
                s1 = s1 + (LanePair::load (a + 2) + LanePair::load (b + 2)) * c;
                s2 = s2 + (LanePair::load (a + 4) + LanePair::load (b + 4)) * c;
                s3 = s3 + (LanePair::load (a + 6) + LanePair::load (b + 6)) * c;
            }

            finish (i, s0);
            finish (i + 1, s1);
            finish (i + 2, s2);
            finish (i + 3, s3);
        }

        // The remaining outputs add their products in the same order of j as the groups of four,
        // so the block size does not change the order of rounding.
        for (; i < count; ++i)
        {
            auto s = zero;
            const auto* older = line + 2 * i;
            const auto* newer = line + 2 * (i + span - 1);

            for (size_t j = 0; j < numTaps; ++j)
                s = s + (LanePair::load (older + 2 * j) + LanePair::load (newer - 2 * j)) * LanePair::broadcast (taps[j]);

            finish (i, s);
        }
    }

    // Keeps the last `keep` pairs of a line whose first `keep + count` pairs are in use
    void keepHistory (std::vector<double>& line, int keep, int count) noexcept
    {
        // The ranges overlap when count is below keep, which memcpy does not allow: with keep 5
        // and count 3, pairs 3 to 7 move to 0 to 4.
        std::memmove (line.data(), line.data() + 2 * count, sizeof (double) * (size_t) (2 * keep));
    }
}

//==============================================================================
// The framework's half-band designs have every other coefficient 0 but the centre one, and an
// odd length N with (N - 1) / 2 odd: the outer sums use the coefficients at even indices below
// (N - 1) / 2, the centre one stands alone.
HalfBandOversampler::Stage::Filter::Filter (juce::dsp::FIR::Coefficients<double>::Ptr design)
{
    order = design->getFilterOrder();
    const auto n = (int) order + 1;
    const auto half = n / 2;
    const auto* fir = design->getRawCoefficients();

    jassert (n % 2 == 1 && half % 2 == 1);

    // For N = 11, half is 5: the taps are coefficients 0, 2 and 4, the centre is fir[5], and span
    // is 6, two samples for each tap.
    for (int k = 0; k < half; k += 2)
        taps.push_back (fir[k]);

    middle = fir[half];
    span = half + 1;
}

// oddDelay lines the centre coefficient up with the outer sums. For N = 11 the centre of output i
// falls on fine sample 2i - 5, which is odd sample i - 3, and 11 / 4 + 1 is 3. It is computed from
// downFilter, so that member has to stay declared ahead of it.
HalfBandOversampler::Stage::Stage (float transitionUp, float stopbandUp, float transitionDown, float stopbandDown)
    : upFilter (juce::dsp::FilterDesign<double>::designFIRLowpassHalfBandEquirippleMethod (transitionUp, stopbandUp)),
      downFilter (juce::dsp::FilterDesign<double>::designFIRLowpassHalfBandEquirippleMethod (transitionDown, stopbandDown)),
      oddDelay ((int) (downFilter.order + 1) / 4 + 1)
{
}

// maximumInputSamples counts samples at the stage's lower rate, which is also the most that down
// can be asked to produce; only buffer holds twice as many.
void HalfBandOversampler::Stage::prepare (int maximumInputSamples)
{
    upLine.assign ((size_t) (2 * (upFilter.span - 1 + maximumInputSamples)), 0.0);
    downLine.assign ((size_t) (2 * (downFilter.span - 1 + maximumInputSamples)), 0.0);
    oddLine.assign ((size_t) (2 * (oddDelay + maximumInputSamples)), 0.0);
    buffer.setSize (2, 2 * maximumInputSamples, false, false, true);
    reset();
}

void HalfBandOversampler::Stage::reset() noexcept
{
    std::fill (upLine.begin(), upLine.end(), 0.0);
    std::fill (downLine.begin(), downLine.end(), 0.0);
    std::fill (oddLine.begin(), oddLine.end(), 0.0);
    buffer.clear();
}

double HalfBandOversampler::Stage::getLatency() const noexcept
{
    // A symmetric filter delays by half its order. The result counts samples at the stage's upper
    // rate, and the constructor converts it to the outermost rate.
    return static_cast<double> (upFilter.order + downFilter.order) * 0.5f;
}

// Each input sample, doubled, gives an even output from the outer sums and an odd one from the
// centre coefficient alone
void HalfBandOversampler::Stage::up (const double* left, const double* right, int numInput) noexcept
{
    const auto history = upFilter.span - 1;
    auto* line = upLine.data();

    for (int i = 0; i < numInput; ++i)
    {
        // The factor 2 makes up for the zeros that upsampling puts between the inputs, which would
        // halve the level.
        line[2 * (history + i)] = 2 * left[i];
        line[2 * (history + i) + 1] = 2 * right[i];
    }

    auto* outLeft = buffer.getWritePointer (0);
    auto* outRight = buffer.getWritePointer (1);
    const auto centre = (int) upFilter.taps.size();

    symmetricSums (line, upFilter.span, upFilter.taps, numInput, [&] (int i, LanePair sum)
    {
        outLeft[2 * i] = sum.left();
        outRight[2 * i] = sum.right();
        // For N = 11, output 2i + 1 needs the input at fine sample 2i - 4, which is input i - 2;
        // behind 5 pairs of history it sits at pair i + 3, and 3 is the number of taps.
        outLeft[2 * i + 1] = line[2 * (i + centre)] * upFilter.middle;
        outRight[2 * i + 1] = line[2 * (i + centre) + 1] * upFilter.middle;
    });

    keepHistory (upLine, history, numInput);
}

// Even samples go through the outer sums, odd ones through a delay and the centre coefficient
void HalfBandOversampler::Stage::down (double* left, double* right, int numOutput) noexcept
{
    const auto history = downFilter.span - 1;
    const auto* inLeft = buffer.getReadPointer (0);
    const auto* inRight = buffer.getReadPointer (1);
    auto* line = downLine.data();
    auto* odd = oddLine.data();

    for (int i = 0; i < numOutput; ++i)
    {
        line[2 * (history + i)] = inLeft[2 * i];
        line[2 * (history + i) + 1] = inRight[2 * i];
        odd[2 * (oddDelay + i)] = inLeft[2 * i + 1];
        odd[2 * (oddDelay + i) + 1] = inRight[2 * i + 1];
    }

    const auto middle = LanePair::broadcast (downFilter.middle);

    symmetricSums (line, downFilter.span, downFilter.taps, numOutput, [&] (int i, LanePair sum)
    {
        const auto out = sum + LanePair::load (odd + 2 * i) * middle;
        left[i] = out.left();
        right[i] = out.right();
    });

    keepHistory (downLine, history, numOutput);
    keepHistory (oddLine, oddDelay, numOutput);
}

//==============================================================================
// The stage settings and the latency compensation of the framework's constructor and
// updateDelayLine, in its own precision
HalfBandOversampler::HalfBandOversampler (int numStages)
{
    for (int n = 0; n < juce::jlimit (1, 3, numStages); ++n)
    {
        // The first stage works closest to the audio band and gets half the transition width, 0.05
        // up and 0.06 down. Later stages have more room, so their stopbands relax by 10 dB each:
        // -90, -80, -70 up and -75, -65, -55 down.
        const auto transitionUp = 0.10f * (n == 0 ? 0.5f : 1.0f);
        const auto transitionDown = 0.12f * (n == 0 ? 0.5f : 1.0f);
        stages.emplace_back (transitionUp, -90.0f + 10.0f * (float) n, transitionDown, -75.0f + 10.0f * (float) n);
    }

    size_t order = 1;

    for (const auto& stage : stages)
    {
        // Stage n runs at 2^(n + 1) times the outer rate, so its latency is divided by 2, 4 or 8.
        order *= 2;
        uncompensatedLatency += stage.getLatency() / static_cast<double> (order);
    }

    fractionalDelay = 1.0 - (uncompensatedLatency - std::floor (uncompensatedLatency));

    // A latency that is already whole gives exactly 1.0 here and needs no delay. Small fractions
    // take one more sample, which keeps the total whole and the Thiran interpolator at 0.618 or
    // above: 60.5 gives 0.5, then 1.5, for a total of 62.
    if (fractionalDelay == 1.0)
        fractionalDelay = 0.0;
    else if (fractionalDelay < 0.618)
        fractionalDelay += 1.0;
}

void HalfBandOversampler::initProcessing (int maximumBlockSize)
{
    auto samples = juce::jmax (1, maximumBlockSize);

    for (auto& stage : stages)
    {
        stage.prepare (samples);
        // Each stage feeds the next twice as many samples: a block of 512 prepares the stages for
        // 512, 1024 and 2048.
        samples *= 2;
    }

    delay.prepare ({ 0.0, (juce::uint32) juce::jmax (1, maximumBlockSize), 2 });
    delay.setDelay (fractionalDelay);
    reset();
}

void HalfBandOversampler::reset() noexcept
{
    for (auto& stage : stages)
        stage.reset();

    delay.reset();
}

juce::dsp::AudioBlock<double> HalfBandOversampler::processSamplesUp (const juce::dsp::AudioBlock<const double>& input) noexcept
{
    jassert (input.getNumChannels() == 2);

    auto numSamples = (int) input.getNumSamples();
    const double* left = input.getChannelPointer (0);
    const double* right = input.getChannelPointer (1);

    for (auto& stage : stages)
    {
        stage.up (left, right, numSamples);
        left = stage.buffer.getReadPointer (0);
        right = stage.buffer.getReadPointer (1);
        numSamples *= 2;
    }

    // A view of the stage's own buffer, cut to the samples just written; the next call overwrites
    // them.
    return juce::dsp::AudioBlock<double> (stages.back().buffer).getSubBlock (0, (size_t) numSamples);
}

void HalfBandOversampler::processSamplesDown (juce::dsp::AudioBlock<double>& output) noexcept
{
    jassert (output.getNumChannels() == 2);

    const auto numOutput = (int) output.getNumSamples();

    for (auto n = (int) stages.size() - 1; n > 0; --n)
    {
        auto& below = stages[(size_t) n - 1].buffer;
        // Stage n writes numOutput x 2^n samples: with three stages and 64 outputs, 256, then 128,
        // then 64 into the caller's block.
        stages[(size_t) n].down (below.getWritePointer (0), below.getWritePointer (1), numOutput << n);
    }

    stages.front().down (output.getChannelPointer (0), output.getChannelPointer (1), numOutput);

    // The delay runs once, at the outer rate, and corrects the way up and the way down together;
    // the block from processSamplesUp is not yet aligned to whole samples.
    if (fractionalDelay > 0.0)
        delay.process (juce::dsp::ProcessContextReplacing<double> (output));
}
