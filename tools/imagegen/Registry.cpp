/*
 * Gathers the specs of the images into one list, finds them by file name, and renders a spec into
 * a strip of stacked frames ready for encoding.
 */
#include "Artwork.h"

namespace imagegen
{
    // Built once on first use and constant afterwards, so pointers from findImage stay valid.
    const std::vector<ImageSpec>& allImages()
    {
        static const auto images = []
        {
            std::vector<ImageSpec> list;
            addBackgrounds (list);
            addMeterHousings (list);
            addLogo (list);
            addMeterStrips (list);
            addLamps (list);
            addKnobsAndFaders (list);
            addDisplays (list);
            addButtons (list);
            return list;
        }();

        return images;
    }

    // Compares the full name and returns null if none matches.
    const ImageSpec* findImage (const juce::String& fileName)
    {
        for (auto& spec : allImages())
            if (spec.fileName == fileName)
                return &spec;

        return nullptr;
    }

    juce::Image renderImage (const ImageSpec& spec)
    {
        // The software renderer on every platform, so the pixels depend on this code alone
        juce::Image image (spec.opaque ? juce::Image::RGB : juce::Image::ARGB, spec.width, spec.height, true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        const auto frameHeight = spec.frameHeight();

        for (int frame = 0; frame < spec.frames; ++frame)
        {
            // Restores clip and origin after each frame; otherwise offsets would add up. The clip
            // is set first, in strip coordinates, and keeps a frame's painting out of its
            // neighbours.
            juce::Graphics::ScopedSaveState state (g);
            g.reduceClipRegion (0, frame * frameHeight, spec.width, frameHeight);
            g.setOrigin ({ 0, frame * frameHeight });
            spec.paint (g, frame, (float) spec.width, (float) frameHeight);
        }

        return image;
    }

    juce::MemoryBlock encodePng (const ImageSpec& spec)
    {
        return encodePng (renderImage (spec), spec.mayQuantise);
    }
}
