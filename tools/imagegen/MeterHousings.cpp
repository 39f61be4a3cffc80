/*
 * Paints the still part of a gain reduction meter: the housing, its dial, empty readout windows
 * and a clip scale. addMeterHousings pairs each theme with each face, which makes nine images of
 * one frame. The theme picks the shell colours through shellOf, the face picks the dial colours,
 * and paintHousing puts them together from back to front. Positions come from the shared artwork
 * geometry, so the scales printed here keep to the same angles and bar positions as the moving
 * strips that are drawn from it.
 */
#include "Style.h"

#include "ui/ArtworkGeometry.h"

namespace imagegen
{
    namespace
    {
        namespace geo = artwork;

        // word goes into the file name. top and bottom shade the face, print inks the scale up to
        // 10 dB, and zone colours the arc, ticks and numbers from 10 dB on.
        struct Face
        {
            const char* word;
            juce::Colour top, bottom, print, zone;
        };

        // The painters keep pointers to these entries, so the array has to live at namespace scope
        // and not inside addMeterHousings.
        const Face faces[] {
            { "BLK", juce::Colour (0xff16181b), juce::Colour (0xff0a0b0d), juce::Colour (0xffe9e7e0), juce::Colour (0xffff5a46) },
            { "BLU", juce::Colour (0xff9fd0f0), juce::Colour (0xff6fb0de), juce::Colour (0xff0e2238), juce::Colour (0xffc0281c) },
            { "YLW", juce::Colour (0xfff6df95), juce::Colour (0xffe9c463), juce::Colour (0xff2a200c), juce::Colour (0xffc0281c) },
        };

        // print is the ink for labels on the housing itself; the dial takes its ink from Face.
        struct Shell
        {
            juce::Colour top, bottom, print;
        };

        Shell shellOf (Theme theme)
        {
            switch (theme)
            {
                case dark: return { juce::Colour (0xff1b1d21), juce::Colour (0xff060708), juce::Colour (0xffb5bac3) };
                case grey: return { juce::Colour (0xff6a6d73), juce::Colour (0xff3d3f44), juce::Colour (0xffe1e3e7) };
                case bright: break;
            }

            return { juce::Colour (0xfffbfaf7), juce::Colour (0xffd6d3cb), juce::Colour (0xff3a3c41) };
        }

        // w and h are the size of the dark glass; the rim adds 1.5 pixels on each side, so 60 by
        // 22 covers 63 by 25. No digits are drawn.
        void paintReadoutWindow (juce::Graphics& g, juce::Point<float> centre, float w, float h)
        {
            const auto r = juce::Rectangle<float> (w, h).withCentre (centre);
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            g.fillRoundedRectangle (r.expanded (1.5f), 4.0f);
            g.setGradientFill (verticalGradient (r, juce::Colour (0xff030404), juce::Colour (0xff0d0f12)));
            g.fillRoundedRectangle (r, 3.0f);
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            // A light line just below the glass suggests a lower lip. It stops 3 pixels short at
            // both ends to clear the rounded corners.
            g.drawLine (r.getX() + 3.0f, r.getBottom() + 1.0f, r.getRight() - 3.0f, r.getBottom() + 1.0f, 1.0f);
        }

        void paintDial (juce::Graphics& g, const Face& face)
        {
            using namespace geo::needle;
            const auto pivot = geo::housing::pivot();
            // auto makes this a list of float, so each entry must be a float: a plain 9 among them
            // would not compile. The steps widen after 8 dB, and the last tick follows
            // maxReduction.
            const auto ticks = { 0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f, 7.0f, 8.0f, 10.0f, 12.0f, 15.0f, 20.0f, maxReduction };
            const auto font = condensedBoldFont (15.0f);

            // red zone from 10 dB to full scale
            g.setColour (face.zone);
            // The 10 dB start has to agree with the two db >= 10.0f tests below, or ticks and
            // numbers would change colour at another place than the arc.
            g.strokePath (arcPath (pivot, 139.0f, angleForReduction (10.0f), fullAngle), juce::PathStrokeType (5.0f));
            g.setColour (face.print);
            g.strokePath (arcPath (pivot, 132.0f, restAngle, fullAngle), juce::PathStrokeType (1.2f));

            for (auto db : ticks)
            {
                const auto angle = angleForReduction (db);
                // Exact comparison works because these small whole numbers have exact float values
                // and come straight from the list. A new numbered tick must be added both here and
                // in ticks.
                const auto major = db == 0.0f || db == 2.0f || db == 4.0f || db == 6.0f || db == 10.0f || db == 15.0f || db == 20.0f;
                juce::Path tick;
                tick.startNewSubPath (pointOnCircle (pivot, 132.0f, angle));
                // Ticks start on the thin arc at radius 132 and run 13 pixels outwards if major, 7
                // if minor. The numbers sit beyond them at 156.
                tick.lineTo (pointOnCircle (pivot, major ? 145.0f : 139.0f, angle));
                g.setColour (db >= 10.0f ? face.zone : face.print);
                g.strokePath (tick, juce::PathStrokeType (major ? 2.0f : 1.2f));

                if (major)
                {
                    const auto at = pointOnCircle (pivot, 156.0f, angle);
                    drawText (g, juce::String ((int) db), juce::Rectangle<float> (28.0f, 16.0f).withCentre (at), font,
                              db >= 10.0f ? face.zone : face.print);
                }
            }

            drawText (g, "GAIN REDUCTION  dB", { pivot.x - 80.0f, pivot.y - 100.0f, 160.0f, 12.0f }, condensedBoldFont (10.0f),
                      face.print.withAlpha (0.8f), juce::Justification::centred, 0.12f);
        }

        void paintHousing (juce::Graphics& g, Theme theme, const Face& face)
        {
            const auto shell = shellOf (theme);
            // In an image of 338 by 339 this leaves 5 pixels left, right and below and 4 above,
            // which gives the shadow some room.
            const auto body = juce::Rectangle<float> (5.0f, 4.0f, 328.0f, 330.0f);
            juce::Path outline;
            outline.addRoundedRectangle (body, 18.0f);
            drawShadow (g, outline, juce::Colours::black.withAlpha (0.7f), 5, { 0, 2 });
            g.setGradientFill (verticalGradient (body, shell.top, shell.bottom));
            g.fillPath (outline);
            g.setColour (juce::Colours::white.withAlpha (theme == bright ? 0.9f : 0.16f));
            // The corner radius shrinks and grows with the rectangle in both outlines, 17 for 1
            // pixel inside and 18.5 for half a pixel outside, so the curves stay parallel to the
            // body's 18.
            g.drawRoundedRectangle (body.reduced (1.0f), 17.0f, 1.2f);
            g.setColour (juce::Colours::black.withAlpha (0.45f));
            g.drawRoundedRectangle (body.expanded (0.5f), 18.5f, 1.0f);

            // level readouts along the top, the meter-mode switch between them
            const auto in = geo::housing::inputReadout().getCentre();
            const auto out = geo::housing::outputReadout().getCentre();
            paintReadoutWindow (g, in, 60.0f, 22.0f);
            paintReadoutWindow (g, out, 60.0f, 22.0f);
            const auto label = condensedBoldFont (13.0f);
            // The windows reach 30 pixels either side of their centres and the labels end or begin
            // at 34, which leaves a gap of 4 pixels.
            drawText (g, "IN", { in.x - 64.0f, in.y - 8.0f, 30.0f, 16.0f }, label, shell.print, juce::Justification::centredRight, 0.1f);
            drawText (g, "OUT", { out.x + 34.0f, out.y - 8.0f, 30.0f, 16.0f }, label, shell.print, juce::Justification::centredLeft, 0.1f);

            // the face under the needle, sunk into the housing
            const auto faceRect = geo::housing::face().reduced (1.0f, 0.0f);
            juce::Path facePath;
            facePath.addRoundedRectangle (faceRect, 9.0f);
            g.setColour (juce::Colours::black.withAlpha (0.55f));
            g.fillRoundedRectangle (faceRect.expanded (2.0f), 10.0f);
            g.setGradientFill (verticalGradient (faceRect, face.top, face.bottom));
            g.fillPath (facePath);

            {
                // The clip lasts only until this block closes. It cuts dial, shroud and top shadow
                // to the rounded face; without the restore, the readouts and clip scale that
                // follow would be cut off too.
                juce::Graphics::ScopedSaveState state (g);
                g.reduceClipRegion (facePath);
                paintDial (g, face);

                // the shroud that hides the needle's pivot
                const auto pivot = geo::housing::pivot();
                // One pixel larger than the radius at which paintNeedle starts the needle, so with
                // both pivots aligned the needle begins just inside the dome's edge and shows no
                // gap.
                const auto shroud = juce::Rectangle<float> (2.0f * (artwork::needle::shroudRadius + 1.0f),
                                                            2.0f * (artwork::needle::shroudRadius + 1.0f)).withCentre (pivot);
                juce::Path dome;
                dome.addEllipse (shroud);
                // The shadow is shifted upwards, onto the dial above the dome.
                drawShadow (g, dome, juce::Colours::black.withAlpha (0.5f), 6, { 0, -1 });
                g.setGradientFill (verticalGradient (shroud, juce::Colour (0xff44474d), juce::Colour (0xff141517)));
                g.fillPath (dome);
                g.setColour (juce::Colours::white.withAlpha (0.18f));
                g.drawEllipse (shroud.reduced (0.5f), 1.0f);

                // inner shadow along the face's top edge
                g.setGradientFill (verticalGradient (faceRect.withHeight (14.0f), juce::Colours::black.withAlpha (0.35f),
                                                     juce::Colours::transparentBlack));
                g.fillRect (faceRect.withHeight (14.0f));
            }

            paintReadoutWindow (g, geo::housing::grReadout().getCentre(), 52.0f, 20.0f);

            // the clip window: a recessed bar with its scale above, 0 dB at the right end
            const auto frame = geo::clipBar::frameInHousing();
            // Converts pixels of the clip strip's frame into housing pixels. If the frame took up
            // half of frameWidth here, the offsets and the size of the bar would be halved as
            // well.
            const auto scale = frame.getWidth() / (float) geo::clipBar::frameWidth;
            const auto bar = juce::Rectangle<float> (frame.getX() + geo::clipBar::barLeft * scale,
                                                     frame.getY() + geo::clipBar::barTop * scale,
                                                     geo::clipBar::barWidth * scale, geo::clipBar::barHeight * scale);
            g.setColour (juce::Colours::black.withAlpha (0.6f));
            g.fillRoundedRectangle (bar.expanded (5.0f, 4.0f), 5.0f);
            g.setColour (juce::Colours::white.withAlpha (theme == bright ? 0.8f : 0.12f));
            // The recess ends 4 pixels below the bar, so this highlight lies just outside its
            // lower edge.
            g.drawLine (bar.getX(), bar.getBottom() + 5.0f, bar.getRight(), bar.getBottom() + 5.0f, 1.0f);

            for (int db = 0; db <= 9; ++db)
            {
                // Taking x from the shared geometry keeps the ticks in step with the bar.
                const auto x = geo::clipBar::housingXForClip ((float) db);
                const auto major = db % 3 == 0;
                g.setColour (shell.print);
                // Long and short ticks both end 5 pixels above the bar, 1 pixel clear of the
                // recess: 11 - 6 and 8 - 3. Numbers go with 0, 3, 6 and 9.
                g.fillRect (x - 0.6f, bar.getY() - (major ? 11.0f : 8.0f), 1.2f, major ? 6.0f : 3.0f);
                if (major)
                    drawText (g, juce::String (db), { x - 12.0f, bar.getY() - 25.0f, 24.0f, 13.0f }, condensedBoldFont (13.0f), shell.print);
            }

            drawText (g, "CLIP dB", { bar.getX(), bar.getBottom() + 10.0f, 80.0f, 22.0f }, label, shell.print,
                      juce::Justification::centredLeft, 0.1f);
            paintReadoutWindow (g, geo::housing::clipReadout().getCentre(), 56.0f, 20.0f);
        }
    }

    void addMeterHousings (std::vector<ImageSpec>& list)
    {
        const std::pair<Theme, const char*> themes[] { { dark, "dark" }, { grey, "grey" }, { bright, "bright" } };

        for (auto& [theme, name] : themes)
            for (auto& face : faces)
            {
                const auto t = theme;
                // A pointer is enough because faces lasts as long as the program; the theme is
                // copied, as a structured binding can't be captured before C++20.
                const auto* f = &face;
                list.push_back ({ juce::String ("Q27_VU_BOX_") + name + "_" + face.word + ".png", 338, 339, 1, sheetOf (t), false,
                                  [t, f] (juce::Graphics& g, int, float, float) { paintHousing (g, t, *f); } });
            }
    }
}
