/*
 * Paints the moving parts of the meters as strips with one picture per step: level column, peak
 * marker, needle, clip bar, limiter display and knob ring. A painter gets only a frame number and
 * the cell size, keeps no state, and works out from the number how much is lit or where the needle
 * points. Positions come mostly from the shared artwork geometry, so that strips can be laid over
 * each other or over the housing. addMeterStrips ties each painter to a file name, a total height
 * and a frame count, and these must agree with the arithmetic in the painter.
 */
#include "Style.h"

#include "ui/ArtworkGeometry.h"

namespace imagegen
{
    namespace
    {
        namespace geo = artwork;

        juce::Colour segmentColour (int k)
        {
            const auto level = geo::levelMeter::levelForSegment (k);

            // Both limits are exclusive: a segment at exactly -3 is still amber, and one at
            // exactly -12 is green.
            if (level > -3.0f)  return juce::Colour (0xffff3b30);
            if (level > -12.0f) return juce::Colour (0xfff5b335);
            return juce::Colour (0xff47d760);
        }

        void paintSegment (juce::Graphics& g, int k, bool lit)
        {
            const auto r = geo::levelMeter::segmentRect (k);
            const auto colour = segmentColour (k);

            if (! lit)
            {
                // Unlit segments keep a weak trace of their own colour, so the zones can be told
                // apart on a dark meter.
                g.setColour (colour.withMultipliedSaturation (0.6f).withBrightness (0.22f));
                g.fillRoundedRectangle (r, 1.0f);
                return;
            }

            // The halo goes under the segment and spills 1.5 pixels sideways and 1 pixel up and
            // down.
            g.setColour (colour.withAlpha (0.25f));
            g.fillRoundedRectangle (r.expanded (1.5f, 1.0f), 2.0f);
            g.setGradientFill (juce::ColourGradient (colour.brighter (0.5f), r.getCentreX(), r.getY(),
                                                     colour, r.getCentreX(), r.getBottom(), false));
            g.fillRoundedRectangle (r, 1.0f);
        }

        void paintLevelColumn (juce::Graphics& g, int frame, float, float)
        {
            // Segments count from 1, so the frame number is simply how many are lit: frame 0
            // lights none, frame 10 lights 1 to 10. A number above the segment count lights the
            // whole column.
            for (int k = 1; k <= geo::levelMeter::segments; ++k)
                paintSegment (g, k, k <= frame);
        }

        void paintPeakMarker (juce::Graphics& g, int frame, float, float)
        {
            // Frame 0 stays fully transparent, for no peak to show.
            if (frame == 0)
                return;

            // The marker moves two segments a frame: frame 5 marks segment 10 and frame 32, the
            // last of 33, marks segment 64.
            const auto k = 2 * frame;
            const auto r = geo::levelMeter::segmentRect (k);
            const auto colour = segmentColour (k).brighter (0.35f);
            g.setColour (colour.withAlpha (0.35f));
            g.fillRoundedRectangle (r.expanded (2.0f, 1.5f), 2.0f);
            g.setColour (colour);
            g.fillRoundedRectangle (r, 1.0f);
            g.setColour (juce::Colours::white.withAlpha (0.6f));
            g.fillRect (r.getX() + 1.0f, r.getY() + 0.5f, r.getWidth() - 2.0f, 1.2f);
        }

        // Draws one needle position with no background, so the dial shows through. The line starts
        // at the shroud's radius and not at the pivot, and its last 20 pixels are red.
        void paintNeedle (juce::Graphics& g, int frame, juce::Colour colour)
        {
            using namespace geo::needle;
            const juce::Point<float> pivot (pivotX, pivotY);
            const auto angle = angleForFrame ((float) frame);
            const auto root = pointOnCircle (pivot, shroudRadius, angle);
            const auto tip = pointOnCircle (pivot, tipRadius, angle);
            const auto redFrom = pointOnCircle (pivot, tipRadius - 20.0f, angle);

            // a faint shadow cast on the face below and to the right of the needle
            juce::Path shadow;
            // The offset is the same on each frame and doesn't turn with the needle, as the light
            // stays where it is.
            shadow.startNewSubPath (root.translated (2.0f, 3.0f));
            shadow.lineTo (tip.translated (2.0f, 3.0f));
            g.setColour (juce::Colours::black.withAlpha (0.22f));
            g.strokePath (shadow, juce::PathStrokeType (3.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

            juce::Path body;
            body.startNewSubPath (root);
            body.lineTo (redFrom);
            g.setColour (colour);
            // The flat end matters: this stroke is wider than the red one, and a rounded cap would
            // stick out round the start of the red tip.
            g.strokePath (body, juce::PathStrokeType (2.4f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));

            juce::Path end;
            end.startNewSubPath (redFrom);
            end.lineTo (tip);
            g.setColour (juce::Colour (0xffe2372b));
            g.strokePath (end, juce::PathStrokeType (1.8f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        void paintClipBar (juce::Graphics& g, int frame, bool brightTheme)
        {
            using namespace geo::clipBar;
            const auto barRect = bar();
            const auto unlit = brightTheme ? juce::Colour (0xff5b2a26) : juce::Colour (0xff2e0f0d);
            const auto lit = juce::Colour (0xffff3a2a);
            // Frame 0 gives 0 and the last frame gives 1. With 100 frames, frame 33 lights a third
            // of the bar.
            const auto fraction = (float) frame / (float) (frames - 1);

            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillRoundedRectangle (barRect.expanded (2.0f), 3.0f);
            g.setColour (unlit);
            g.fillRoundedRectangle (barRect, 2.0f);

            // Without this test, frame 0 would still show a glow 6 pixels wide, since the halo
            // widens even an empty rectangle by 3 on each side.
            if (frame > 0)
            {
                // Moving only the left edge keeps the right end fixed, so the light grows
                // leftwards from 0 dB.
                const auto litRect = barRect.withLeft (barRect.getRight() - barRect.getWidth() * fraction);
                g.setColour (lit.withAlpha (0.28f));
                g.fillRoundedRectangle (litRect.expanded (3.0f, 4.0f), 5.0f);
                g.setGradientFill (verticalGradient (litRect, lit.brighter (0.6f), lit.darker (0.2f)));
                g.fillRoundedRectangle (litRect, 2.0f);
            }

            // cells: thin dark gaps every 8 pixels give the bar the look of a row of lamps
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            // Counting from the right edge of the whole bar, not of the lit part, keeps the gaps
            // still from frame to frame. The loop stops 2 pixels before the left edge to avoid a
            // sliver of a cell; a bar 80 wide gets 9 gaps.
            for (auto x = barRect.getRight() - 8.0f; x > barRect.getX() + 2.0f; x -= 8.0f)
                g.fillRect (x - 0.5f, barRect.getY(), 1.0f, barRect.getHeight());
        }

        void paintLimiterDisplay (juce::Graphics& g, int frame, float w, float h)
        {
            const auto area = juce::Rectangle<float> (w, h);
            g.setColour (juce::Colour (0xff07080a));
            g.fillRoundedRectangle (area, 4.0f);
            g.setGradientFill (verticalGradient (area, juce::Colours::white.withAlpha (0.07f), juce::Colours::transparentWhite));
            g.fillRoundedRectangle (area.withHeight (h * 0.45f).reduced (1.0f, 1.0f), 3.0f);

            const auto ink = juce::Colour (0xff7d8694);
            drawText (g, "GR", { 5.0f, 0.0f, 22.0f, h }, condensedBoldFont (12.0f), ink, juce::Justification::centredLeft);
            drawText (g, "dB", { w - 25.0f, 0.0f, 20.0f, h }, condensedBoldFont (12.0f), ink, juce::Justification::centredRight);

            // 98 is the last of the 99 frames registered below, so the two must change together.
            // At a width of 104 the full length is 96 pixels, and frame 49 gives 48.
            const auto length = (w - 8.0f) * (float) frame / 98.0f;
            if (length > 0.0f)
            {
                const auto gold = juce::Colour (0xffe8b84f);
                g.setColour (gold.withAlpha (0.3f));
                // Two gold lines, along the top and the bottom, grow from the right. Each is a
                // faint band 4 pixels high with a solid 2 pixel line in its middle.
                g.fillRect (w - 4.0f - length, 1.0f, length, 4.0f);
                g.fillRect (w - 4.0f - length, h - 5.0f, length, 4.0f);
                g.setColour (gold);
                g.fillRect (w - 4.0f - length, 2.0f, length, 2.0f);
                g.fillRect (w - 4.0f - length, h - 4.0f, length, 2.0f);
            }

            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawRoundedRectangle (area.reduced (0.5f), 3.5f, 1.0f);
        }

        juce::Colour ringTrack (Theme theme)
        {
            switch (theme)
            {
                case dark: return juce::Colour (0xff0d1322);
                case grey: return juce::Colour (0xff0a0a0b);
                case bright: break;
            }

            return juce::Colour (0xffb3afa5);
        }

        void strokeArc (juce::Graphics& g, juce::Point<float> centre, float a0, float a1, float width, juce::Colour colour)
        {
            // An empty arc has to be skipped, because rounded caps could leave a dot. This is the
            // case for the blue ring on frame 0 and the red ring on the last frame.
            if (a1 <= a0)
                return;

            g.setColour (colour);
            g.strokePath (arcPath (centre, geo::ring::radius, a0, a1),
                          juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        // Blue is lit from the start up to the split and red from the split to the end, so at the
        // same frame number the two rings complement each other.
        void paintRing (juce::Graphics& g, int frame, Theme theme, bool blue)
        {
            using namespace geo::knob;
            const auto centre = geo::ring::centreInFrame();
            const auto colour = blue ? juce::Colour (0xff3c9dff) : juce::Colour (0xffff4234);
            const auto f = (float) frame / (float) (geo::ring::frames - 1);
            const auto split = startAngle + f * (endAngle - startAngle);
            const auto litFrom = blue ? startAngle : split;
            const auto litTo = blue ? split : endAngle;

            strokeArc (g, centre, startAngle, endAngle, geo::ring::thickness + 2.0f, ringTrack (theme));
            const auto unlit = theme == bright ? colour.interpolatedWith (ringTrack (theme), 0.7f) : colour.withBrightness (0.25f);
            strokeArc (g, centre, startAngle, endAngle, geo::ring::thickness - 2.0f, unlit.withAlpha (0.9f));

            // Wide faint strokes come first and narrower, stronger ones over them, which builds a
            // glow around the solid arc. That arc is 1 pixel wider than the unlit one, so it
            // covers it.
            strokeArc (g, centre, litFrom, litTo, geo::ring::thickness + 14.0f, colour.withAlpha (0.10f));
            strokeArc (g, centre, litFrom, litTo, geo::ring::thickness + 7.0f, colour.withAlpha (0.22f));
            strokeArc (g, centre, litFrom, litTo, geo::ring::thickness - 1.0f, colour);
            strokeArc (g, centre, litFrom, litTo, 1.6f, colour.brighter (0.9f).withAlpha (0.8f));
        }
    }

    void addMeterStrips (std::vector<ImageSpec>& list)
    {
        // The height is for the whole strip: 30160 / 65 is 464. The peak strip has the same cell,
        // 15312 / 33, so both fit over one column.
        list.push_back ({ "Q27_LED_IO_METER.png", 34, 30160, 65, everySheet, false, paintLevelColumn });
        list.push_back ({ "Q27_LED_IO_PEAK.png", 34, 15312, 33, everySheet, false, paintPeakMarker });

        list.push_back ({ "Q27_VU_NEEDLE_black.png", 260, 21240, 180, everySheet, false,
                          [] (juce::Graphics& g, int frame, float, float) { paintNeedle (g, frame, juce::Colour (0xff121212)); } });
        list.push_back ({ "Q27_VU_NEEDLE_white.png", 260, 21240, 180, everySheet, false,
                          [] (juce::Graphics& g, int frame, float, float) { paintNeedle (g, frame, juce::Colour (0xfff3f1ea)); } });

        // Dark and grey share one image, so the sheet flags are joined; only bright has its own
        // unlit colour.
        list.push_back ({ "Q27_LED_CLIP_dark.png", 319, 3500, 100, darkSheet | greySheet, false,
                          [] (juce::Graphics& g, int frame, float, float) { paintClipBar (g, frame, false); } });
        list.push_back ({ "Q27_LED_CLIP_bright.png", 319, 3500, 100, brightSheet, false,
                          [] (juce::Graphics& g, int frame, float, float) { paintClipBar (g, frame, true); } });

        list.push_back ({ "ICON_21_LMTR_GR.png", 104, 3366, 99, everySheet, false, paintLimiterDisplay });

        const std::pair<Theme, const char*> themes[] { { dark, "dark" }, { grey, "grey" }, { bright, "bright" } };

        for (auto& [theme, name] : themes)
        {
            const auto t = theme;
            // The 160 frames must match geo::ring::frames, which paintRing divides by; otherwise
            // the ring would stop short of its end or run past it.
            list.push_back ({ juce::String ("Q27_LED_CIRC_") + name + "_BLU.png", 205, 28160, 160, sheetOf (t), false,
                              [t] (juce::Graphics& g, int frame, float, float) { paintRing (g, frame, t, true); } });
            // back() is the entry just added, so this line has to follow its own push_back
            // directly.
            list.back().mayQuantise = true;
            list.push_back ({ juce::String ("Q27_LED_CIRC_") + name + "_RED.png", 205, 28160, 160, sheetOf (t), false,
                              [t] (juce::Graphics& g, int frame, float, float) { paintRing (g, frame, t, false); } });
            list.back().mayQuantise = true;
        }
    }
}
