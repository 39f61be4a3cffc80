/*
 * Limits a toggle button's mouse area to hitRect, scaled to the current size; the right and bottom
 * edges are excluded, so an empty rectangle takes no clicks.
 */
#include "MToggleButton.h"

MToggleButton::MToggleButton (const juce::String& name)
    : juce::ToggleButton (name)
{
}

bool MToggleButton::hitTest (int x, int y)
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto left = w * hitRect.getX();
    const auto top = h * hitRect.getY();
    const auto px = (float) x;
    const auto py = (float) y;

    return left <= px && px < left + w * hitRect.getWidth() && top <= py && py < top + h * hitRect.getHeight();
}
