#pragma once

#include <juce_graphics/juce_graphics.h>

#include <functional>
#include <vector>

// The interface images and how each is drawn. Every image is a vertical strip of frames (a
// single image is a strip of one frame); each frame is drawn from geometry alone.
namespace imagegen
{
    enum Theme { dark = 0, bright = 1, grey = 2 };

    constexpr unsigned darkSheet = 1u << dark;
    constexpr unsigned brightSheet = 1u << bright;
    constexpr unsigned greySheet = 1u << grey;
    constexpr unsigned everySheet = darkSheet | brightSheet | greySheet;

    inline unsigned sheetOf (Theme theme) { return 1u << (unsigned) theme; }

    // Draws frame `frame` of an image into (0, 0, width, height) of the graphics context
    using FramePainter = std::function<void (juce::Graphics&, int frame, float width, float height)>;

    struct ImageSpec
    {
        juce::String fileName;  // the file in resources/images
        int width, height, frames;
        unsigned sheets;        // the themes whose contact sheet shows it
        bool opaque;            // written without alpha channel
        FramePainter paint;
        bool mayQuantise = false; // may be written with a table of 256 colours, when it has more

        int frameHeight() const { return height / frames; }
    };

    // All images, in the order of the contact sheets
    const std::vector<ImageSpec>& allImages();
    const ImageSpec* findImage (const juce::String& fileName);

    juce::Image renderImage (const ImageSpec& spec);
    juce::MemoryBlock encodePng (const juce::Image& image, bool mayQuantise = false);
    juce::MemoryBlock encodePng (const ImageSpec& spec);

    // Contact sheet of one theme: every image it shows (or those named), strips as a few
    // frames side by side
    juce::Image renderContactSheet (Theme theme, const juce::StringArray& only = {});

    // The panel of one theme with every image where the layout puts it
    juce::Image renderPanelPreview (Theme theme);

    // The families, each adding its images to the list
    void addBackgrounds (std::vector<ImageSpec>&);
    void addMeterHousings (std::vector<ImageSpec>&);
    void addLogo (std::vector<ImageSpec>&);
    void addMeterStrips (std::vector<ImageSpec>&);
    void addLamps (std::vector<ImageSpec>&);
    void addKnobsAndFaders (std::vector<ImageSpec>&);
    void addDisplays (std::vector<ImageSpec>&);
    void addButtons (std::vector<ImageSpec>&);
}
