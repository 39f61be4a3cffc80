/*
 * Draws one theme's image strips onto a single sheet, so that they can be looked at side by side.
 * layOut picks the specs that belong to the theme, gives each a cell in rows from left to right
 * and reports the height needed; renderContactSheet then creates the sheet at that height and
 * fills the cells. Both take the scale and the shown frames from scaleFor and framesToShow, so a
 * cell's size fits its content only while both keep using these two.
 */
#include "Style.h"

namespace imagegen
{
    namespace
    {
        constexpr int sheetWidth = 2400;
        constexpr int margin = 24;
        constexpr int labelHeight = 22;

        // The frames a sheet shows of a strip: all of a short one, five spread over a long one
        juce::Array<int> framesToShow (int frames)
        {
            juce::Array<int> shown;

            if (frames <= 5)
            {
                for (int i = 0; i < frames; ++i)
                    shown.add (i);
            }
            else
            {
                // Both ends are included and the steps between are rounded to whole frames: a
                // strip of 160 gives 0, 40, 80, 119 and 159.
                for (int i = 0; i < 5; ++i)
                    shown.addIfNotAlreadyThere ((int) std::lround ((frames - 1) * i / 4.0));
            }

            return shown;
        }

        float scaleFor (const ImageSpec& spec)
        {
            if (spec.width > 1200)
                return 1.0f;                                       // backgrounds at full size

            // The tightest of the three limits wins, so small images are at most doubled. A knob
            // frame of 144 by 144 gets 260 / 144, about 1.81, and is drawn 260 high.
            return juce::jmin (2.0f, 260.0f / (float) spec.frameHeight(), 420.0f / (float) spec.width);
        }

        struct Cell
        {
            // Points into the list from allImages, which must therefore outlive the cells.
            const ImageSpec* spec;
            juce::Rectangle<int> area;
        };

        std::vector<Cell> layOut (Theme theme, const juce::StringArray& only, int& height)
        {
            std::vector<Cell> cells;
            int x = margin, y = margin, rowHeight = 0;

            for (auto& spec : allImages())
            {
                if ((spec.sheets & sheetOf (theme)) == 0 || (! only.isEmpty() && ! only.contains (spec.fileName)))
                    continue;

                const auto scale = scaleFor (spec);
                const auto shown = framesToShow (spec.frames).size();
                const auto w = juce::roundToInt (spec.width * scale) * shown + 8 * (shown - 1);
                const auto h = juce::roundToInt (spec.frameHeight() * scale) + labelHeight;

                // Wraps only if the row already holds a cell, so one too wide for the sheet does
                // not leave an empty row above it.
                if (x + w > sheetWidth - margin && x > margin)
                {
                    x = margin;
                    y += rowHeight + margin;
                    rowHeight = 0;
                }

                cells.push_back ({ &spec, { x, y, w, h } });
                x += w + margin;
                rowHeight = juce::jmax (rowHeight, h);
            }

            // If no spec matches, this comes to the two margins alone, 48.
            height = y + rowHeight + margin;
            return cells;
        }
    }

    juce::Image renderContactSheet (Theme theme, const juce::StringArray& only)
    {
        int height = 0;
        const auto cells = layOut (theme, only, height);
        const auto& palette = paletteOf (theme);

        juce::Image sheet (juce::Image::RGB, sheetWidth, height, true, juce::SoftwareImageType());
        juce::Graphics g (sheet);
        g.fillAll (palette.panelBottom);

        for (auto& cell : cells)
        {
            const auto& spec = *cell.spec;
            // the image as written, so the sheet shows what the colour tables did to it
            const auto png = encodePng (spec);
            const auto strip = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
            const auto scale = scaleFor (spec);
            const auto fw = juce::roundToInt (spec.width * scale);
            const auto fh = juce::roundToInt (spec.frameHeight() * scale);
            auto x = cell.area.getX();

            for (auto frame : framesToShow (spec.frames))
            {
                const auto source = strip.getClippedImage ({ 0, frame * spec.frameHeight(), spec.width, spec.frameHeight() });
                g.setColour (palette.print.withAlpha (0.12f));
                g.drawRect (x - 1, cell.area.getY() - 1, fw + 2, fh + 2);
                // drawImage uses the current opacity, so without this the frames would come out as
                // faint as their outline.
                g.setOpacity (1.0f);
                g.drawImage (source, juce::Rectangle<int> (x, cell.area.getY(), fw, fh).toFloat(),
                             juce::RectanglePlacement::stretchToFit);
                // The 8 has to equal the gap that layOut counts between frames, or the strip runs
                // out of its cell.
                x += fw + 8;
            }

            drawText (g, spec.fileName + "  " + juce::String (spec.width) + " x " + juce::String (spec.height)
                           + (spec.frames > 1 ? "  (" + juce::String (spec.frames) + " frames)" : juce::String()),
                      cell.area.withTrimmedTop (fh + 4).toFloat(), sansFont (13.0f), palette.printDim,
                      juce::Justification::topLeft);
        }

        return sheet;
    }
}
