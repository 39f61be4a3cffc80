#pragma once

#include <juce_graphics/juce_graphics.h>

// Vertical filmstrips: frames of equal height stacked from the top, one per value or state.
// Every meter, lamp and look cuts its strip here, turns its value into a frame index here and
// draws the frame here, so they all agree on the rules.

// Fetches the strip through the image cache (decoded once and shared by every user) and makes
// it frames 0 .. numFrames - 1 of the list, replacing what the list held. The frame height is
// the strip's height / numFrames in whole pixels; rows left over at the bottom belong to no
// frame. A strip that does not decode gives null frames.
void loadFilmstripFrames (const void* imageData, int dataSize, int numFrames, juce::Array<juce::Image>& frames);

// An embedded image: its bytes and their count, as the resource builder names them. An empty one
// stands for a theme or variant that names no image.
struct EmbeddedImage
{
    const char* data = nullptr;
    int size = 0;
};

#define Q27_EMBEDDED_IMAGE(name) EmbeddedImage { BinaryData::name, BinaryData::name##Size }

// The same for an embedded strip; an empty one gives null frames
void loadFilmstripFrames (EmbeddedImage strip, int numFrames, juce::Array<juce::Image>& frames);

// Cuts numFrames frames of the given height from the top of a strip, replacing the list's frames
void cutFilmstripFrames (const juce::Image& strip, int numFrames, int frameHeight, juce::Array<juce::Image>& frames);

// How a displayed quantity picks its frame: the value's proportion of lo .. hi, raised to the
// power skew, scaled by factor and rounded half away from zero.
struct FrameLaw
{
    float lo, hi, skew, factor;
    int numFrames;
};

namespace frameLaws
{
    // The peak marker's factor is half the level column's frame count minus one, so that full
    // scale still reaches its last frame.
    constexpr FrameLaw levelColumn { -60.0f, 0.0f, 2.2f, 64.0f, 65 };
    constexpr FrameLaw peakMarker { -60.0f, 0.0f, 1.8f, 31.5f, 33 };
    constexpr FrameLaw gainReductionNeedle { 0.0f, 21.8f, 1.02f, 179.0f, 180 };
    constexpr FrameLaw clipBar { 0.0f, 9.0f, 0.9f, 99.0f, 100 };
    constexpr FrameLaw limiterBar { 0.0f, 12.0f, 0.9f, 98.0f, 99 };
    constexpr FrameLaw blueRing { 0.0f, 1.0f, 0.99f, 159.0f, 160 };
    constexpr FrameLaw redRing { 0.0f, 1.0f, 1.09f, 159.0f, 160 };
}

// The skewed position 0 .. 1 of a value under a law; NaN reads as the bottom of the range
float skewedProportion (const FrameLaw& law, float value);

// The frame index of a value under a law
int frameIndexFor (const FrameLaw& law, float value);

// The frame index of a position that is already skewed (0 .. 1), as the rings and the looks use it
int frameIndexForPosition (float position, float factor);

// The frame spread over the full width of a component of w x h, keeping its aspect ratio and
// centred vertically; empty when the frame is null
juce::Rectangle<float> widthFitBounds (const juce::Image& firstFrame, float w, float h);

// Draws frame index of the list stretched into the destination; an index outside the list or a
// null frame draws nothing
void drawFilmstripFrame (juce::Graphics& g, const juce::Array<juce::Image>& frames, int index,
                         juce::Rectangle<float> destination);
