// The meters and lamps at four levels, each row drawn on the theme's panel where the layout puts
// them: the threshold ring, the level columns with the needle meter, its clip bar and the limit
// lamp, then the limiter bar, the EQ lamps and the O2 ring. The rows run from rest to full scale,
// and the needle meter shows a different face on each.

#include "GallerySheet.h"

#include "compat/JuceCompat.h"
#include "ui/ArtworkGeometry.h"
#include "ui/meters/BrickwallLimiterGRMeter.h"
#include "ui/meters/CircleLEDComponent.h"
#include "ui/meters/ClipMeter.h"
#include "ui/meters/EQLEDComponent.h"
#include "ui/meters/GRLimitLEDComponent.h"
#include "ui/meters/GainReductionMeter.h"
#include "ui/meters/IOMeter.h"

#include "BinaryData.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace
{
    using artwork::centredBounds;
    namespace layout = artwork::layout;

    // What one row shows
    struct Levels
    {
        const char* label;
        // The fields ending in Db are decibels; lampFlag and knobPosition run from 0 to 1. A
        // lampFlag strictly between the two is not passed on as it stands: show() turns it into a
        // lamp that was on and has just gone off.
        float rmsDb, peakDb, reductionDb, clipDb, limiterDb, lampFlag, knobPosition;
        int face;        // 0 black, 1 blue, 2 yellow
        int eqState;     // 0 lit, 1 unlit
    };

    const Levels rows[] {
        { "rest", -100.0f, -100.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 1 },
        { "low", -30.0f, -20.0f, 4.0f, 2.0f, 1.5f, 0.5f, 0.33f, 1, 0 },
        { "mid", -12.0f, -6.0f, 10.0f, 5.0f, 6.0f, 1.0f, 0.66f, 2, 0 },
        { "full", 0.0f, 0.0f, 21.8f, 9.0f, 14.3f, 1.0f, 1.0f, 0, 0 },
    };

    std::pair<const char*, int> background (int theme)
    {
        if (theme == 0) return { BinaryData::_Q27_BKG_dark_png, BinaryData::_Q27_BKG_dark_pngSize };
        if (theme == 2) return { BinaryData::_Q27_BKG_grey_png, BinaryData::_Q27_BKG_grey_pngSize };
        return { BinaryData::_Q27_BKG_bright_png, BinaryData::_Q27_BKG_bright_pngSize };
    }

    // Indexes the table by theme, then by face, in the order dark, bright, grey and black, blue,
    // yellow. Both must be 0 to 2; there is no fallback here as there is in background().
    std::pair<const char*, int> housing (int theme, int face)
    {
        const std::pair<const char*, int> boxes[3][3] {
            { { BinaryData::Q27_VU_BOX_dark_BLK_png, BinaryData::Q27_VU_BOX_dark_BLK_pngSize },
              { BinaryData::Q27_VU_BOX_dark_BLU_png, BinaryData::Q27_VU_BOX_dark_BLU_pngSize },
              { BinaryData::Q27_VU_BOX_dark_YLW_png, BinaryData::Q27_VU_BOX_dark_YLW_pngSize } },
            { { BinaryData::Q27_VU_BOX_bright_BLK_png, BinaryData::Q27_VU_BOX_bright_BLK_pngSize },
              { BinaryData::Q27_VU_BOX_bright_BLU_png, BinaryData::Q27_VU_BOX_bright_BLU_pngSize },
              { BinaryData::Q27_VU_BOX_bright_YLW_png, BinaryData::Q27_VU_BOX_bright_YLW_pngSize } },
            { { BinaryData::Q27_VU_BOX_grey_BLK_png, BinaryData::Q27_VU_BOX_grey_BLK_pngSize },
              { BinaryData::Q27_VU_BOX_grey_BLU_png, BinaryData::Q27_VU_BOX_grey_BLU_pngSize },
              { BinaryData::Q27_VU_BOX_grey_YLW_png, BinaryData::Q27_VU_BOX_grey_YLW_pngSize } },
        };
        return boxes[theme][face];
    }

    juce::Image fromMemory (std::pair<const char*, int> image)
    {
        // Goes through the image cache because paint() asks for its images each time, and decoding
        // them anew for each row would be slow.
        return juce::ImageCache::getFromMemory (image.first, image.second);
    }

    // The panel at 2334 x 692 with every meter and lamp in its place, driven by fixed readings
    struct Stage : juce::Component
    {
        explicit Stage (int themeIndex) : theme (themeIndex)
        {
            // The layout's rectangles are in full-size panel pixels, so the stage takes that size
            // and the children need no scaling.
            setBounds (0, 0, artwork::panelWidth, artwork::panelHeight);

            // The order here is also the stacking order: where two children overlap, the later one
            // is drawn on top.
            for (auto* c : std::initializer_list<juce::Component*> { &thresholdRing, &inputEqLed, &sidechainEqLed, &o2Ring,
                                                                      &inputLeft, &inputRight, &outputLeft, &outputRight,
                                                                      &grMeter, &clipMeter, &brickwallMeter, &grLimitLed })
                addAndMakeVisible (c);

            thresholdRing.setBounds (centredBounds (layout::thresholdRing));
            o2Ring.setBounds (centredBounds (layout::o2Ring));
            inputEqLed.setBounds (centredBounds (layout::inputEqLed));
            sidechainEqLed.setBounds (centredBounds (layout::sidechainEqLed));
            inputLeft.setBounds (centredBounds (layout::inputMeterLeft));
            inputRight.setBounds (centredBounds (layout::inputMeterRight));
            outputLeft.setBounds (centredBounds (layout::outputMeterLeft));
            outputRight.setBounds (centredBounds (layout::outputMeterRight));
            grMeter.setBounds (centredBounds (layout::grMeter));
            clipMeter.setBounds (centredBounds (layout::clipMeter));
            brickwallMeter.setBounds (centredBounds (layout::brickwallMeter));
            grLimitLed.setBounds (centredBounds (layout::grLimitLed));

            // The theme is fixed for the stage's life, so these four get it once. The EQ lamps
            // receive it with their state in show().
            thresholdRing.setTheme (theme);
            o2Ring.setTheme (theme);
            clipMeter.setTheme (theme);
            grLimitLed.setTheme (theme);
        }

        void show (const Levels& row)
        {
            // Must come before the ticks: the meters hold no readings of their own row but fetch
            // them from this copy through their value sources.
            levels = row;
            // Blue and yellow faces pass true and black passes false, so only the housing drawn in
            // paint() tells blue from yellow.
            grMeter.loadNeedleFrames (row.face != 0);
            // The EQ lamps are set outright and are not among the timers ticked below. The second
            // argument is 0 for the input lamp and 1 for the side-chain lamp.
            inputEqLed.setState (theme, 0, row.eqState);
            sidechainEqLed.setState (theme, 1, row.eqState);

            // long enough for every ramp to arrive; a half-lit lamp is caught two ticks into its fade
            for (int i = 0; i < 12; ++i)
            {
                // A row with 0.5 feeds the lamp 1 for ticks 0 to 9 and 0 for ticks 10 and 11, so
                // the picture catches it fading. Rows with 0 or 1 feed that value throughout.
                // Changing the tick count also changes how far the fade gets.
                lampFlag = row.lampFlag < 1.0f && row.lampFlag > 0.0f ? (i < 10 ? 1.0f : 0.0f) : row.lampFlag;
                // Rises on each tick and is not reset between rows, reaching 48 after four, so the
                // clip meter's second source gives a new value at each tick.
                blocks += 1.0f;

                // Calls the callbacks by hand in place of real time, so the result does not depend
                // on how fast the page is drawn or on a running message loop.
                for (auto* timer : std::initializer_list<juce::MultiTimer*> { &thresholdRing, &o2Ring, &inputLeft, &inputRight,
                                                                               &outputLeft, &outputRight, &grMeter, &clipMeter,
                                                                               &brickwallMeter, &grLimitLed })
                    timer->timerCallback (0);
            }
        }

        void paint (juce::Graphics& g) override
        {
            // A component paints before its children, so the artwork and the needle meter's
            // housing lie behind the meters. The housing comes second because it sits on the panel
            // artwork.
            g.drawImage (fromMemory (background (theme)), getLocalBounds().toFloat());
            g.drawImage (fromMemory (housing (theme, levels.face)), artwork::meterBoxRect(), juce::RectanglePlacement::stretchToFit);
        }

        int theme;
        // The readings are declared before the meters because members are constructed in order: a
        // meter that calls its source while being constructed then finds them initialised.
        Levels levels = rows[0];
        float lampFlag = 0.0f, blocks = 0.0f;

        // The returned function captures this and reads levels when it is called, so assigning a
        // new row is enough to drive the meters. It also ties the meters to this object, which
        // must stay where it is. The offset spreads the columns: in the "mid" row the right input
        // gets -12 - 3 = -15 dB.
        ValueSource level (float offsetDb) { return [this, offsetDb] { return levels.rmsDb + offsetDb; }; }
        ValueSource peak (float offsetDb) { return [this, offsetDb] { return levels.peakDb + offsetDb; }; }

        CircleLEDComponent thresholdRing { [this] { return levels.knobPosition; }, 1 };
        CircleLEDComponent o2Ring { [this] { return levels.knobPosition; }, 0 };
        EQLEDComponent inputEqLed, sidechainEqLed;
        meters::IOMeter inputLeft { level (0.0f), peak (0.0f) };
        meters::IOMeter inputRight { level (-3.0f), peak (-2.0f) };
        meters::IOMeter outputLeft { level (-1.5f), peak (-1.0f) };
        meters::IOMeter outputRight { level (-6.0f), peak (-4.0f) };
        meters::GainReductionMeter grMeter { [this] { return levels.reductionDb; } };
        // Takes two sources, the clip reading and the running tick count.
        meters::ClipMeter clipMeter { [this] { return levels.clipDb; }, [this] { return blocks; } };
        meters::BrickwallLimiterGRMeter brickwallMeter { [this] { return levels.limiterDb; } };
        // Reads the stage's own lampFlag, which show() changes from tick to tick, and not the one
        // in the row.
        GRLimitLEDComponent grLimitLed { [this] { return lampFlag; } };
    };

    // The parts of the panel a row shows, in panel pixels
    const juce::Rectangle<int> crops[] {
        { 20, 90, 270, 240 },     // threshold ring
        { 820, 60, 680, 620 },    // level columns, needle meter, clip bar, limit lamp
        { 1990, 0, 344, 330 },    // limiter bar, EQ lamps, O2 ring
    };

    constexpr int gap = 12;
    constexpr int labelHeight = 28;

    juce::Image renderMeterSheet (int theme)
    {
        // One stage serves all rows, so a meter starts each row from where the previous one left
        // it. The order of the table therefore matters: readings that ramp do so from the row
        // above.
        Stage stage (theme);

        int rowWidth = gap, rowHeight = 0;
        // Crops sit side by side with a gap before, between and after them: 12 + 282 + 692 + 356 =
        // 1342 pixels wide. The tallest crop, 620, sets the height of every row.
        for (auto& crop : crops)
        {
            rowWidth += crop.getWidth() + gap;
            rowHeight = juce::jmax (rowHeight, crop.getHeight());
        }

        const auto rowCount = (int) std::size (rows);
        // With four rows the height is 12 + 4 * (28 + 620 + 12) = 2652, which includes the gap at
        // the bottom.
        juce::Image sheet (juce::Image::ARGB, rowWidth, gap + rowCount * (labelHeight + rowHeight + gap), true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff2a2a2a));
        g.setFont (compat::makeFont (20.0f, juce::Font::bold));

        for (int r = 0; r < rowCount; ++r)
        {
            stage.show (rows[r]);
            // Paints the whole panel once per row and cuts the crops from that picture, so they
            // all show the same moment.
            const auto picture = stage.createComponentSnapshot (stage.getLocalBounds());
            const auto top = gap + r * (labelHeight + rowHeight + gap);

            g.setColour (juce::Colours::white);
            // The caption quotes the row's table values, not what the meters show: the columns'
            // offsets are left out, and a fading lamp is given as 0.5.
            g.drawText (juce::String (rows[r].label) + ": level " + juce::String (rows[r].rmsDb, 0) + " dB, gain reduction "
                            + juce::String (rows[r].reductionDb, 1) + " dB, clip " + juce::String (rows[r].clipDb, 0)
                            + " dB, limiter " + juce::String (rows[r].limiterDb, 1) + " dB, lamp "
                            + juce::String (rows[r].lampFlag, 1) + ", knobs " + juce::String (rows[r].knobPosition, 2),
                        gap, top, rowWidth - 2 * gap, labelHeight, juce::Justification::centredLeft);

            auto x = gap;
            for (auto& crop : crops)
            {
                // Source and destination have the same size, so the panel's pixels are copied
                // without scaling.
                g.drawImage (picture, x, top + labelHeight, crop.getWidth(), crop.getHeight(),
                             crop.getX(), crop.getY(), crop.getWidth(), crop.getHeight());
                x += crop.getWidth() + gap;
            }
        }

        return sheet;
    }

    const GallerySheet meterSheet ("meters", renderMeterSheet);
}
