// Ctrl+Alt held over the side-chain filter, O2 or clipper controls switches that section off
// for as long as both keys are held, and greys its controls.

#include "EditorFixture.h"

namespace
{
    // Writes JUCE's process-wide modifier state, which stands in for a real keyboard when the
    // editor's timer looks at the keys.
    void hold (juce::ModifierKeys::Flags keys) { juce::ModifierKeys::currentModifiers = juce::ModifierKeys (keys); }

    // Joining two flags with | gives an int, so the cast is needed to pass the pair where a single
    // flag is expected.
    constexpr auto ctrlAlt = (juce::ModifierKeys::Flags) (juce::ModifierKeys::ctrlModifier | juce::ModifierKeys::altModifier);
}

using SectionBypass = EditorTest;

TEST_F (SectionBypass, lastsWhileBothKeysAreHeldOverTheSection)
{
    open();
    // Calling the timer by hand makes one step exactly one look at keys and mouse, with no message
    // loop running.
    auto tick = [this] { editor->timerCallback (PluginEditor::housekeepingTimer); };

    struct Step
    {
        const char* what;
        juce::ModifierKeys::Flags keys;
        bool hovering;
        bool sectionOn;
    };

    // The order matters, as the state carries over from step to step. Both keys over the knob
    // start the bypass; after that a single key keeps it going, even with the mouse gone, and the
    // section returns once neither key is down.
    const Step steps[] {
        { "both keys, mouse elsewhere", ctrlAlt, false, true },
        { "both keys over the knob", ctrlAlt, true, false },
        { "one key released", juce::ModifierKeys::ctrlModifier, true, false },
        { "one key, mouse gone", juce::ModifierKeys::altModifier, false, false },
        { "both released", juce::ModifierKeys::noModifiers, false, true },
    };

    auto& knob = panel().sidechainHpfSlider;

    for (const auto& step : steps)
    {
        SCOPED_TRACE (step.what);
        hold (step.keys);
        hovered.clear();

        if (step.hovering)
            hovered.insert (&knob);

        tick();
        EXPECT_EQ (processor->isSectionOn (ParamID::hpass), step.sectionOn);
        EXPECT_EQ (knob.isEnabled(), step.sectionOn);
        // JUCE keeps a component's alpha in 8 bits, so 0.5 does not come back exactly.
        EXPECT_NEAR (knob.getAlpha(), step.sectionOn ? 1.0f : 0.5f, 0.01f);
        EXPECT_TRUE (processor->isSectionOn (ParamID::o2));
        EXPECT_TRUE (processor->isSectionOn (ParamID::clipper));
    }
}

TEST_F (SectionBypass, eitherClipperControlGreysBothAndTheO2KnobItsOwn)
{
    open();
    hold (ctrlAlt);
    // The mouse is put over two sections at once to show that they are judged separately. Of the
    // clipper's two controls just the release knob is hovered, yet both must grey.
    hovered = { &panel().clipperReleaseSlider, &panel().o2Slider };
    editor->timerCallback (PluginEditor::housekeepingTimer);

    EXPECT_FALSE (processor->isSectionOn (ParamID::clipper));
    EXPECT_FALSE (processor->isSectionOn (ParamID::o2));
    EXPECT_TRUE (processor->isSectionOn (ParamID::hpass));
    EXPECT_FALSE (panel().clipperSlider.isEnabled());
    EXPECT_FALSE (panel().clipperReleaseSlider.isEnabled());
    EXPECT_TRUE (panel().sidechainHpfSlider.isEnabled());
}

TEST_F (SectionBypass, closingTheEditorWhileTheKeysAreHeldSwitchesTheSectionsBackOn)
{
    open();
    hold (ctrlAlt);
    hovered = { &panel().sidechainHpfSlider, &panel().o2Slider, &panel().clipperSlider };
    editor->timerCallback (PluginEditor::housekeepingTimer);
    // Without this check the test would also pass if the sections had never been switched off.
    ASSERT_FALSE (processor->isSectionOn (ParamID::hpass));

    // The keys are still down here and no later tick can undo the bypass, so closing has to
    // restore the sections, whose state lives in the processor.
    close();

    for (auto* id : { "hpass", "o2", "clipper" })
        EXPECT_TRUE (processor->isSectionOn (id)) << id;
}
