/*
 * Turns one block of audio into the plug-in's output, in place. The main buffer stays the dry
 * signal while a work copy passes through the input transformer, EQ, compression and the output
 * transformer. processMixSection then joins the two in main, where the limiter, output trim,
 * delta, side-chain listen and final polarity follow. A third signal, detectorBuffer, is filtered
 * and equalised alongside and steers the compressor, so it must hold this block's key before
 * processChain starts. Settings are read through mirror(), and meter values leave through the
 * published members. Filters, ramps and meters carry state from block to block.
 */
#include "PluginProcessor.h"
#include "engine/dsp/UsableSamples.h"
#include "engine/dsp/StereoRms.h"

#include <cmath>

namespace
{
    // A switch is on when its mirror is not 0 (NaN counts as on); a choice is selected only by
    // exact equality with its whole number, so values in between select no branch.
    bool isOn (float mirrorValue) noexcept           { return mirrorValue != 0.0f; }
    bool selects (float mirrorValue, int choice) noexcept { return mirrorValue == (float) choice; }

    // Silence, and a level that is not a finite number, read as the floor: a meter that took an
    // infinite level would glide from it as undefined for good
    double gainToDecibels (double gain) noexcept
    {
        // A gain of 0.5 reads about -6 dB; 0.000001 would be -120 dB and is raised to the floor of
        // -100. The comparison with 0 also turns NaN away before the logarithm.
        return gain > 0.0 && std::isfinite (gain) ? juce::jmax (-100.0, 20.0 * std::log10 (gain)) : -100.0;
    }

    // The three tables share one band order with the EQ filter arrays: bands 0 and 1 work on the
    // signal, bands 2 and 3 on the detector. Reordering one table alone would give a band another
    // band's settings.
    constexpr Param::Index bandGain[4] { Param::inlpbellgain, Param::inhpbellgain, Param::sclpbellgain, Param::schpbellgain };
    constexpr Param::Index bandSwitch[4] { Param::ineq1onoff, Param::ineq2onoff, Param::sceq1onoff, Param::sceq2onoff };
    constexpr Param::Index bandType[4] { Param::inbandsw1, Param::inbandsw2, Param::scbandsw1, Param::scbandsw2 };

    // A meter that rises at once and falls linearly over its ramp
    void followLevel (juce::SmoothedValue<double>& meter, double level, int numSamples) noexcept
    {
        // The ramp first advances by this block's length, then gets its new aim. A meter at -10
        // with a level of -40 therefore still reads -10 after this call and falls from the next
        // one on, while a level of -5 shows at once.
        meter.skip (numSamples);

        if (meter.getCurrentValue() > level)
            meter.setTargetValue (level);
        else
            meter.setCurrentAndTargetValue (level);
    }
}

// Expects detectorBuffer to be filled for the same block length. main is both the dry input and,
// from processMixSection on, the output.
void PluginProcessor::processChain (juce::AudioBuffer<double>& main)
{
    const auto mainChannels = getMainBusNumInputChannels();
    const auto numSamples = main.getNumSamples();
    // One reading serves both the copy taken below and the subtraction near the end, so the
    // subtraction runs only against a reference from this block.
    const auto deltaOn = isOn (mirror (Param::delta));

    // Copies; a mono side chain keys every channel of a stereo signal
    workBuffer.makeCopyOf (main, true);

    if (detectorBuffer.getNumChannels() == 1 && workBuffer.getNumChannels() > 1)
    {
        // The mono key is parked in autoTimeBuffer because the resize below does not keep the old
        // contents. applyCompressorStage overwrites that buffer later, so nothing may rely on it
        // staying intact.
        autoTimeBuffer.makeCopyOf (detectorBuffer, true);
        detectorBuffer.setSize (workBuffer.getNumChannels(), numSamples, false, false, true);

        for (int ch = 0; ch < detectorBuffer.getNumChannels(); ++ch)
            detectorBuffer.copyFrom (ch, 0, autoTimeBuffer, 0, 0, numSamples);
    }

    // The dry path waits for the oversampled wet path
    if (mirror (Param::osbtn) > 0.5f)
    {
        // The wet path goes through two oversampled sections, T. IN and T. OUT, so the dry signal
        // takes both delays in series.
        inputOsLatencyDelay.process (main);
        outputOsLatencyDelay.process (main);
    }

    // Taken after the delays, so the reference lines up in time with the processed signal it is
    // compared with.
    if (deltaOn)
        deltaReference.makeCopyOf (main, true);

    // Only the wet copy is turned over; the dry signal and the detector keep their polarity.
    if (isOn (mirror (Param::phaseflip)))
        invertPolarity (workBuffer);

    double levels[2];
    measureRmsLevels (main, useFastPaths, levels);

    for (int ch = 0; ch < juce::jmin (2, mainChannels); ++ch)
    {
        measureChannelPeak (inputBlockPeak[ch], workBuffer, ch);

        // The hold only rises here: with 0.8 held, a block peak of 0.5 changes nothing and one of
        // 0.9 replaces it.
        if (inputBlockPeak[ch] > inputPeakHold[ch].load())
        {
            requestPeakHoldRestart();
            inputPeakHold[ch].store (inputBlockPeak[ch]);
        }

        updateRmsMeter (inputRmsMeter[ch], main, ch, levels[ch]);
        publishedInputRms[ch].store ((float) inputRmsMeter[ch].getCurrentValue());
    }

    // The clipper runs at one place per block: 0 is here on the wet signal, 3 here on the
    // detector, 1 after the compressor, and 2 beside the master gain in processMixSection, where 4
    // just zeroes the clip meter.
    const auto clipPosition = mirror (Param::clipposbtn);

    if (selects (clipPosition, 0))
        processClipper (workBuffer);
    else if (selects (clipPosition, 3))
        processClipper (detectorBuffer);

    // The split is used only where one half is chosen for processing
    const auto midSide = mirror (Param::msbtn);
    // The channel check comes first because extractMid and extractSide write to channel 1, which a
    // mono buffer does not have.
    const auto splitsMidSide = mainChannels > 1 && (selects (midSide, 1) || selects (midSide, 2));

    if (splitsMidSide)
    {
        // Both halves are taken from the full stereo signal before the work buffer is overwritten
        // with one of them. Each half fills both channels of its buffer, so the stages that follow
        // run on it as on ordinary stereo.
        midBuffer.makeCopyOf (workBuffer, true);
        sideBuffer.makeCopyOf (workBuffer, true);
        extractMid (midBuffer);
        extractSide (sideBuffer);

        if (selects (midSide, 1))
            workBuffer.makeCopyOf (midBuffer, true);
        else if (selects (midSide, 2))
            workBuffer.makeCopyOf (sideBuffer, true);
    }

    runTransformerSection (workBuffer, true);
    // The high-pass comes before the EQ, so the detector's two bands receive the filtered key;
    // linking follows both and acts on the finished key.
    processSidechainFilter();
    processEqBands (workBuffer);

    if (isOn (mirror (Param::link)) && mainChannels == 2)
        linkDetector();

    applyCompressorStage (detectorBuffer, workBuffer);
    applySoulStage();
    applyAnalogDrift();

    if (selects (clipPosition, 1))
        processClipper (workBuffer);

    // Still inside the mid/side split, so with a half chosen the output transformer works on that
    // half alone.
    runTransformerSection (workBuffer, false);

    // Only the half chosen for processing is replaced; the other half is the plain split
    if (splitsMidSide)
    {
        if (selects (midSide, 1))
        {
            // The processed half must leave the work buffer before the decode, which clears that
            // buffer and builds left and right in it.
            midBuffer.makeCopyOf (workBuffer, true);
            decodeMidSide (midBuffer, sideBuffer, workBuffer);
        }
        else if (selects (midSide, 2))
        {
            sideBuffer.makeCopyOf (workBuffer, true);
            decodeMidSide (midBuffer, sideBuffer, workBuffer);
        }
    }

    processMixSection (main);

    if (isOn (mirror (Param::brickbtn)))
        runLimiter (*brickwallLimiter, main);

    publishedBrickwallReduction.store (brickwallLimiter->getGainReduction());
    // The trim follows the limiter, so its gain does not change how hard the limiter works.
    trimOutGain->process (main);

    // The output meters see the signal before delta, S/C listen and the output polarity
    measureRmsLevels (main, useFastPaths, levels);

    for (int ch = 0; ch < juce::jmin (2, mainChannels); ++ch)
    {
        updateRmsMeter (outputRmsMeter[ch], main, ch, levels[ch]);
        publishedOutputRms[ch].store ((float) outputRmsMeter[ch].getCurrentValue());
        measureChannelPeak (outputBlockPeak[ch], main, ch);

        if (outputBlockPeak[ch] > outputPeakHold[ch].load())
            outputPeakHold[ch].store (outputBlockPeak[ch]);
    }

    if (deltaOn)
    {
        // Delta plays what the processing took away: a reference of 0.5 and an output of 0.3 leave
        // 0.2.
        for (int ch = 0; ch < main.getNumChannels(); ++ch)
        {
            auto* out = main.getWritePointer (ch);
            const auto* reference = deltaReference.getReadPointer (ch);

            for (int i = 0; i < numSamples; ++i)
                out[i] = reference[i] - out[i];
        }
    }

    // Comes after delta, so listening to the side chain replaces the difference signal when both
    // are on. What is heard is the key as the compressor got it, after filter, EQ and linking.
    if (isOn (mirror (Param::scbtn)))
        main.makeCopyOf (detectorBuffer, true);

    if (isOn (mirror (Param::mixedphaseflip)))
        invertPolarity (main);
}

//==============================================================================
void PluginProcessor::applyTransformerStage (juce::AudioBuffer<double>& buffer, RampedGain& gain,
                                             Param::Index classParam, K_614& classA, K_614& classAB) noexcept
{
    // The gain sets the level that drives the unit, and it is applied even when no class is
    // chosen.
    gain.process (buffer);

    // The cast cuts off the fraction, so 1.5 still means class 1, unlike the exact match of
    // selects(). Values that give neither 1 nor 2 leave the signal with the gain alone.
    const auto transformerClass = (int) mirror (classParam);
    auto* unit = transformerClass == 1 ? &classA : transformerClass == 2 ? &classAB : nullptr;

    // The cleared flag has to be asked here, since getArrayOfWritePointers resets it.
    if (unit == nullptr || buffer.hasBeenCleared())
        return;

    runSaturation (*unit, buffer.getArrayOfWritePointers(), buffer.getNumChannels(), buffer.getNumSamples());
}

// A saturation unit over every channel of a block; a stereo block takes both channels together
void PluginProcessor::runSaturation (K_614& unit, double* const* channels, int numChannels, int numSamples) noexcept
{
    if (useFastPaths && numChannels == 2)
    {
        unit.processStereoBlock (channels[0], channels[1], numSamples);
        return;
    }

    for (int ch = 0; ch < numChannels; ++ch)
        unit.processBlock (channels[ch], numSamples, ch);
}

void PluginProcessor::applyInputTransformerStage (juce::AudioBuffer<double>& buffer) noexcept
{
    applyTransformerStage (buffer, *inputTransformerGain, Param::inclass, *inputTransformerClassA, *inputTransformerClassAB);
}

void PluginProcessor::applyOutputTransformerStage (juce::AudioBuffer<double>& buffer) noexcept
{
    applyTransformerStage (buffer, *outputTransformerGain, Param::outclass, *outputTransformerClassA, *outputTransformerClassAB);
}

// T. IN or T. OUT at the base rate or, with oversampling on, at the rate of the chosen mode
void PluginProcessor::runTransformerSection (juce::AudioBuffer<double>& work, bool isInput) noexcept
{
    const auto applyStage = [this, isInput] (juce::AudioBuffer<double>& buffer)
    {
        if (isInput)
            applyInputTransformerStage (buffer);
        else
            applyOutputTransformerStage (buffer);
    };

    // A sample too large for an oversampler's filters leaves their histories, and the fractional
    // delay that whole-sample latency adds (which feeds back on itself), undefined; each keeps its
    // last output in that history, so a last output that is not finite shows it.
    const auto restartIfUndefined = [] (auto& oversampler, const juce::dsp::AudioBlock<double>& output)
    {
        if (! endsFinite (output))
            oversampler.reset();
    };

    const auto type = mirror (Param::oversampletype);

    // A type other than 0, 1 or 2 falls back to the base rate, so the signal still gets its
    // transformer stage.
    if (mirror (Param::osbtn) == 0.0f || ! (selects (type, 0) || selects (type, 1) || selects (type, 2)))
    {
        applyStage (work);
        return;
    }

    if (selects (type, 0))
    {
        // Input and output sections have their own oversamplers because both run in the same block
        // and each filter history must follow one signal.
        auto& oversampler = isInput ? *inputOversampler2x : *outputOversampler2x;
        auto& oversampled = isInput ? inputOversampledBuffer : outputOversampledBuffer;
        oversampler.upsample (work, oversampled);
        applyStage (oversampled);
        oversampler.downsample (work, oversampled);
        restartIfUndefined (oversampler, work);
        return;
    }

    // The framework oversamplers: the gain ramps at the base rate, the unit at the high rate
    (isInput ? *inputTransformerGain : *outputTransformerGain).process (work);

    // The same class mapping as in applyTransformerStage, which cannot be called here because the
    // gain has already been applied; a change to one belongs in both. With no unit the signal
    // still passes up and down, so its delay stays the same.
    const auto transformerClass = (int) mirror (isInput ? Param::inclass : Param::outclass);
    auto* unit = transformerClass == 1 ? (isInput ? inputTransformerClassA : outputTransformerClassA).get()
               : transformerClass == 2 ? (isInput ? inputTransformerClassAB : outputTransformerClassAB).get()
               : nullptr;

    const auto oversampleAround = [this, unit, &restartIfUndefined] (auto& oversampler, juce::dsp::AudioBlock<double> block)
    {
        // The returned block refers to the oversampler's own memory. The unit changes it there,
        // and processSamplesDown reads it from there, so no copy back is needed.
        auto upsampled = oversampler.processSamplesUp (block);

        if (unit != nullptr)
        {
            // A mono block has no second channel to point to; the null entry is not reached
            // because the channel count passed on is then 1.
            double* channels[] { upsampled.getChannelPointer (0), upsampled.getNumChannels() > 1 ? upsampled.getChannelPointer (1) : nullptr };
            runSaturation (*unit, channels, juce::jmin (2, (int) upsampled.getNumChannels()), (int) upsampled.getNumSamples());
        }

        oversampler.processSamplesDown (block);
        restartIfUndefined (oversampler, block);
    };

    // A stereo bus keeps to one of the two for as long as it is prepared, so their states never mix
    if (useFastPaths && work.getNumChannels() == 2 && oversamplingIndex > 0)
        oversampleAround (*(isInput ? inputHalfBands : outputHalfBands)[oversamplingIndex], work);
    else
        oversampleAround (*(isInput ? inputOversamplers : outputOversamplers)[oversamplingIndex], work);
}

//==============================================================================
void PluginProcessor::processSidechainFilter() noexcept
{
    // Below 10 the filter is skipped and the key passes unchanged; exactly 10 already filters.
    if (! sidechainHpfSectionOn.load() || mirror (Param::hpass) < 10.0f)
        return;

    if (selects (mirror (Param::scfilterorder), 0))
    {
        sidechainHpf1Pole->process (detectorBuffer);
        return;
    }

    juce::dsp::AudioBlock<double> block (detectorBuffer);
    sidechainHpf2Pole.process (juce::dsp::ProcessContextReplacing<double> (block));
}

// Each band's parallel branch is fed from the signal ahead of all four bands
void PluginProcessor::filterEqFeeds (juce::AudioBuffer<double>& work) noexcept
{
    // The feeds are copies, so filtering them leaves work and detector untouched until
    // processEqBands adds them. The band-passes run for bands that are switched off too, which
    // keeps their histories following the signal.
    for (int band = 0; band < 4; ++band)
    {
        auto& feed = eqBandBuffers[band];
        feed.makeCopyOf (band < 2 ? work : detectorBuffer, true);
    }

    for (int band = 0; band < 4; ++band)
    {
        eqBandPasses[band]->process (eqBandBuffers[band]);
        eqBandBuffers[band].applyGain (mirror (bandGain[band]));
    }
}

// The same for stereo signals, the four band-passes together and straight from their sources;
// only a feed that a band adds gets its gain
void PluginProcessor::filterEqFeedsTogether (juce::AudioBuffer<double>& work) noexcept
{
    const auto numSamples = work.getNumSamples();
    FilterBand* const bands[4] { eqBandPasses[0].get(), eqBandPasses[1].get(), eqBandPasses[2].get(), eqBandPasses[3].get() };
    // Work comes before the detector, matching the band order of two signal bands followed by two
    // detector bands.
    const double* const sources[2][2] { { work.getReadPointer (0), work.getReadPointer (1) },
                                        { detectorBuffer.getReadPointer (0), detectorBuffer.getReadPointer (1) } };
    double* destinations[4][2];

    for (int band = 0; band < 4; ++band)
    {
        auto& feed = eqBandBuffers[band];
        // The old contents are not kept, as the filters write the whole feed. The pointers are
        // fetched after the resize because it may move the memory.
        feed.setSize (2, numSamples, false, false, true);

        for (int ch = 0; ch < 2; ++ch)
            destinations[band][ch] = feed.getWritePointer (ch);
    }

    FilterBand::processFourStereo (bands, sources, destinations, numSamples);

    // This condition must match the one under which processEqBands adds a feed, or a band would be
    // added without its gain.
    for (int band = 0; band < 4; ++band)
        if (isOn (mirror (bandSwitch[band])) && selects (mirror (bandType[band]), 1))
            eqBandBuffers[band].applyGain (mirror (bandGain[band]));
}

// The feeds are computed before the loop changes work or detector; otherwise band 1's parallel
// branch would already contain band 0's result. The fast path reads channel 1 of both signals, so
// both must be stereo.
void PluginProcessor::processEqBands (juce::AudioBuffer<double>& work) noexcept
{
    if (useFastPaths && work.getNumChannels() == 2 && detectorBuffer.getNumChannels() == 2)
        filterEqFeedsTogether (work);
    else
        filterEqFeeds (work);

    for (int band = 0; band < 4; ++band)
    {
        if (! isOn (mirror (bandSwitch[band])))
            continue;

        auto& target = band < 2 ? work : detectorBuffer;
        const auto type = mirror (bandType[band]);

        // Types 2 and 0 filter the target in place, so later bands on that target receive the
        // result. Type 1 adds the feed instead, and another value leaves the target as it is.
        if (selects (type, 2))
        {
            eqPeaksFirst[band]->process (target);
            eqPeaksSecond[band]->process (target);
        }
        else if (selects (type, 1))
        {
            const auto& feed = eqBandBuffers[band];

            for (int ch = 0; ch < juce::jmin (target.getNumChannels(), feed.getNumChannels()); ++ch)
                target.addFrom (ch, 0, feed, ch, 0, target.getNumSamples());
        }
        else if (selects (type, 0))
        {
            eqShelves[band]->process (target);
        }
    }
}

// Each detector channel moves toward the mean of both by the link fraction
void PluginProcessor::linkDetector() noexcept
{
    if (detectorBuffer.getNumChannels() < 2)
        return;

    // At 50 %, samples of 0.2 and 0.6 become 0.3 and 0.5; at 100 % both become 0.4, and at 0 they
    // keep their values. The 1.0 added below cancels out again apart from rounding.
    const auto fraction = (double) (mirror (Param::ca_q27_linkper) / 100.0f);
    auto* left = detectorBuffer.getWritePointer (0);
    auto* right = detectorBuffer.getWritePointer (1);

    for (int i = 0; i < detectorBuffer.getNumSamples(); ++i)
    {
        const auto a = left[i] + 1.0;
        const auto b = right[i] + 1.0;
        const auto mean = (a + b) * 0.5;
        left[i] = (mean - a) * fraction + a - 1.0;
        right[i] = (mean - b) * fraction + b - 1.0;
    }
}

// Changes work in place, with detector as the key. Automatic times are updated before the first
// sample is compressed, so they apply to this whole block.
void PluginProcessor::applyCompressorStage (juce::AudioBuffer<double>& detector, juce::AudioBuffer<double>& work) noexcept
{
    auto& envelope = compressor->detector;
    envelope.autoAttack = isOn (mirror (Param::autoat));
    envelope.autoRelease = isOn (mirror (Param::autorl));

    const auto numSamples = work.getNumSamples();
    const auto numChannels = work.getNumChannels();

    if (envelope.autoAttack || envelope.autoRelease)
    {
        // The automatic times follow one mono key, the mean of the detector's channels: 0.4 and
        // 0.2 give 0.3.
        autoTimeBuffer.setSize (1, numSamples, false, false, true);
        autoTimeBuffer.copyFrom (0, 0, detector, 0, 0, numSamples);

        if (detector.getNumChannels() > 1)
        {
            for (int ch = 1; ch < detector.getNumChannels(); ++ch)
                autoTimeBuffer.addFrom (0, 0, detector, ch, 0, numSamples);

            autoTimeBuffer.applyGain (0, 0, numSamples, 1.0f / (float) detector.getNumChannels());
        }

        envelope.updateAutoTimes (autoTimeBuffer.getReadPointer (0), numSamples);
    }

    // Modulation sets the two units from the gain of each single sample, so it rules out the
    // block-wise paths below.
    const auto modulate = mirror (Param::modvin) > 0.5f;
    auto reductionSum = 0.0;
    int limitFlag = 0;

    if (! modulate && useFastPaths && numChannels == 2)
    {
        limitFlag = compressor->processStereoBlock (detector.getReadPointer (0), detector.getReadPointer (juce::jmin (1, detector.getNumChannels() - 1)),
                                                    work.getWritePointer (0), work.getWritePointer (1), numSamples, reductionSum);
    }
    else
    {
        for (int ch = 0; ch < numChannels; ++ch)
        {
            auto* samples = work.getWritePointer (ch);
            // With fewer detector channels than signal channels, the last detector channel keys
            // the rest.
            const auto* key = detector.getReadPointer (juce::jmin (ch, detector.getNumChannels() - 1));

            if (! modulate)
            {
                limitFlag = compressor->processBlock (ch, key, samples, numSamples, reductionSum);
                continue;
            }

            for (int i = 0; i < numSamples; ++i)
            {
                auto y = compressor->processSample (ch, key[i], samples[i], limitFlag);
                // Has to be read before the next processSample call, as it belongs to the sample
                // just compressed.
                const auto gainDb = (double) compressor->getLastGainDb();
                reductionSum += gainDb;

                // At a gain of -8 dB the reduction is 8, which gives amounts of 0.06 and 0.10
                // before the jitter. Both caps are reached at 40 dB. The jitter of up to 1 %
                // either way is shared by the two units and applied after the caps.
                const auto reduction = (float) -gainDb;
                const auto jitter = 1.0f + (2.0f * modRandom.nextFloat() - 1.0f) * 0.01f;
                modTransformerClassAB->setAmount (juce::jmin (0.75f * reduction, 30.0f) * jitter / 100.0f);
                modTransformerClassA->setAmount (juce::jmin (1.25f * reduction, 50.0f) * jitter / 100.0f);
                modTransformerClassAB->callProcessHook (&y, ch);
                modTransformerClassA->callProcessHook (&y, ch);

                samples[i] = y;
            }
        }

        if (modulate)
        {
            modTransformerClassAB->recoverLowCut();
            modTransformerClassA->recoverLowCut();
        }
    }

    grLimitActive.store (limitFlag);

    grMeterRamp.skip (numSamples);
    // The sum is over samples and channels and is negative for a reduction: -3072 over 2 channels
    // of 512 samples shows as 3 dB. An empty block would divide by zero and counts as 0.
    const auto meanReduction = numSamples * numChannels > 0 ? -(reductionSum / (numSamples * numChannels)) : 0.0;

    // Moves as followLevel does: more reduction shows at once, less glides down over the ramp.
    if (grMeterRamp.getCurrentValue() > meanReduction)
        grMeterRamp.setTargetValue (meanReduction);
    else
        grMeterRamp.setCurrentAndTargetValue (meanReduction);

    gainReductionDb.store ((float) grMeterRamp.getCurrentValue());
}

// Leaves the result in main for either order. With mixpos at 1, clipper and master gain shape the
// wet signal alone; otherwise they act on the finished mix. With mixpos 1 and o2pos 0 the order is
// clipper, gain, O2, mix.
void PluginProcessor::processMixSection (juce::AudioBuffer<double>& main) noexcept
{
    const auto o2BeforeMix = selects (mirror (Param::o2pos), 0);
    const auto clipPosition = mirror (Param::clipposbtn);

    const auto mixWith = [&] (juce::AudioBuffer<double>& dry)
    {
        if (o2BeforeMix)
            applyO2Stage (workBuffer);

        if (useFastPaths)
        {
            // Takes the wet signal straight from workBuffer, where the other path first copies it
            // into the stage's own buffer. Both leave the mix in the buffer passed as dry.
            mixStage->processWith (workBuffer, dry);
        }
        else
        {
            mixStage->wetBuffer.makeCopyOf (workBuffer, true);
            mixStage->process (dry);
        }

        if (! o2BeforeMix)
            applyO2Stage (dry);
    };

    const auto clipAndGain = [&] (juce::AudioBuffer<double>& buffer)
    {
        // Only position 4 zeroes the meter. At 0, 1 and 3 the clipper has already run in this
        // block, and a reset here would wipe the reading it published.
        if (selects (clipPosition, 2))
            processClipper (buffer);
        else if (selects (clipPosition, 4))
            resetClipMeter();

        masterGain->process (buffer);
    };

    if (selects (mirror (Param::mixpos), 1))
    {
        clipAndGain (workBuffer);
        mixWith (main);
    }
    else
    {
        mixWith (main);
        clipAndGain (main);
    }
}

// A stereo block takes both channels at once
void PluginProcessor::runLimiter (TwoStageLimiter& limiter, juce::AudioBuffer<double>& buffer) noexcept
{
    if (useFastPaths && buffer.getNumChannels() == 2)
    {
        limiter.processStereo (buffer);
        return;
    }

    // The block is a view of the buffer's own memory, so this path also limits in place.
    juce::dsp::AudioBlock<double> block (buffer);
    limiter.process (juce::dsp::ProcessContextReplacing<double> (block));
}

void PluginProcessor::resetClipMeter() noexcept
{
    // Current value and target are set together, so the meter drops at once with no glide. The
    // published copy needs its own store because processClipper, which normally writes it, does
    // not run in this case.
    clipMeterRamp.setCurrentAndTargetValue (0.0);
    publishedClipAmount.store (0.0f);
}

//==============================================================================
// rms: the channel's RMS level over the block (measureRmsLevels)
void PluginProcessor::updateRmsMeter (juce::SmoothedValue<double>& meter, const juce::AudioBuffer<double>& buffer,
                                      int channel, double rms) noexcept
{
    // A buffer marked as cleared reads as the floor without a look at rms.
    const auto level = channel < getMainBusNumInputChannels() && ! buffer.hasBeenCleared() ? gainToDecibels (rms) : -100.0;

    followLevel (meter, level, buffer.getNumSamples());
}

void PluginProcessor::invertPolarity (juce::AudioBuffer<double>& buffer) noexcept
{
    buffer.applyGain (-1.0);
}

// Needs two channels and writes the same half-sum to both, rounded to float: left 0.6 and right
// 0.2 give 0.4.
void PluginProcessor::extractMid (juce::AudioBuffer<double>& buffer) noexcept
{
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        left[i] = right[i] = (float) ((left[i] + right[i]) * 0.5);
}

// The counterpart of extractMid with half the difference: left 0.6 and right 0.2 give 0.2,
// positive when left is the larger.
void PluginProcessor::extractSide (juce::AudioBuffer<double>& buffer) noexcept
{
    auto* left = buffer.getWritePointer (0);
    auto* right = buffer.getWritePointer (1);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
        left[i] = right[i] = (float) ((left[i] - right[i]) * 0.5);
}

// Reads channel 0 of each half, since both channels hold the same. Mid 0.4 and side 0.2 give back
// left 0.6 and right 0.2. out must be a different buffer from mid and side.
void PluginProcessor::decodeMidSide (const juce::AudioBuffer<double>& mid, const juce::AudioBuffer<double>& side,
                                     juce::AudioBuffer<double>& out) noexcept
{
    const auto midSide = mirror (Param::msbtn);
    const auto solo = selects (mirror (Param::solomidsidebtn), 1);
    // Solo plays the half chosen for processing, so it has no effect unless midSide is exactly 1
    // or 2.
    const auto soloSide = solo && selects (midSide, 2);
    const auto soloMid = solo && selects (midSide, 1);

    // Clearing must come before the write pointers are fetched: they reset the cleared flag, and a
    // flag left set would make later stages treat the decoded signal as silence.
    out.clear();
    const auto* m = mid.getReadPointer (0);
    const auto* s = side.getReadPointer (0);
    auto* left = out.getWritePointer (0);
    auto* right = out.getWritePointer (1);

    for (int i = 0; i < out.getNumSamples(); ++i)
    {
        if (soloSide)
        {
            // The opposite signs are what the full decode gives with a mid of zero, so a soloed
            // side keeps its place in the stereo image.
            left[i] = s[i];
            right[i] = -s[i];
        }
        else if (soloMid)
        {
            left[i] = right[i] = m[i];
        }
        else
        {
            left[i] = m[i] + s[i];
            right[i] = m[i] - s[i];
        }
    }
}
