#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// One page of the gallery: a picture of real controls, meters or panels drawn by their own
// looks, for one theme (0 dark, 1 bright, 2 grey). Each page registers itself with a static
// GallerySheet in its own file, so adding a page touches no other file.
struct GallerySheet
{
    using Render = std::function<juce::Image (int theme)>;

    GallerySheet (const char* name, Render render);

    const char* name;
    Render render;

    static std::vector<const GallerySheet*>& all();
};
