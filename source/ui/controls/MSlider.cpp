/*
 * Decides which points of the slider take the mouse: all of them, or in circleAndBoxMode only the
 * value box and a circle, both scaled to the current size.
 */
#include "MSlider.h"

MSlider::MSlider (const juce::String& name)
    : juce::Slider (name)
{
}

bool MSlider::hitTest (int x, int y)
{
    if (hitMode != circleAndBoxMode)
        return true;

    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto px = (float) x;
    const auto py = (float) y;

    const auto left = w * textBoxFractions.getX();
    const auto top = h * textBoxFractions.getY();
    const auto right = left + w * textBoxFractions.getWidth();
    const auto bottom = top + h * textBoxFractions.getHeight();

    if (left <= px && px < right && top <= py && py < bottom)
        return true;

    // Centre factors of 1 mean the middle: at 100 x 80 the centre is 50, 40, and a radius factor
    // of 0.9 gives 36.
    const auto centreX = w * 0.5f * circleCentreX;
    const auto centreY = h * 0.5f * circleCentreY;
    const auto radius = (float) juce::jmin (getWidth() / 2, getHeight() / 2) * circleRadius;
    const auto dx = px - centreX;
    const auto dy = py - centreY;
    return dx * dx + dy * dy <= radius * radius;
}
