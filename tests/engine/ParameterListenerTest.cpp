/*
 * Follows parameter changes from the listener to the fields of the DSP units. A fixture sets a
 * parameter, has the processor apply what is pending, and the tests then read the units directly
 * without processing audio. Several tests depend on the order of changes, because they check that
 * an earlier value leaves no trace or that one parameter updates what another set. The last test
 * covers the flag that marks a preset as modified.
 */
#include "common/ProcessorAccess.h"
#include "common/ProcessorHarness.h"

#include <gtest/gtest.h>

namespace
{
    // The reference is initialised from the harness, so h must stay declared before p. The
    // framework builds a new fixture for each test, so no settings carry over between them.
    struct Listener : public ::testing::Test
    {
        ProcessorHarness h;
        PluginProcessor& p = h.processor;

        void change (const juce::String& id, float value)
        {
            h.set (id, value);
            // Without this the checks could read the units before the change has reached them.
            p.applyPendingSettings();
        }
    };
}

TEST_F (Listener, parameterValuesBecomeDspSettings)
{
    change (ParamID::invol, 12.0f);
    EXPECT_FLOAT_EQ (p.inputTransformerClassA->getAmount(), 0.6f);
    EXPECT_NEAR (p.inputTransformerClassAB->getAmount(), 0.0788f, 1.0e-4f);

    change (ParamID::outvol, 12.0f);
    EXPECT_FLOAT_EQ (p.outputTransformerClassA->getAmount(), 0.3f);
    EXPECT_NEAR (p.outputTransformerClassAB->getAmount(), 0.02906f, 1.0e-5f);

    // Both ends of the range: 0 gives 100 and 10 gives 1000.
    change (ParamID::pressure, 0.0f);
    EXPECT_FLOAT_EQ (p.compressor->detector.pressureFrequency, 100.0f);
    change (ParamID::pressure, 10.0f);
    EXPECT_FLOAT_EQ (p.compressor->detector.pressureFrequency, 1000.0f);

    // The parameter is in seconds and the compressor field in milliseconds, so 0.01 becomes 10.
    change (ParamID::attck, 0.01f);
    EXPECT_NEAR (p.compressor->attack, 10.0, 1.0e-4);
    change (ParamID::trshld, -20.0f);
    EXPECT_NEAR (p.compressor->threshold, -20.0, 1.0e-5);
    change (ParamID::expbtn, 1.0f);
    EXPECT_EQ (p.compressor->direction, 1);
    change (ParamID::ca_q27_kneetype_btn, 1.0f);
    EXPECT_EQ (p.compressor->kneeType, 1);

    change (ParamID::autoattackspd, 10.0f);
    EXPECT_NEAR (p.compressor->detector.autoAttackFactor, 1.8f, 1.0e-6f);
    change (ParamID::autorlsspd, -10.0f);
    EXPECT_NEAR (p.compressor->detector.autoReleaseFactor, 0.045f, 1.0e-6f);

    // O2 fully up lowers its gain by 2.5 dB, a factor of about 0.75.
    change (ParamID::o2, 1.0f);
    EXPECT_NEAR (p.o2Gain, juce::Decibels::decibelsToGain (-2.5f), 1.0e-6f);

    change (ParamID::brickthreshold, -6.0f);
    EXPECT_NEAR (p.brickwallLimiter->threshold, -6.0, 1.0e-6);
    change (ParamID::ca_q27_clipperrls_sldr, 2.5f);
    EXPECT_NEAR (p.clipper->release, 2.5, 1.0e-6);
}

// A recalled project must sound as it was saved: a negative T. OUT drive sets the output
// transformer amounts as 0 dB does, whatever value came before.
TEST_F (Listener, negativeOutputDriveSwitchesTheOutputTransformerOff)
{
    // The positive drive comes first so that there are amounts to clear; from a fresh start the
    // check for 0 could pass without any work being done.
    change (ParamID::outvol, 12.0f);
    change (ParamID::outvol, -6.0f);
    EXPECT_EQ (p.outputTransformerClassA->getAmount(), 0.0f);

    // The class AB amount is compared with a processor that never saw the positive drive, which
    // proves that the result does not depend on history.
    ProcessorHarness fresh;
    fresh.set (ParamID::outvol, -6.0f);
    fresh.processor.applyPendingSettings();
    EXPECT_EQ (p.outputTransformerClassAB->getAmount(), fresh.processor.outputTransformerClassAB->getAmount());
}

TEST_F (Listener, lowCutCornersOfTheTransformerChoice)
{
    const std::pair<float, float> cases[] = { { 0.0f, 3.0f }, { 1.0f, 5.0f }, { 2.0f, 10.0f }, { 3.0f, 15.0f }, { 4.0f, 20.0f } };

    for (auto [choice, hertz] : cases)
    {
        change (ParamID::ca_q27_k614hpf, choice);

        // A sample of units from different places in the chain, since one choice has to reach all
        // of them.
        for (auto* unit : { p.modTransformerClassA.get(), p.inputTransformerClassAB.get(), p.soulTransformerClassA.get(),
                            p.outputTransformerClassA.get(), p.o2Transformers[3].get() })
            EXPECT_EQ (unit->lowCutFrequency, hertz) << choice;
    }

    // Written straight into the mirror to get a value between two steps. The loop left the corner
    // at 20 Hz, so reading 3 Hz shows that 2.5 was handled as choice 0 is, and not ignored or
    // rounded to a neighbour.
    p.mirrors[Param::ca_q27_k614hpf].store (2.5f);
    p.applySetting (Param::ca_q27_k614hpf);
    EXPECT_EQ (p.o2Transformers[0]->lowCutFrequency, 3.0f);
}

TEST_F (Listener, soulChangesCarryTheO2AmountsAlong)
{
    // O2 is not sent again after SOUL moves, so the amounts below must be recalculated by the SOUL
    // change itself.
    change (ParamID::o2, 0.5f);
    change (ParamID::soul, 50.0f);

    EXPECT_NEAR (p.o2Transformers[0]->getAmount(), 0.04f, 1.0e-6f);
    EXPECT_NEAR (p.o2Transformers[1]->getAmount(), 0.04f + 0.11f, 1.0e-6f);
    EXPECT_NEAR (p.o2Transformers[2]->getAmount(), 0.05f, 1.0e-6f);
    EXPECT_NEAR (p.o2Transformers[3]->getAmount(), 0.05f + 0.11f, 1.0e-6f);
}

TEST_F (Listener, switchingAutoReleaseOffRestoresTheManualTime)
{
    change (ParamID::rls, 0.2f);
    change (ParamID::autorl, 1.0f);
    // Overwrites the time by hand, so the 200 ms below can only come from switching off, which has
    // to fetch the 0.2 s of the manual parameter again.
    p.compressor->release = 5.0;
    change (ParamID::autorl, 0.0f);
    EXPECT_NEAR (p.compressor->release, 200.0, 1.0e-3);
    EXPECT_FALSE (p.compressor->detector.autoRelease);
}

TEST_F (Listener, everyUserChangeMarksThePresetModifiedAndNothingElseDoes)
{
    p.presetModified.store (false);
    h.prepare();
    EXPECT_FALSE (p.presetModified.load()) << "the re-send of preparation is no edit";

    for (auto* id : { "metermode", "theme", "infoDump" })
    {
        p.presetModified.store (false);
        // Read again on each pass. The first two IDs must leave this mirror alone, which catches a
        // change that lands on the wrong entry; infoDump itself is exempt because the mirror is
        // its own.
        const auto before = p.mirror (Param::infoDump);
        p.parameterChanged (id, 1.0f);
        EXPECT_TRUE (p.presetModified.load()) << id;
        if (juce::String (id) != "infoDump")
            EXPECT_EQ (p.mirror (Param::infoDump), before) << id;
    }

    p.presetModified.store (false);
    p.parameterChanged (clipMeterModeID, 1.0f);
    EXPECT_EQ (p.mirror (Param::clipmetermode), 1.0f);

    auto aax = makeProcessorFor (juce::AudioProcessor::wrapperType_AAX);
    aax->presetModified.store (false);
    // Takes the normalised value and goes through the host parameter, not straight into the
    // listener as above.
    aax->getValueTreeState().getParameter (grMeterID)->setValueNotifyingHost (0.5f);
    EXPECT_FALSE (aax->presetModified.load()) << "the meter feed is no edit";
}
