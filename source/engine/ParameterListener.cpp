/*
 * Turns parameter changes into DSP settings in two stages. parameterChanged() looks up the index,
 * stores the value in its mirror, sets the ramped gain targets and marks the index as pending.
 * applyPendingSettings() later drains the marked indices, and applySetting() works out the
 * settings from the mirrors, so several changes made before one block collapse into the latest
 * value. prepareToPlay sends the parameters down the same path, which makes applySetting() the
 * place where both a live edit and a fresh start get their settings.
 */
#include "PluginProcessor.h"

#include <cmath>

namespace
{
    float decibelsToGain (float decibels)
    {
        return juce::Decibels::decibelsToGain (decibels);
    }

    // A transformer's two units from its drive in dB; below 0 dB the drive is that of 0 dB
    void setTransformerDrive (K_614& classA, K_614& classAB, float decibels, float fullScaleDecibels)
    {
        // Full scale gives 0.6: 24 dB for the output pair, 12 dB for the input pair. An output
        // drive of 6 dB gives 6 * 0.6 / 24 = 0.15.
        auto amount = juce::jmax (0.0f, decibels) * 0.6f / fullScaleDecibels;
        // Tiny drives count as none: on the 24 dB scale that is anything below 0.04 dB.
        amount = amount < 0.001f ? 0.0f : amount;
        classA.setAmount (amount);
        // The offset is 0.1 * 6^-0.5, so an amount of 0 leaves class AB at about 0 as well; the
        // full 0.6 gives about 0.1196 - 0.0408 = 0.079.
        classAB.setAmount (std::pow (6.0f, amount - 0.5f) * 0.1f - 0.0408248f);
    }

    // A straight line that takes -10 to 0.045, 0 to 0.9225 and 10 to 1.8. The input is not clamped
    // here.
    float autoTimeFactor (float hinting)
    {
        return ((hinting + 10.0f) * 1.95f / 20.0f + 0.05f) * 0.9f;
    }

    // The choice is a whole number held in a float, so 2.0 gives 10. A value that equals no
    // position exactly falls back to 3.
    float lowCutFrequencyFor (float choice)
    {
        const float corners[] { 3.0f, 5.0f, 10.0f, 15.0f, 20.0f };

        for (int i = 0; i < 5; ++i)
            if (choice == (float) i)
                return corners[i];

        return 3.0f;
    }

    // These parameters have no case of their own in applySetting(): its default branch uses this
    // test to apply the delays, and applyParameterChange() uses it to update the latency
    // beforehand. Another parameter that affects latency has to be added here to get both steps.
    bool isLatencyParameter (int index)
    {
        return index == Param::bypss || index == Param::inclass || index == Param::outclass
            || index == Param::clipposbtn || index == Param::osbtn || index == Param::oversampletype;
    }

    // The IDs of each EQ band's gain and frequency, by band index
    constexpr Param::Index bandGain[4] { Param::inlpbellgain, Param::inhpbellgain, Param::sclpbellgain, Param::schpbellgain };
    constexpr Param::Index bandFrequency[4] { Param::inlpbellfreq, Param::inhpbellfreq, Param::sclpbellfreq, Param::schpbellfreq };
}

// The position in parameterIDs serves as the Param index, so the list has to keep the order of the
// enum. The clip-meter mode is matched by its own ID before the search. An unknown ID gives -1.
int PluginProcessor::indexOfParameter (const juce::String& parameterID) const noexcept
{
    if (parameterID == clipMeterModeID)
        return Param::clipmetermode;

    return parameterIDs.indexOf (parameterID);
}

void PluginProcessor::parameterChanged (const juce::String& parameterID, float newValue)
{
    const auto index = indexOfParameter (parameterID);

    // The AAX meter is fed by the processor itself; that is no edit of the user's.
    if (index != Param::ca_w62_aax)
        presetModified.store (true);

    // An index of -1 would reach outside the mirrors and the pending bits, so an unknown ID stops
    // here.
    if (index >= 0)
        applyParameterChange (index, newValue);
}

void PluginProcessor::applyParameterChange (int index, float x)
{
    // The mirror is written before the index is marked. mark() releases and drain() acquires, so
    // an audio thread that sees the mark also reads this value or a newer one.
    mirrors[index].exchange (x);

    // Only gain targets are set here. The transformer drive that goes with outvol and invol
    // follows in applySetting().
    switch (index)
    {
        case Param::outvol: outputTransformerGain->setGain (decibelsToGain (x)); break;
        case Param::masvol: masterGain->setGain (decibelsToGain (x)); break;
        case Param::invol:  inputTransformerGain->setGain (decibelsToGain (x)); break;
        case Param::intrim: trimInGain->setGain (decibelsToGain (x)); break;
        case Param::outtrim: trimOutGain->setGain (decibelsToGain (x)); break;
        default: break;
    }

    if (isLatencyParameter (index))
        updateLatency();

    pendingSettings.mark (index);
}

void PluginProcessor::applyPendingSettings() noexcept
{
    // An index marked while this runs is either still taken or left for the next block. None is
    // lost, as each word is swapped for zero in one atomic step.
    pendingSettings.drain ([this] (int index) { applySetting (index); });
}

// The four filters of one EQ band from its gain and frequency mirrors; the drift scales their
// settings slightly (0 from the parameter listener).
void PluginProcessor::updateEqBand (int band, float drift) noexcept
{
    const auto g = mirror (bandGain[band]);
    const auto f = mirror (bandFrequency[band]);
    const auto& frequencyID = parameterIDs[bandFrequency[band]];

    // At g = 0 the four gain factors are all 1. At g = 1.2 they are 2.2 for the shelf, 1 for the
    // band-pass, 0.4 for the first peak and 1.2 for the second.
    updateEqFilterBand (frequencyID, *eqShelves[band], f, eqShelfQ[band], drift, g + 1.0f);
    updateEqFilterBand (frequencyID, *eqBandPasses[band], f, eqBandPassQ[band], drift, 1.0f);
    // Without drift, Q rises from 0.84945 at g = 0 to 2.002 at g = 1.2 while the gain factor
    // falls; g = 0.6 gives a Q of about 1.426 and a factor of 0.7.
    updateEqFilterBand (frequencyID, *eqPeaksFirst[band], f,
                        eqPeakQMin + (eqPeakQMax - eqPeakQMin) * g / 1.2f, drift, 1.0f - 0.6f * g / 1.2f);
    // This Q is twice the q that the first peak holds at this moment, so the call has to come
    // after the first peak's update.
    updateEqFilterBand (frequencyID, *eqPeaksSecond[band], f, 2.0f * eqPeaksFirst[band]->q, drift,
                        1.0f + (1.2f - 1.0f) * g / 1.2f);
}

// The DSP settings of one parameter, from its mirror. Runs on the audio thread at the start of
// a block, or in prepareToPlay while no block runs.
void PluginProcessor::applySetting (int index) noexcept
{
    const auto x = mirror ((Param::Index) index);
    auto& detector = compressor->detector;

    // Pairs the write with update(), so the cases that use it cannot leave out the second step.
    const auto setCompressor = [this] (double& setting, double value)
    {
        setting = value;
        compressor->update();
    };

    switch (index)
    {
        // Both side-chain high-passes follow this one parameter. The coefficients of
        // sidechainHpf1Pole depend on the sample rate, so a new rate needs this case to run again,
        // which prepareToPlay sees to.
        case Param::hpass:
            sidechainHpf2Pole.setCutoffFrequency (x);
            sidechainHpf1Pole->frequency = x;
            sidechainHpf1Pole->q = 0.5f;
            sidechainHpf1Pole->gainFactor = 1.0f;
            sidechainHpf1Pole->updateCoefficients (processSpec.sampleRate);
            break;

        case Param::outvol: setTransformerDrive (*outputTransformerClassA, *outputTransformerClassAB, x, 24.0f); break;
        case Param::invol:  setTransformerDrive (*inputTransformerClassA, *inputTransformerClassAB, x, 12.0f); break;

        case Param::mix:            mixStage->setDryProportion (x); break;
        // Attack and release are scaled by 1000 on their way to the compressor, so 0.01 becomes
        // 10.
        case Param::attck:          setCompressor (compressor->attack, x * 1000.0); break;
        case Param::rls:            setCompressor (compressor->release, x * 1000.0); break;
        case Param::trshld:         setCompressor (compressor->threshold, x); break;
        case Param::ratio:          setCompressor (compressor->ratio, x); break;
        case Param::gainrl:         setCompressor (compressor->gainReductionLimit, x); break;
        case Param::knee:           setCompressor (compressor->knee, x); break;

        case Param::inlpbellgain: case Param::inlpbellfreq: updateEqBand (0); break;
        case Param::inhpbellgain: case Param::inhpbellfreq: updateEqBand (1); break;
        case Param::sclpbellgain: case Param::sclpbellfreq: updateEqBand (2); break;
        case Param::schpbellgain: case Param::schpbellfreq: updateEqBand (3); break;

        // The flag sits in the detector, yet the release is also written again from its own
        // mirror, which runs the compressor's update() after the flag has changed.
        case Param::autorl:
            detector.autoRelease = x != 0.0f;
            setCompressor (compressor->release, mirror (Param::rls) * 1000.0);
            break;

        case Param::autoat:
            detector.autoAttack = x != 0.0f;
            setCompressor (compressor->attack, mirror (Param::attck) * 1000.0);
            break;

        case Param::clipper:
            clipper->threshold = x;
            clipper->update();
            break;

        case Param::ca_q27_clipperrls_sldr:
            clipper->release = x;
            clipper->update();
            break;

        case Param::o2:
            setO2Amount (x);
            // Each unit of x takes off 2.5 dB, so x = 1 gives a gain of about 0.75.
            o2Gain = decibelsToGain (-2.5f * x);
            break;

        case Param::expbtn:
            compressor->direction = x == 1.0f ? 1 : 0;
            compressor->update();
            break;

        case Param::pressure:
            // x = 0 gives 100, x = 5 gives 550 and x = 10 reaches the upper limit of 1000;
            // anything below -1 is held at 10.
            detector.pressureFrequency = juce::jlimit (10.0f, 1000.0f, x * 900.0f / 10.0f + 100.0f);
            detector.updateCoefficients();
            break;

        case Param::brickthreshold:
            brickwallLimiter->threshold = x;
            brickwallLimiter->update();
            break;

        case Param::ca_q27_bwrls_sldr:
            brickwallLimiter->release = x;
            brickwallLimiter->update();
            break;

        // O2 is applied again after each soul change. The nested call takes its value from o2's
        // own mirror, not from x.
        case Param::soul:
            setSoulAmount (x);
            applySetting (Param::o2);
            break;

        case Param::mixingrule:
        {
            using Rule = juce::dsp::DryWetMixingRule;
            const Rule rules[] { Rule::linear, Rule::balanced, Rule::sin3dB, Rule::sin6dB };

            // The choice is the position in the table, so 2 gives sin3dB. A value that equals no
            // position leaves the current rule in place.
            for (int i = 0; i < 4; ++i)
                if (x == (float) i)
                    mixStage->setMixingRule ((int) rules[i]);

            break;
        }

        case Param::autoattackspd:  detector.autoAttackFactor = autoTimeFactor (x); break;
        case Param::autorlsspd:     detector.autoReleaseFactor = autoTimeFactor (x); break;

        case Param::ca_q27_k614hpf:
        {
            const auto frequency = lowCutFrequencyFor (x);

            // The class A and class AB units of four stages and the four O2 units share one low
            // cut. A transformer added to the processor follows this parameter only if it is
            // listed here.
            for (auto* unit : { modTransformerClassAB.get(), modTransformerClassA.get(),
                                inputTransformerClassAB.get(), inputTransformerClassA.get(),
                                soulTransformerClassA.get(), soulTransformerClassAB.get(),
                                outputTransformerClassAB.get(), outputTransformerClassA.get(),
                                o2Transformers[0].get(), o2Transformers[1].get(),
                                o2Transformers[2].get(), o2Transformers[3].get() })
                unit->setLowCutFrequency (frequency);

            break;
        }

        case Param::ca_q27_kneetype_btn:
            compressor->kneeType = (int) x;
            break;

        default:
            // The master and trim gains also end up here and need nothing more, as
            // applyParameterChange() has already set their targets.
            if (isLatencyParameter (index))
                applyLatencyDelays();

            break;
    }
}
