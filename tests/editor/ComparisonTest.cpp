// The A/B comparison: two states held by the processor, swapped with the live one and copied.

#include "EditorFixture.h"

namespace
{
    void click (juce::Button& button)
    {
        button.setToggleState (! button.getToggleState(), juce::sendNotificationSync);
    }
}

using Comparison = EditorTest;

TEST_F (Comparison, switchesBetweenTwoStatesAndCopiesTheLiveOne)
{
    open();
    setParameter (ParamID::trshld, -10.0f);

    click (editor->compareButton);   // to B, which holds the state from before the change
    EXPECT_EQ (processor->compareSlot, 1);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::trshld), 0.0f);

    click (editor->compareButton);   // back to A
    EXPECT_EQ (processor->compareSlot, 0);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::trshld), -10.0f);

    click (editor->compareButton);
    setParameter (ParamID::ratio, 3.0f);
    click (editor->copyToOtherSlotButton);   // A becomes B
    click (editor->compareButton);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::ratio), 3.0f);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::trshld), 0.0f);
}

TEST_F (Comparison, aNewEditorShowsTheLiveSlot)
{
    open();
    click (editor->compareButton);
    close();

    open();
    EXPECT_TRUE (editor->compareButton.getToggleState());

    click (editor->compareButton);
    close();
    open();
    EXPECT_FALSE (editor->compareButton.getToggleState());
}

TEST_F (Comparison, anEmptyStashLeavesTheLiveStateAlone)
{
    open();
    setParameter (ParamID::trshld, -7.0f);
    processor->compareStashB.reset();

    click (editor->compareButton);
    EXPECT_FLOAT_EQ (parameterValue (ParamID::trshld), -7.0f);
    EXPECT_FALSE (editor->mainPanel.instantViewSwitch);
}
