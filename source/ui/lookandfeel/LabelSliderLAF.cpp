/*
 * Gives TextSliderLAF its strip and settings, and draws the unit with the font and colour the
 * value has just used.
 */
#include "LabelSliderLAF.h"

#include "BinaryData.h"

LabelSliderLAF::LabelSliderLAF (const juce::String& unit)
    : TextSliderLAF ({ Q27_EMBEDDED_IMAGE (ICON_25_OUT_png), 101, true, 1, 0.29f, true }), suffix (unit)
{
}

juce::Rectangle<int> LabelSliderLAF::suffixRectangle() const
{
    // A 100 pixel wide knob gives x 50 to 90.
    return { (int) (0.5 * knobWidth), 0, (int) (0.4f * knobWidth), (int) knobHeight };
}

void LabelSliderLAF::drawAfterReadout (juce::Graphics& g)
{
    g.drawFittedText (suffix, suffixRectangle(), juce::Justification::centredRight, 1);
}
