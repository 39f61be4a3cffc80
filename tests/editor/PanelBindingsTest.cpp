// Every host parameter has one control of the panel (the two oversampling ones are the
// editor's own), controls and parameters follow each other, and a host asking which parameter
// is under the mouse gets the one actually attached.

#include "EditorFixture.h"

namespace
{
    // The panel's controls whose attachment binds them, found by the ID they answer with
    juce::StringArray attachedIDs (Q27GUI& panel)
    {
        juce::StringArray ids;

        for (auto* child : panel.getChildren())
        {
            const auto id = panel.parameterIdAttachedTo (child);

            if (id.isNotEmpty())
                ids.add (id);
        }

        return ids;
    }
}

using PanelBindings = EditorTest;

TEST_F (PanelBindings, everyHostParameterHasExactlyOneControl)
{
    open();
    const auto ids = attachedIDs (panel());

    for (auto* parameter : processor->getParameters())
    {
        const auto id = dynamic_cast<juce::AudioProcessorParameterWithID*> (parameter)->getParameterID();
        const auto expected = (id == ParamID::osbtn || id == ParamID::oversampletype) ? 0 : 1;
        int count = 0;

        for (const auto& attached : ids)
            count += attached == id ? 1 : 0;

        EXPECT_EQ (count, expected) << id;
    }

    EXPECT_EQ (editor->getControlParameterIndex (editor->oversamplingButton),
               processor->getValueTreeState().getParameter (ParamID::osbtn)->getParameterIndex());
    EXPECT_EQ (editor->getControlParameterIndex (editor->oversamplingTypeSlider),
               processor->getValueTreeState().getParameter (ParamID::oversampletype)->getParameterIndex());
}

TEST_F (PanelBindings, aHostAskingForTheControlUnderTheMouseGetsItsAttachedParameter)
{
    open();

    const std::pair<juce::Component*, const char*> cases[] {
        { &panel().linkAmountSlider, "ca_q27_linkper" },   // named "link", like the link switch
        { &panel().linkButton, "link" },
        { &panel().autoAttackSpeedRatioSlider, "autoattackspd" },
        { &panel().autoReleaseSpeedRatioSlider, "autorlsspd" },
        { &panel().thresholdSlider, "trshld" },
        { &panel().meterModeButton, nullptr },              // a display setting, no parameter
        { &panel().tempLowshelfBellFreqSlider, nullptr },
        { editor.get(), nullptr },                          // holds every control, is none
        { &panel(), nullptr },
    };

    for (auto [component, id] : cases)
    {
        const auto expected = id != nullptr ? processor->getValueTreeState().getParameter (id)->getParameterIndex() : -1;
        EXPECT_EQ (editor->getControlParameterIndex (*component), expected) << component->getName();
    }

    // A value box or another piece inside a control counts as the control
    if (auto* inner = panel().thresholdSlider.getChildComponent (0))
        EXPECT_EQ (editor->getControlParameterIndex (*inner),
                   processor->getValueTreeState().getParameter (ParamID::trshld)->getParameterIndex());
}

TEST_F (PanelBindings, controlsAndParametersFollowEachOther)
{
    open();

    panel().thresholdSlider.setValue (-20.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::trshld), -20.0f);

    panel().expanderButton.setToggleState (true, juce::sendNotificationSync);
    EXPECT_EQ (parameterValue (ParamID::expbtn), 1.0f);

    setParameter (ParamID::ratio, 4.0f);
    EXPECT_NEAR (panel().ratioSlider.getValue(), 4.0, 1e-4);

    setParameter (ParamID::osbtn, 1.0f);
    EXPECT_TRUE (editor->oversamplingButton.getToggleState());
    EXPECT_TRUE (editor->oversamplingTypeSlider.isVisible());

    setParameter (ParamID::osbtn, 0.0f);
    EXPECT_FALSE (editor->oversamplingTypeSlider.isVisible());
}
