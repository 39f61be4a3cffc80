#include "LoadFilmstripFrames.h"

#include <cmath>

void loadFilmstripFrames (const void* imageData, int dataSize, int numFrames, juce::Array<juce::Image>& frames)
{
    const auto strip = juce::ImageCache::getFromMemory (imageData, dataSize);
    const auto frameHeight = numFrames > 0 ? strip.getHeight() / numFrames : 0;
    cutFilmstripFrames (strip, numFrames, frameHeight, frames);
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
    const auto p = juce::jlimit (0.0f, 1.0f, (value - law.lo) / (law.hi - law.lo));
    return juce::NormalisableRange<float> (0.0f, 1.0f, 0.0f, law.skew).convertTo0to1 (p);
}

int frameIndexFor (const FrameLaw& law, float value)
{
    return frameIndexForPosition (skewedProportion (law, value), law.factor);
}

int frameIndexForPosition (float position, float factor)
{
    return (int) std::lround (factor * position);
}

juce::Rectangle<float> widthFitBounds (const juce::Image& firstFrame, float w, float h)
{
    if (! firstFrame.isValid() || firstFrame.getWidth() <= 0)
        return {};

    const auto fittedHeight = (float) firstFrame.getHeight() / (float) firstFrame.getWidth() * w;
    return { 0.0f, h / 2.0f - fittedHeight / 2.0f, w, fittedHeight };
}

void drawFilmstripFrame (juce::Graphics& g, const juce::Array<juce::Image>& frames, int index,
                         juce::Rectangle<float> destination)
{
    if (! juce::isPositiveAndBelow (index, frames.size()) || ! frames.getReference (index).isValid())
        return;

    g.drawImage (frames.getReference (index), destination, juce::RectanglePlacement::stretchToFit);
}
