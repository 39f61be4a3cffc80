/*
 * Cuts a vertical strip into frame images, turns a value into a frame index and draws that frame.
 * The load functions replace the caller's list; frameIndexFor then clamps, skews and scales a
 * value to an index into it. The index is not checked against the list until drawFilmstripFrame,
 * which skips one that is out of range.
 */
#include "LoadFilmstripFrames.h"

#include <cmath>

void loadFilmstripFrames (const void* imageData, int dataSize, int numFrames, juce::Array<juce::Image>& frames)
{
    const auto strip = juce::ImageCache::getFromMemory (imageData, dataSize);
    // The test prevents a division by zero. The division drops the remainder: 100 rows in 3 frames
    // give a height of 33.
    const auto frameHeight = numFrames > 0 ? strip.getHeight() / numFrames : 0;
    cutFilmstripFrames (strip, numFrames, frameHeight, frames);
}

void loadFilmstripFrames (EmbeddedImage strip, int numFrames, juce::Array<juce::Image>& frames)
{
    if (strip.data != nullptr)
        loadFilmstripFrames (strip.data, strip.size, numFrames, frames);
    else
        cutFilmstripFrames ({}, numFrames, 0, frames);
}

void cutFilmstripFrames (const juce::Image& strip, int numFrames, int frameHeight, juce::Array<juce::Image>& frames)
{
    frames.clearQuick();

    for (int i = 0; i < numFrames; ++i)
    {
        // getClippedImage shares the strip's pixels; a null strip stays null
        frames.add (strip.isValid() ? strip.getClippedImage ({ 0, i * frameHeight, strip.getWidth(), frameHeight })
                                    : juce::Image());
    }
}

float skewedProportion (const FrameLaw& law, float value)
{
    // NaN would pass the clamp untouched: it reads as the bottom of the range
    const auto proportion = (value - law.lo) / (law.hi - law.lo);
    const auto p = std::isnan (proportion) ? 0.0f : juce::jlimit (0.0f, 1.0f, proportion);
    // The range maps p to p to the power skew. For levelColumn, -30 is the proportion 0.5, which
    // becomes about 0.218; times 64 that is 13.9, so frame 14.
    return juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, law.skew).convertTo0to1 (p);
}

int frameIndexFor (const FrameLaw& law, float value)
{
    return frameIndexForPosition (skewedProportion (law, value), law.factor);
}

int frameIndexForPosition (float position, float factor)
{
    // A position that is no number picks frame 0; a huge one stays a huge index, which draws
    // nothing, instead of overflowing the rounding.
    const auto scaled = factor * position;
    return std::isnan (scaled) ? 0 : (int) std::lround (juce::jlimit (-1.0e9f, 1.0e9f, scaled));
}

juce::Rectangle<float> widthFitBounds (const juce::Image& firstFrame, float w, float h)
{
    if (! firstFrame.isValid() || firstFrame.getWidth() <= 0)
        return {};

    const auto fittedHeight = (float) firstFrame.getHeight() / (float) firstFrame.getWidth() * w;
    // A 200 x 100 frame in a 50 x 60 component becomes 25 high and starts at y = 30 - 12.5 = 17.5.
    // A frame taller than the component gets a negative y and overhangs equally at both ends.
    return { 0.0f, h / 2.0f - fittedHeight / 2.0f, w, fittedHeight };
}

void drawFilmstripFrame (juce::Graphics& g, const juce::Array<juce::Image>& frames, int index,
                         juce::Rectangle<float> destination)
{
    if (! juce::isPositiveAndBelow (index, frames.size()) || ! frames.getReference (index).isValid())
        return;

    g.drawImage (frames.getReference (index), destination, juce::RectanglePlacement::stretchToFit);
}
