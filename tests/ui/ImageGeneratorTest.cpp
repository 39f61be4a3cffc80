// The generator's own output is what is embedded, byte for byte, and it comes out the same
// every time it runs.

#include "Artwork.h"
#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
    juce::MemoryBlock embedded (const juce::String& fileName)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (fileName.replaceCharacter ('.', '_').toRawUTF8(), size);
        return data != nullptr ? juce::MemoryBlock (data, (size_t) size) : juce::MemoryBlock();
    }
}

TEST (ImageGenerator, DrawsEveryEmbeddedImageOnce)
{
    const auto& images = imagegen::allImages();
    ASSERT_EQ (images.size(), 83u);

    juce::StringArray names;
    for (auto& spec : images)
    {
        names.addIfNotAlreadyThere (spec.fileName);
        EXPECT_GT (embedded (spec.fileName).getSize(), 0u) << spec.fileName;
    }

    EXPECT_EQ (names.size(), 83);
}

TEST (ImageGenerator, RedrawsTheEmbeddedBytesExactly)
{
    // images without printed text, whose pixels depend on this code alone; one goes through
    // the colour-table reduction
    for (auto* name : { "Q27_KNOB_SCRW.png", "Q27_LED_IO_PEAK.png", "Q27_LED_EQ_grey_YLW.png", "Q27_SLIDER_vert.png",
                        "Q27_LED_GR_LIM_brght.png", "Q27_BTN_bright.png", "Q27_KNOB_BIG_grey.png" })
    {
        const auto* spec = imagegen::findImage (name);
        ASSERT_NE (spec, nullptr) << name;
        EXPECT_TRUE (imagegen::encodePng (*spec) == embedded (name)) << name << " differs from the committed image";
    }
}

TEST (ImageGenerator, DrawsTextTheSameEveryTime)
{
    for (auto* name : { "ICON_05_clip_routing.png", "ICON_21_LMTR_GR.png" })
    {
        const auto* spec = imagegen::findImage (name);
        ASSERT_NE (spec, nullptr) << name;
        EXPECT_TRUE (imagegen::encodePng (*spec) == imagegen::encodePng (*spec)) << name;
    }
}
