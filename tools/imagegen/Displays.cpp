/*
 * Paints the small display strips: words, filter curves, the theme switch and two wide fields
 * whose shade grows with the frame. addDisplays appends an ImageSpec for each strip, holding its
 * size, its frame count and a function that paints one frame, given the frame number and the size
 * to fill. What a frame number means is settled in that function alone: an index into a word list,
 * a curve's shape, a switch state or a share of the width. Reordering words or shapes therefore
 * reorders the frames in the strip.
 */
#include "Style.h"

namespace imagegen
{
    namespace
    {
        const juce::Colour displayInk { 0xffe6edf5 };
        const juce::Colour displayGreen { 0xff6fe070 };
        const juce::Colour displayYellow { 0xfff3d045 };

        // A small window of dark glass with a faint reflection along its top
        void paintWindow (juce::Graphics& g, juce::Rectangle<float> area)
        {
            // Low windows get tighter corners: 17 high gives 3.74, while 36 high would give 7.92
            // and is held at 4. The inner layers take a little off this radius so that their
            // corners follow the outer one.
            const auto corner = juce::jmin (4.0f, area.getHeight() * 0.22f);
            g.setColour (juce::Colour (0xff2a2d33));
            g.fillRoundedRectangle (area, corner);
            g.setGradientFill (verticalGradient (area, juce::Colour (0xff0c0e11), juce::Colour (0xff050607)));
            g.fillRoundedRectangle (area.reduced (1.0f), corner - 0.5f);
            g.setColour (juce::Colours::white.withAlpha (0.06f));
            g.fillRoundedRectangle (area.reduced (2.0f).withHeight (area.getHeight() * 0.4f), corner - 1.0f);
        }

        // Words may hold a '>' that is drawn as a small pointing triangle
        void paintWords (juce::Graphics& g, const juce::String& text, juce::Rectangle<float> area, float height, juce::Colour ink)
        {
            const auto font = condensedBoldFont (height);
            // The '>' itself is dropped by the split, so "RAW>CLP" becomes two parts with one
            // arrow between them, and a text without it stays a single part with no arrow.
            const auto parts = juce::StringArray::fromTokens (text, ">", "");
            const auto arrow = height * 0.55f;
            const auto gap = height * 0.18f;
            auto total = 0.0f;

            for (auto& part : parts)
                total += textWidth (part, font, 0.04f);
            // The whole width has to be known before drawing, because the line is centred by hand.
            // At height 15 each arrow adds 8.25 plus two gaps of 2.7, so 13.65.
            total += (float) (parts.size() - 1) * (arrow + 2.0f * gap);

            auto x = area.getCentreX() - total / 2.0f;
            for (int i = 0; i < parts.size(); ++i)
            {
                const auto w = textWidth (parts[i], font, 0.04f);
                // The spacing of 0.04 must be the one used for measuring, or the parts drift away
                // from the arrows. The box is one unit wider than the measured text, but x
                // advances by the measured width alone.
                drawText (g, parts[i], { x, area.getY(), w + 1.0f, area.getHeight() }, font, ink, juce::Justification::centredLeft, 0.04f);
                x += w;

                if (i + 1 < parts.size())
                {
                    juce::Path triangle;
                    const auto cy = area.getCentreY();
                    // The tip lies 0.8 of an arrow from the base, while x below advances by a full
                    // arrow and both gaps, the same amount that went into the total.
                    triangle.addTriangle (x + gap, cy - arrow * 0.5f, x + gap, cy + arrow * 0.5f, x + gap + arrow * 0.8f, cy);
                    g.setColour (ink.withMultipliedAlpha (0.8f));
                    g.fillPath (triangle);
                    x += arrow + 2.0f * gap;
                }
            }
        }

        ImageSpec wordDisplay (const char* fileName, int width, int frameHeight, juce::StringArray words, float textHeight)
        {
            // The word count sets both the number of frames and the strip's height: five words at
            // a frame height of 38 make an image 190 high. Adding a word needs no other change
            // here.
            const auto frames = words.size();
            return { fileName, width, frameHeight * frames, frames, everySheet, false,
                     [words, textHeight] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto area = juce::Rectangle<float> (w, h).reduced (1.0f);
                         paintWindow (g, area);
                         paintWords (g, words[frame], area, textHeight, displayInk);
                     } };
        }

        // Filter pictograms: a shelf falling or rising to the right, a bell, a dip
        void paintCurve (juce::Graphics& g, juce::Rectangle<float> area, int shape, bool upperBand, juce::Colour ink)
        {
            const auto r = area.reduced (area.getWidth() * 0.16f, area.getHeight() * 0.26f);
            const auto mid = r.getCentreY();
            juce::Path curve;

            if (shape == 0)
            {
                // y grows downwards, so the high level is the top edge. Only this shape looks at
                // upperBand: the shelf falls to the right without it and rises with it.
                const auto high = r.getY(), low = r.getBottom();
                const auto start = upperBand ? low : high;
                const auto end = upperBand ? high : low;
                curve.startNewSubPath (r.getX(), start);
                curve.lineTo (r.getX() + r.getWidth() * 0.3f, start);
                // Both control points sit at the middle x, each level with its own end, so the
                // slope leaves and meets the flat parts without a kink.
                curve.cubicTo (r.getCentreX(), start, r.getCentreX(), end, r.getX() + r.getWidth() * 0.7f, end);
                curve.lineTo (r.getRight(), end);
            }
            else
            {
                // Shape 1 is the bell and any other value is the dip. They share the same path and
                // differ only in whether the peak lies at the top or the bottom edge.
                const auto peak = shape == 1 ? r.getY() : r.getBottom();
                curve.startNewSubPath (r.getX(), mid);
                curve.lineTo (r.getX() + r.getWidth() * 0.22f, mid);
                curve.cubicTo (r.getX() + r.getWidth() * 0.4f, mid, r.getX() + r.getWidth() * 0.4f, peak, r.getCentreX(), peak);
                // Mirrors the first half about the centre: 0.4 and 0.22 of the width become 0.6
                // and 0.78.
                curve.cubicTo (r.getX() + r.getWidth() * 0.6f, peak, r.getX() + r.getWidth() * 0.6f, mid, r.getX() + r.getWidth() * 0.78f, mid);
                curve.lineTo (r.getRight(), mid);
            }

            // The wide faint stroke goes first and leaves a glow on both sides of the sharp line
            // drawn over it.
            g.setColour (ink.withAlpha (0.25f));
            g.strokePath (curve, juce::PathStrokeType (3.5f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (ink);
            g.strokePath (curve, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        ImageSpec curveDisplay (const char* fileName, bool upperBand, juce::Colour ink)
        {
            // The frame number is passed on as the shape, so the strip holds shelf, bell and dip
            // in that order, and upperBand changes the first frame only.
            return { fileName, 44, 58, 3, everySheet, false,
                     [upperBand, ink] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto area = juce::Rectangle<float> (w, h).reduced (1.0f);
                         paintWindow (g, area);
                         paintCurve (g, area, frame, upperBand, ink);
                     } };
        }

        void paintSun (juce::Graphics& g, juce::Point<float> c, float radius, bool filled, juce::Colour ink)
        {
            g.setColour (ink);
            // The core's radius is 0.55 of the given one and the rays start at 0.8, which keeps a
            // ring free between them. The outlined core is drawn in by 0.8, half its stroke, so
            // that it ends up as large as the filled one.
            const auto core = juce::Rectangle<float> (radius * 1.1f, radius * 1.1f).withCentre (c);
            if (filled)
                g.fillEllipse (core);
            else
                g.drawEllipse (core.reduced (0.8f), 1.6f);

            for (int i = 0; i < 8; ++i)
            {
                // Eight rays, 45 degrees apart.
                const auto a = (float) i * 3.14159265f / 4.0f;
                juce::Path ray;
                ray.startNewSubPath (pointOnCircle (c, radius * 0.8f, a));
                ray.lineTo (pointOnCircle (c, radius * 1.15f, a));
                g.strokePath (ray, juce::PathStrokeType (1.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            }
        }

        void paintThemeSwitch (juce::Graphics& g, int frame, float w, float h)
        {
            const auto ink = juce::Colour (0xffc4c9d2);
            const juce::Point<float> c (w * 0.5f, h * 0.5f);
            const auto plate = juce::Rectangle<float> (w, h).reduced (1.0f);
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.fillEllipse (plate);
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawEllipse (plate.reduced (0.5f), 1.0f);

            if (frame < 2)
            {
                // Frame 0 has the filled sun and frame 1 the outlined one; later frames go on to
                // the moon.
                paintSun (g, c, w * 0.3f, frame == 0, ink);
                return;
            }

            juce::Path moon;
            moon.addEllipse (juce::Rectangle<float> (w * 0.56f, w * 0.56f).withCentre (c));
            juce::Path bite;
            // The bite is a little smaller than the moon and shifted up and to the right, so the
            // crescent stays at the lower left. At a width of 30 the radii are 7.5 and 8.4 and the
            // shift is 5.1 across and 3.6 up.
            bite.addEllipse (juce::Rectangle<float> (w * 0.5f, w * 0.5f).withCentre (c.translated (w * 0.17f, -w * 0.12f)));
            juce::Path crescent;
            // With the default non-zero winding the overlap would be filled too and no bite would
            // show.
            crescent.setUsingNonZeroWinding (false);
            crescent.addPath (moon);
            crescent.addPath (bite);
            // moon and bite filled even-odd inside the moon leave the crescent
            g.setColour (ink);
            // Even-odd filling also keeps the part of the bite that sticks out of the moon, and
            // this clip cuts it off. The clip is not undone here, so anything drawn after it in
            // this function would be cut to the moon as well.
            g.reduceClipRegion (moon);
            g.fillPath (crescent);
        }

        void paintSoulDisplay (juce::Graphics& g, int frame, float w, float h)
        {
            const auto area = juce::Rectangle<float> (w, h);
            g.setColour (juce::Colour (0xff1d2026));
            g.fillRoundedRectangle (area, 5.0f);

            // the lighter shade spreads from the left as the value grows
            const auto cover = w * (float) frame / 104.0f;
            // Frame 0 has no shaded part, and the last frame, 104, covers the full width.
            if (cover > 0.0f)
            {
                // Gives the full clip back at the end of the block; otherwise the marker, the text
                // and the window would be cut to the shaded part.
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (juce::Rectangle<float> (cover, h).getSmallestIntegerContainer());
                g.setGradientFill (verticalGradient (area, juce::Colour (0xff5a4a32), juce::Colour (0xff3e3322)));
                // The full field is filled under the clip, not a narrower rectangle, so the left
                // corners stay round and the shade ends in a straight edge.
                g.fillRoundedRectangle (area, 5.0f);
            }

            // The bright edge marks where the shade ends, and is left out at both extremes, where
            // there is no border between two shades. At a width of 108, frame 52 puts it at 54.
            if (cover > 0.0f && cover < w)
            {
                g.setColour (juce::Colour (0xffe8b44e).withAlpha (0.8f));
                g.fillRect (cover - 1.0f, 2.0f, 1.5f, h - 4.0f);
            }

            drawText (g, "SOUL", { 7.0f, 0.0f, 52.0f, h }, condensedBoldFont (15.0f), juce::Colour (0xffe9dcc2),
                      juce::Justification::centredLeft, 0.12f);

            // Starts at 59.4 for a width of 108, just right of the text box, which ends at 59. The
            // fill is slightly translucent, so the shade passing beneath still shows through a
            // little.
            const auto window = juce::Rectangle<float> (w * 0.55f, 4.0f, w * 0.43f, h - 8.0f);
            g.setColour (juce::Colour (0xe0050607));
            g.fillRoundedRectangle (window, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            g.drawRoundedRectangle (window.expanded (0.5f), 3.5f, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.14f));
            g.drawRoundedRectangle (area.reduced (0.5f), 4.5f, 1.0f);
        }

        void paintLabelDisplay (juce::Graphics& g, int frame, float w, float h)
        {
            const auto area = juce::Rectangle<float> (w, h);
            g.setColour (juce::Colour (0xff1d2026));
            g.fillRoundedRectangle (area, 5.0f);

            // the lighter shade spreads from the right end leftwards
            const auto cover = w * (float) frame / 100.0f;
            if (cover > 0.0f)
            {
                juce::Graphics::ScopedSaveState state (g);
                // The clip is widened to whole pixels, so the shade may begin slightly left of the
                // exact border; the marker below is placed from the unrounded value.
                g.reduceClipRegion (juce::Rectangle<float> (w - cover, 0.0f, cover, h).getSmallestIntegerContainer());
                g.setGradientFill (verticalGradient (area, juce::Colour (0xff3c4a5e), juce::Colour (0xff2a3444)));
                g.fillRoundedRectangle (area, 5.0f);
            }

            if (cover > 0.0f && cover < w)
            {
                g.setColour (juce::Colour (0xff8fb4e8).withAlpha (0.8f));
                g.fillRect (w - cover - 0.5f, 2.0f, 1.5f, h - 4.0f);
            }

            // The window lies at the left, so the shade coming from the right reaches it only in
            // the upper half of the range. No text is drawn into this field.
            const auto window = juce::Rectangle<float> (3.0f, 4.0f, w * 0.48f, h - 8.0f);
            g.setColour (juce::Colour (0xe0050607));
            g.fillRoundedRectangle (window, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (0.1f));
            g.drawRoundedRectangle (window.expanded (0.5f), 3.5f, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.14f));
            g.drawRoundedRectangle (area.reduced (0.5f), 4.5f, 1.0f);
        }
    }

    void addDisplays (std::vector<ImageSpec>& list)
    {
        // The height given is that of the whole strip: three frames of 30 make 90.
        list.push_back ({ "Q27_BTN_theme.png", 30, 90, 3, everySheet, false, paintThemeSwitch });
        list.push_back (wordDisplay ("ICON_05_TX.png", 67, 38, { "TX LO", "TX LM", "TX MID", "TX HM", "TX HI" }, 15.0f));
        list.push_back (curveDisplay ("Q27_DISP_EQ1_mode_GRN.png", false, displayGreen));
        list.push_back (curveDisplay ("Q27_DISP_EQ2_mode_GRN.png", true, displayGreen));
        list.push_back (curveDisplay ("Q27_DISP_EQ1_mode_YLW.png", false, displayYellow));
        list.push_back (curveDisplay ("Q27_DISP_EQ2_mode_YLW.png", true, displayYellow));
        list.push_back (wordDisplay ("Q27_DISP_EQ_routing.png", 48, 19, { "TO SC", "TO IN" }, 11.0f));
        list.push_back (wordDisplay ("Q27_DISP_SAT_mode.png", 36, 19, { "OFF", "A", "A/B" }, 11.0f));
        list.push_back (wordDisplay ("ICON_05_clip_routing.png", 126, 38, { "RAW>CLP", "CLP>OUT", "CLP>MAIN", "CLP>S/C", "CLIP OFF" }, 15.0f));
        list.push_back (wordDisplay ("ICON_22_MS.png", 74, 38, { "DI", "MID", "SIDE" }, 15.0f));
        list.push_back (wordDisplay ("ICON_07_os_type.png", 46, 34, { "VIN", "INT", "HD" }, 14.0f));
        list.push_back (wordDisplay ("Q27_DISP_SC_FLT_mode.png", 49, 19, { "1 POL", "2 POL" }, 11.0f));
        list.push_back (wordDisplay ("Q27_DISP_MIX_POS_mode.png", 49, 19, { "PRE", "POST" }, 11.0f));
        // 105 frames of 34 make 3570. The painter divides by 104, the last frame's number, so
        // count, height and divisor have to change together.
        list.push_back ({ "ICON_24_SOUL.png", 108, 3570, 105, everySheet, false, paintSoulDisplay });
        // The same rule holds here: 101 frames of 34 make 3434, and the painter divides by 100.
        list.push_back ({ "ICON_25_OUT.png", 104, 3434, 101, everySheet, false, paintLabelDisplay });
    }
}
