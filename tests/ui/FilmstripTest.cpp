// Cutting strips into frames, values into frame indices, and frames into components.

#include "BinaryData.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include <gtest/gtest.h>
#include <limits>

namespace
{
    // The address serves as the pixel's identity: two images that give the same one share their
    // memory. It is meant for comparing and not for reading, as the BitmapData it came from is
    // gone on return.
    const juce::uint8* pixelAddress (const juce::Image& image, int x, int y)
    {
        const juce::Image::BitmapData data (image, juce::Image::BitmapData::readOnly);
        return data.getPixelPointer (x, y);
    }
}

TEST (Filmstrip, AStripOfFiftyEightRowsCutInThreeLeavesItsLastRowOut)
{
    juce::Array<juce::Image> frames;
    // 58 rows in 3 frames give 19 rows each, with a remainder of 1.
    loadFilmstripFrames (BinaryData::Q27_DISP_EQ1_mode_GRN_png, BinaryData::Q27_DISP_EQ1_mode_GRN_pngSize, 3, frames);
    const auto strip = juce::ImageCache::getFromMemory (BinaryData::Q27_DISP_EQ1_mode_GRN_png,
                                                        BinaryData::Q27_DISP_EQ1_mode_GRN_pngSize);

    ASSERT_EQ (strip.getHeight(), 58);
    ASSERT_EQ (frames.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        EXPECT_EQ (frames[i].getWidth(), 44);
        EXPECT_EQ (frames[i].getHeight(), 19);
        // the frame shares the strip's pixels from row 19 i on
        EXPECT_EQ (pixelAddress (frames[i], 0, 0), pixelAddress (strip, 0, 19 * i));
    }

    // The last frame starts at row 38, so its row 18 is row 56 of the strip; row 57 belongs to no
    // frame.
    EXPECT_EQ (pixelAddress (frames[2], 0, 18), pixelAddress (strip, 0, 56));
}

TEST (Filmstrip, ThePeakStripCutWithTheLevelFrameGivesThirtyThreeFrames)
{
    juce::Array<juce::Image> level;
    loadFilmstripFrames (BinaryData::Q27_LED_IO_METER_png, BinaryData::Q27_LED_IO_METER_pngSize, 65, level);
    ASSERT_EQ (level.size(), 65);
    ASSERT_EQ (level.getFirst().getBounds(), juce::Rectangle<int> (0, 0, 34, 464));

    const auto peakStrip = juce::ImageCache::getFromMemory (BinaryData::Q27_LED_IO_PEAK_png, BinaryData::Q27_LED_IO_PEAK_pngSize);
    // Half of 65 is 32.5, rounded up to 33, so that both the empty state and the top segment keep
    // a frame.
    const auto peakFrameCount = (int) std::ceil (frameLaws::levelColumn.numFrames * 0.5);
    juce::Array<juce::Image> peak;
    // The frame height comes from the level strip and is not worked out from the peak strip, so
    // the markers line up with the segments.
    cutFilmstripFrames (peakStrip, peakFrameCount, level.getFirst().getHeight(), peak);

    ASSERT_EQ (peak.size(), 33);
    EXPECT_EQ (peak.size(), frameLaws::peakMarker.numFrames);
    for (auto& frame : peak)
    {
        EXPECT_EQ (frame.getWidth(), 34);
        EXPECT_EQ (frame.getHeight(), 464);
    }

    // 33 frames of 464 rows make 15312, so the last row in use is 15311.
    EXPECT_EQ (pixelAddress (peak.getLast(), 0, 463), pixelAddress (peakStrip, 0, 15311));
}

TEST (Filmstrip, ValuesPickTheirFramesAndSaturateAtBothEnds)
{
    struct Case
    {
        const FrameLaw& law;
        float value;
        int frame;
    };

    // Each law is tried at its ends and past them. For the limiter bar 6 dB is half of 12, and 98
    // x 0.5^0.9 is about 52.5, which rounds to 53.
    const Case cases[] {
        { frameLaws::levelColumn, 0.0f, 64 },
        { frameLaws::peakMarker, 0.0f, 32 },
        { frameLaws::levelColumn, -60.0f, 0 },
        { frameLaws::peakMarker, -60.0f, 0 },
        { frameLaws::levelColumn, -100.0f, 0 },
        { frameLaws::peakMarker, -100.0f, 0 },
        { frameLaws::levelColumn, 6.0f, 64 },
        { frameLaws::peakMarker, 6.0f, 32 },
        { frameLaws::gainReductionNeedle, 21.8f, 179 },
        { frameLaws::gainReductionNeedle, 35.0f, 179 },
        { frameLaws::gainReductionNeedle, 0.001f, 0 },
        { frameLaws::clipBar, 9.0f, 99 },
        { frameLaws::clipBar, 14.0f, 99 },
        { frameLaws::clipBar, -3.0f, 0 },
        { frameLaws::limiterBar, 12.0f, 98 },
        { frameLaws::limiterBar, 14.3f, 98 },
        { frameLaws::limiterBar, 6.0f, 53 },       // round (98 * 0.5^0.9)
        { frameLaws::blueRing, 0.0f, 0 },
        { frameLaws::blueRing, 1.0f, 159 },
        { frameLaws::redRing, 0.0f, 0 },
        { frameLaws::redRing, 1.0f, 159 },
        { frameLaws::redRing, 2.0f, 159 },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (frameIndexFor (c.law, c.value), c.frame) << "value " << c.value;
        // An index equal to the frame count would already lie outside the strip.
        EXPECT_LT (frameIndexFor (c.law, c.value), c.law.numFrames);
    }

    // halves round away from zero: a 160-frame knob half way along shows frame 80
    EXPECT_EQ (frameIndexForPosition (0.5f, 159.0f), 80);
    // 0.5 x 31.5 is 15.75 and gives 16; the line above has the exact half, 79.5, which gives 80.
    EXPECT_EQ (frameIndexForPosition (0.5f, 31.5f), 16);
}

TEST (Filmstrip, TwoUsersOfOneStripShareOneDecodedImage)
{
    juce::Array<juce::Image> first, second;
    loadFilmstripFrames (BinaryData::Q27_KNOB_BIG_dark_png, BinaryData::Q27_KNOB_BIG_dark_pngSize, 160, first);
    loadFilmstripFrames (BinaryData::Q27_KNOB_BIG_dark_png, BinaryData::Q27_KNOB_BIG_dark_pngSize, 160, second);

    ASSERT_EQ (first.size(), 160);
    ASSERT_EQ (second.size(), 160);
    // The same address in both lists means that the second load found the first one's image in the
    // cache. The pixel inside the last frame shows that the sharing holds to the end of the strip.
    EXPECT_EQ (pixelAddress (first[0], 0, 0), pixelAddress (second[0], 0, 0));
    EXPECT_EQ (pixelAddress (first[159], 5, 5), pixelAddress (second[159], 5, 5));
}

TEST (Filmstrip, ALaterLoadReplacesTheFramesAndABadStripGivesNullFrames)
{
    juce::Array<juce::Image> frames;
    for (auto [data, size] : { std::pair<const char*, int> { BinaryData::Q27_KNOB_BIG_dark_png, BinaryData::Q27_KNOB_BIG_dark_pngSize },
                               { BinaryData::Q27_KNOB_BIG_grey_png, BinaryData::Q27_KNOB_BIG_grey_pngSize },
                               { BinaryData::Q27_KNOB_BIG_dark_png, BinaryData::Q27_KNOB_BIG_dark_pngSize } })
    {
        // The same array is used again on each pass, so the size check after it fails if a load
        // appends: 320 frames instead of 160.
        loadFilmstripFrames (data, size, 160, frames);
        ASSERT_EQ (frames.size(), 160);
        // Frames are 144 rows high, so frame 7 starts at row 1008 of its strip.
        EXPECT_EQ (pixelAddress (frames[7], 0, 0), pixelAddress (juce::ImageCache::getFromMemory (data, size), 0, 7 * 144));
    }

    const char garbage[] = "not a png at all";
    loadFilmstripFrames (garbage, (int) sizeof (garbage), 2, frames);
    // The list still has the length asked for, filled with null images, so callers can index it as
    // usual.
    ASSERT_EQ (frames.size(), 2);
    EXPECT_FALSE (frames[0].isValid());
    EXPECT_FALSE (frames[1].isValid());

    // nothing is drawn for a null frame or an index outside the list
    juce::Image canvas (juce::Image::ARGB, 8, 8, true);
    juce::Graphics g (canvas);
    // Index 0 exists but holds a null image; 5 and -1 lie past either end of the list. The canvas
    // starts out transparent, so any drawing would show in its alpha.
    drawFilmstripFrame (g, frames, 0, { 0.0f, 0.0f, 8.0f, 8.0f });
    drawFilmstripFrame (g, frames, 5, { 0.0f, 0.0f, 8.0f, 8.0f });
    drawFilmstripFrame (g, frames, -1, { 0.0f, 0.0f, 8.0f, 8.0f });
    EXPECT_EQ (canvas.getPixelAt (4, 4).getAlpha(), 0);
}

TEST (Filmstrip, WidthFitSpansTheWidthAndCentresVertically)
{
    const juce::Image frame (juce::Image::ARGB, 34, 464, true);
    // The width fits exactly, so the scale is 1 and the height stays 464: (455 - 464) / 2 = -4.5,
    // an equal overhang above and below. At half the width the height is 232, and (227 - 232) / 2
    // = -2.5.
    EXPECT_EQ (widthFitBounds (frame, 34.0f, 455.0f), juce::Rectangle<float> (0.0f, -4.5f, 34.0f, 464.0f));
    EXPECT_EQ (widthFitBounds (frame, 17.0f, 227.0f), juce::Rectangle<float> (0.0f, -2.5f, 17.0f, 232.0f));
    // A null image has no width to scale by, so the result is an empty rectangle.
    EXPECT_TRUE (widthFitBounds (juce::Image(), 10.0f, 10.0f).isEmpty());
}

TEST (Filmstrip, NoNumberPicksTheFirstFrameAndNoValuePicksAFrameOutsideTheStrip)
{
    const auto nan = std::numeric_limits<float>::quiet_NaN();
    const auto inf = std::numeric_limits<float>::infinity();

    for (auto& law : { frameLaws::levelColumn, frameLaws::peakMarker, frameLaws::gainReductionNeedle, frameLaws::clipBar,
                       frameLaws::limiterBar, frameLaws::blueRing, frameLaws::redRing })
    {
        // NaN compares false with every number, and converting it to an integer is undefined, so
        // it has to be caught before either step.
        EXPECT_EQ (frameIndexFor (law, nan), 0);
        EXPECT_EQ (frameIndexFor (law, -nan), 0);
        EXPECT_EQ (frameIndexFor (law, -inf), 0);
        EXPECT_EQ (frameIndexFor (law, inf), law.numFrames - 1);
        EXPECT_EQ (frameIndexFor (law, std::numeric_limits<float>::max()), law.numFrames - 1);
        EXPECT_EQ (frameIndexFor (law, std::numeric_limits<float>::lowest()), 0);
    }

    // a position that is no number picks frame 0; an absurd one an index that draws nothing
    EXPECT_EQ (frameIndexForPosition (nan, 159.0f), 0);
    // Unlike frameIndexFor, this function does not limit its result to the strip. The index must
    // still land on the correct side of it, where drawFilmstripFrame draws nothing.
    EXPECT_GE (frameIndexForPosition (inf, 159.0f), 160);
    EXPECT_LT (frameIndexForPosition (-inf, 159.0f), 0);
    // Far beyond the range of an int, so the conversion must not wrap round to an index that looks
    // valid.
    EXPECT_GE (frameIndexForPosition (1.0e30f, 159.0f), 160);
}
