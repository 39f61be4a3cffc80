// Every embedded interface image against the image table: identifier, size, frames, alpha, and
// frames that change from one to the next wherever a strip animates.

#include "BinaryData.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
    // Width and height are those of the whole strip; a still image is a strip of one frame.
    struct Entry
    {
        const char* identifier;
        // frameHeight is the strip height divided by the frames, rounded down: 58 rows in 3 frames
        // give 19, with one row left over.
        int width, height, frames, frameHeight;
    };

    // The backgrounds are the only opaque images; everything else is drawn over them
    bool isBackground (const juce::String& identifier) { return identifier.startsWith ("_Q27_BKG_"); }

    // Adding, removing or resizing an embedded image means changing its row here, and a change in
    // number also means changing the two counts of 83 below.
    const Entry manifest[] {
        { "_Q27_BKG_dark_png", 2334, 692, 1, 692 },
        { "_Q27_BKG_grey_png", 2334, 692, 1, 692 },
        { "_Q27_BKG_bright_png", 2334, 692, 1, 692 },
        { "Q27_VU_BOX_dark_BLK_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_dark_BLU_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_dark_YLW_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_grey_BLK_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_grey_BLU_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_grey_YLW_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_bright_BLK_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_bright_BLU_png", 338, 339, 1, 339 },
        { "Q27_VU_BOX_bright_YLW_png", 338, 339, 1, 339 },
        { "logo_png", 512, 512, 1, 512 },

        { "Q27_LED_IO_METER_png", 34, 30160, 65, 464 },
        { "Q27_LED_IO_PEAK_png", 34, 15312, 33, 464 },
        { "Q27_VU_NEEDLE_black_png", 260, 21240, 180, 118 },
        { "Q27_VU_NEEDLE_white_png", 260, 21240, 180, 118 },
        { "Q27_LED_CLIP_dark_png", 319, 3500, 100, 35 },
        { "Q27_LED_CLIP_bright_png", 319, 3500, 100, 35 },
        { "ICON_21_LMTR_GR_png", 104, 3366, 99, 34 },
        { "Q27_LED_GR_LIM_dark_png", 87, 174, 2, 87 },
        { "Q27_LED_GR_LIM_grey_png", 87, 174, 2, 87 },
        { "Q27_LED_GR_LIM_brght_png", 87, 174, 2, 87 },
        { "Q27_LED_EQ_dark_GRN_png", 79, 158, 2, 79 },
        { "Q27_LED_EQ_dark_YLW_png", 79, 158, 2, 79 },
        { "Q27_LED_EQ_grey_GRN_png", 79, 158, 2, 79 },
        { "Q27_LED_EQ_grey_YLW_png", 79, 158, 2, 79 },
        { "Q27_LED_EQ_bright_GRN_png", 79, 158, 2, 79 },
        { "Q27_LED_EQ_bright_YLW_png", 79, 158, 2, 79 },
        { "Q27_LED_CIRC_dark_BLU_png", 205, 28160, 160, 176 },
        { "Q27_LED_CIRC_dark_RED_png", 205, 28160, 160, 176 },
        { "Q27_LED_CIRC_grey_BLU_png", 205, 28160, 160, 176 },
        { "Q27_LED_CIRC_grey_RED_png", 205, 28160, 160, 176 },
        { "Q27_LED_CIRC_bright_BLU_png", 205, 28160, 160, 176 },
        { "Q27_LED_CIRC_bright_RED_png", 205, 28160, 160, 176 },

        { "Q27_KNOB_BIG_dark_png", 144, 23040, 160, 144 },
        { "Q27_KNOB_BIG_grey_png", 144, 23040, 160, 144 },
        { "Q27_KNOB_BIG_bright_png", 144, 23040, 160, 144 },
        { "Q27_KNOB_SCRW_png", 34, 4760, 140, 34 },
        { "Q27_KNOB_SML_png", 57, 7980, 140, 57 },
        { "Q27_SLIDER_png", 202, 9800, 140, 70 },
        { "Q27_SLIDER_vert_png", 54, 13200, 100, 132 },
        { "ICON_24_SOUL_png", 108, 3570, 105, 34 },
        { "ICON_25_OUT_png", 104, 3434, 101, 34 },

        { "Q27_BTN_theme_png", 30, 90, 3, 30 },
        { "ICON_05_TX_png", 67, 190, 5, 38 },
        { "Q27_DISP_EQ1_mode_GRN_png", 44, 58, 3, 19 },
        { "Q27_DISP_EQ2_mode_GRN_png", 44, 58, 3, 19 },
        { "Q27_DISP_EQ1_mode_YLW_png", 44, 58, 3, 19 },
        { "Q27_DISP_EQ2_mode_YLW_png", 44, 58, 3, 19 },
        { "Q27_DISP_EQ_routing_png", 48, 38, 2, 19 },
        { "Q27_DISP_SAT_mode_png", 36, 57, 3, 19 },
        { "ICON_05_clip_routing_png", 126, 190, 5, 38 },
        { "ICON_22_MS_png", 74, 114, 3, 38 },
        { "ICON_07_os_type_png", 46, 102, 3, 34 },
        { "Q27_DISP_SC_FLT_mode_png", 49, 38, 2, 19 },
        { "Q27_DISP_MIX_POS_mode_png", 49, 38, 2, 19 },

        { "ICON_15_bypass_png", 60, 76, 2, 38 },
        { "ICON_01_phase_png", 58, 76, 2, 38 },
        { "ICON_01_phase_W_png", 58, 76, 2, 38 },
        { "ICON_03_sidechain_png", 58, 76, 2, 38 },
        { "ICON_14_menu_png", 62, 76, 2, 38 },
        { "ICON_04_mod_switch_png", 65, 76, 2, 38 },
        { "ICON_15_meter_mode_png", 70, 76, 2, 38 },
        { "Q27_BTN_dark_png", 172, 465, 3, 155 },
        { "Q27_BTN_grey_png", 172, 465, 3, 155 },
        { "Q27_BTN_bright_png", 172, 465, 3, 155 },
        { "ICON_18_delta_png", 58, 76, 2, 38 },
        { "Q27_CLIP_RMS_PEAK_dark_png", 90, 68, 2, 34 },
        { "Q27_CLIP_RMS_PEAK_bright_png", 91, 68, 2, 34 },
        { "ICON_19_LMTR_png", 75, 76, 2, 38 },
        { "ICON_23_MS_solo_png", 36, 76, 2, 38 },
        { "Q27_LED_IO_switch_L_png", 50, 70, 2, 35 },
        { "Q27_LED_IO_switch_R_png", 52, 70, 2, 35 },
        { "S_button_DRK_png", 50, 48, 2, 24 },
        { "S_button_png", 50, 48, 2, 24 },
        { "ICON_04_OS_png", 60, 76, 2, 38 },
        { "ICON_14_state_copy_png", 64, 152, 4, 38 },
        { "ICON_13_state_switch_png", 96, 76, 2, 38 },
        { "ICON_08_save_png", 56, 76, 2, 38 },
        { "ICON_12_save_as_png", 56, 76, 2, 38 },
        { "ICON_09_arrow_LEFT_png", 22, 76, 2, 38 },
        { "ICON_11_arrow_RIGHT_png", 22, 76, 2, 38 },
    };

    // Looks the image up by its resource identifier, in which the dot of the file name is an
    // underscore. An unknown identifier or undecodable data gives a null image, which the caller
    // detects with isValid.
    juce::Image decode (const char* identifier)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (identifier, size);
        return data != nullptr ? juce::ImageFileFormat::loadFrom (data, (size_t) size) : juce::Image();
    }

    // Both images must have the same size and pixel format, since the width, height and pixel
    // stride of the first are used to read both. Frames cut from one strip meet this.
    bool framesDiffer (const juce::Image& a, const juce::Image& b)
    {
        const juce::Image::BitmapData pa (a, juce::Image::BitmapData::readOnly);
        const juce::Image::BitmapData pb (b, juce::Image::BitmapData::readOnly);

        // Rows are compared one at a time because consecutive rows need not touch in memory: a
        // line may be padded, or belong to a wider image. Only the bytes of visible pixels are
        // compared, and the first row that differs settles it.
        for (int y = 0; y < a.getHeight(); ++y)
            if (std::memcmp (pa.getLinePointer (y), pb.getLinePointer (y), (size_t) (a.getWidth() * pa.pixelStride)) != 0)
                return true;

        return false;
    }

    // The result is 255 exactly when no pixel is even slightly transparent, so one number answers
    // for the whole image.
    int lowestAlpha (const juce::Image& frame)
    {
        // Starting at the highest alpha lets any lower pixel replace it; pixels of an image
        // without an alpha channel read as 255.
        int lowest = 255;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                lowest = juce::jmin (lowest, (int) frame.getPixelAt (x, y).getAlpha());
        return lowest;
    }
}

// Equal counts and a successful lookup for each row together show that the table and the embedded
// set match, provided that no identifier is listed twice.
TEST (ImageManifest, TheSetHoldsExactlyTheEightyThreeImagesAndStaysSmall)
{
    // The table is counted first and on its own, so that a row lost or added here is told apart
    // from a change in the embedded resources.
    ASSERT_EQ (std::size (manifest), 83u);
    EXPECT_EQ (BinaryData::namedResourceListSize, 83);

    // Adds up the encoded PNG sizes, not the decoded pixels, which take far more room: a single
    // 2334 x 692 background has over 1.6 million pixels.
    juce::int64 totalBytes = 0;

    for (auto& entry : manifest)
    {
        // Filled in by the lookup through a reference, so it is valid for the sum only after the
        // call in the next statement.
        int size = 0;
        EXPECT_NE (BinaryData::getNamedResource (entry.identifier, size), nullptr) << entry.identifier;
        totalBytes += size;
    }

    // The limit is 26,214,400 bytes for the whole set, and a total exactly on it still passes.
    EXPECT_LE (totalBytes, 25 * 1024 * 1024);
}

TEST (ImageManifest, EveryImageHasItsSizeFramesAndTransparency)
{
    for (auto& entry : manifest)
    {
        SCOPED_TRACE (entry.identifier);
        const auto image = decode (entry.identifier);
        // Ends the test at once, since cutting and reading pixels below need a decoded image.
        ASSERT_TRUE (image.isValid());
        EXPECT_EQ (image.getWidth(), entry.width);
        EXPECT_EQ (image.getHeight(), entry.height);

        juce::Array<juce::Image> frames;
        // The frame height comes from the decoded image and not from the table, so the check of
        // frameHeight below compares two separate sources.
        cutFilmstripFrames (image, entry.frames, image.getHeight() / entry.frames, frames);
        // Must hold before the first and last frames are examined, because an empty array would
        // hand back null images instead of frames.
        ASSERT_EQ (frames.size(), entry.frames);
        EXPECT_EQ (frames.getFirst().getHeight(), entry.frameHeight);
        EXPECT_EQ (frames.getLast().getWidth(), entry.width);

        if (isBackground (entry.identifier))
        {
            // Looks at every pixel, as a single see-through one would break the opaque base that
            // the other images are drawn over.
            EXPECT_EQ (lowestAlpha (image), 255);
        }
        else
        {
            // drawn over the panel: the corner of the first frame lets the panel show through
            EXPECT_TRUE (image.hasAlphaChannel());
            // Any alpha below 255 is enough, so a soft or partly transparent corner passes too.
            EXPECT_LT (frames.getFirst().getPixelAt (0, 0).getAlpha(), 255);
        }

        // Compares neighbours only, so 65 frames take 64 comparisons and a still image takes none.
        // Equal frames further apart are allowed, while a repeated neighbour would make the
        // animation stand still for a step.
        for (int i = 0; i + 1 < frames.size(); ++i)
            EXPECT_TRUE (framesDiffer (frames[i], frames[i + 1])) << "frames " << i << " and " << i + 1 << " are the same";
    }
}
