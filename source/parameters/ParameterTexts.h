#pragma once

#include <juce_core/juce_core.h>

// How each parameter's value is shown and how a typed text is read back. A value->text function
// takes the value in the parameter's own units and a maximum length that every function here
// ignores; a text->value function returns the value in the parameter's own units, or NaN when
// the text holds no number, which the parameter takes as "leave the value where it is".

juce::String emptyText (float value, int maximumLength);
juce::String onOffToText (float value, int maximumLength);
juce::String eqRouteToText (float value, int maximumLength);
juce::String prePostToText (float value, int maximumLength);
juce::String filterOrderToText (float value, int maximumLength);
juce::String transformerClassToText (float value, int maximumLength);
juce::String midSideToText (float value, int maximumLength);
juce::String mixingRuleToText (float value, int maximumLength);
juce::String oversamplingToText (float value, int maximumLength);
juce::String transformerToText (float value, int maximumLength);
juce::String clipPositionToText (float value, int maximumLength);
juce::String numberToText (float value, int maximumLength);
juce::String oneDecimalToText (float value, int maximumLength);
juce::String percentToText (float value, int maximumLength);
juce::String percentTwoDecimalsToText (float value, int maximumLength);
juce::String dryPercentToText (float value, int maximumLength);
juce::String millisecondsToText (float value, int maximumLength);
juce::String decibelsOneDecimalToText (float value, int maximumLength);
juce::String decibelsToText (float value, int maximumLength);
juce::String ratioToText (float value, int maximumLength);
juce::String eqGainToText (float value, int maximumLength);
juce::String sidechainFilterToText (float value, int maximumLength);
juce::String timeToText (float value, int maximumLength);
juce::String frequencyToText (float value, int maximumLength);

// Unit-switching formatters: milliseconds or microseconds, hertz or kilohertz
juce::String secondsToText (float seconds);
juce::String hertzToText (float hertz);

float numberFromText (const juce::String& text);
float switchFromText (const juce::String& text);
float negativeFromText (const juce::String& text);
float percentFromText (const juce::String& text);
float eqGainFromText (const juce::String& text);
float frequencyFromText (const juce::String& text);
float timeFromText (const juce::String& text);
