/*
 * Paints the turning knobs, the trimmer screw and the two faders as strips in which each frame
 * shows one position. A frame number first becomes a proportion from 0 to 1, then an angle or a
 * cap position by way of the constants in the artwork geometry, and the parts are painted from the
 * back to the front. Shadows and highlights keep their direction on screen in all frames while
 * pointers, flutes and slots turn. The frame counts and sizes in addKnobsAndFaders have to agree
 * with the numbers the painters use.
 */
#include "Style.h"

#include "ui/ArtworkGeometry.h"

namespace imagegen
{
    namespace
    {
        namespace geo = artwork;

        // Filled by position in bigKnobColours, so the order of the fields must match the order of
        // the colours there.
        struct KnobColours
        {
            juce::Colour skirtTop, skirtBottom, capTop, capBottom, rim, pointer;
        };

        KnobColours bigKnobColours (Theme theme)
        {
            switch (theme)
            {
                case dark:
                    return { juce::Colour (0xff3a4868), juce::Colour (0xff111828), juce::Colour (0xff34425f),
                             juce::Colour (0xff1a2337), juce::Colour (0xff6d7fa6), juce::Colour (0xfff3f5fa) };
                case grey:
                    return { juce::Colour (0xff48494d), juce::Colour (0xff111213), juce::Colour (0xff323337),
                             juce::Colour (0xff1a1b1d), juce::Colour (0xff6e7076), juce::Colour (0xfff0a845) };
                // Bright leaves the switch for the return below it, which also gives the function
                // a result for a value that no case names.
                case bright:
                    break;
            }

            return { juce::Colour (0xffd9d9d6), juce::Colour (0xff8a8a87), juce::Colour (0xfff7f7f5),
                     juce::Colour (0xffc4c4c0), juce::Colour (0xffffffff), juce::Colour (0xff1c1e22) };
        }

        // The last frame has to give exactly 1, hence the division by one less than the count: of
        // 160 frames, number 159 is the end and number 80 gives about 0.503. A strip needs at
        // least two frames, or this divides by zero.
        float proportionOf (int frame, int frames) { return (float) frame / (float) (frames - 1); }

        void paintBigKnob (juce::Graphics& g, int frame, float w, float h, Theme theme)
        {
            const auto c = bigKnobColours (theme);
            const juce::Point<float> centre (w * 0.5f, h * 0.5f);
            // The 160 has to equal the frame count in addKnobsAndFaders, or the last frame stops
            // short of the end position or passes it.
            const auto angle = geo::knob::angleFor (proportionOf (frame, 160));
            const auto skirt = juce::Rectangle<float> (2.0f * geo::knob::bigSkirtRadius, 2.0f * geo::knob::bigSkirtRadius).withCentre (centre);
            // The cap's radius is 5 less than the body's. Its rim, drawn 2 further out, still ends
            // 2 inside the point where the flutes begin, so it does not cover them.
            const auto cap = juce::Rectangle<float> (2.0f * geo::knob::bigBodyRadius - 10.0f, 2.0f * geo::knob::bigBodyRadius - 10.0f).withCentre (centre);

            juce::Path outline;
            outline.addEllipse (skirt);
            // The shadow comes first, so that the skirt hides the part of it that lies underneath.
            drawShadow (g, outline, juce::Colours::black.withAlpha (0.7f), 10, { 0, 5 });

            // skirt: a cone lit from above, with a fine rim
            fillLitEllipse (g, skirt, c.skirtTop, c.skirtBottom);
            g.setColour (c.rim.withAlpha (0.55f));
            g.drawEllipse (skirt.reduced (0.75f), 1.0f);

            // the grip: shallow flutes that turn with the knob
            for (int i = 0; i < 36; ++i)
            {
                // Flutes stand 10 degrees apart, counted from the knob's own angle, so the first
                // one lies under the pointer in each frame.
                const auto a = angle + (float) i * geo::pi * 2.0f / 36.0f;
                juce::Path flute;
                flute.startNewSubPath (pointOnCircle (centre, geo::knob::bigBodyRadius - 1.0f, a));
                flute.lineTo (pointOnCircle (centre, geo::knob::bigSkirtRadius - 1.5f, a));
                const auto lit = 0.5f - 0.5f * std::cos (a);            // flutes facing up catch more light
                // This sets the strength of a black line, from 0.12 at angle 0 to 0.26 on the
                // opposite side, so a larger value looks darker. It depends on the flute's angle
                // on screen, which keeps the shading in place while the flutes move through it.
                g.setColour (juce::Colours::black.withAlpha (0.12f + 0.14f * lit));
                g.strokePath (flute, juce::PathStrokeType (1.6f));
            }

            // cap: a dish with a soft highlight that stays put while the knob turns
            juce::Path capPath;
            capPath.addEllipse (cap.expanded (2.0f));
            drawShadow (g, capPath, juce::Colours::black.withAlpha (0.45f), 4, { 0, 2 });
            // The larger ellipse stays visible only as a ring 2 wide around the cap painted over
            // it.
            fillLitEllipse (g, cap.expanded (2.0f), c.rim.withAlpha (0.9f), c.capBottom.darker (0.4f));
            fillLitEllipse (g, cap, c.capTop, c.capBottom);

            // The gradient hangs on the centre and the cap's top edge, not on the angle, and fades
            // to nothing 6 below the centre. White needs far more strength to show on the pale cap
            // of the bright theme.
            juce::ColourGradient sheen (juce::Colours::white.withAlpha (theme == bright ? 0.55f : 0.16f),
                                        centre.x, cap.getY() + cap.getHeight() * 0.18f,
                                        juce::Colours::white.withAlpha (0.0f), centre.x, centre.y + 6.0f, false);
            g.setGradientFill (sheen);
            g.fillEllipse (cap.reduced (6.0f, 3.0f).withTrimmedBottom (cap.getHeight() * 0.35f));

            // pointer: a line from the cap's middle to the skirt's edge
            juce::Path pointer;
            pointer.startNewSubPath (pointOnCircle (centre, 14.0f, angle));
            pointer.lineTo (pointOnCircle (centre, geo::knob::bigSkirtRadius - 3.0f, angle));
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            // The dark stroke is 6 wide and the coloured one above it 3.6, so an edge of 1.2
            // remains on either side and sets the pointer off from the cap and the skirt.
            g.strokePath (pointer, juce::PathStrokeType (6.0f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
            g.setColour (c.pointer);
            g.strokePath (pointer, juce::PathStrokeType (3.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
        }

        void paintSmallKnob (juce::Graphics& g, int frame, float w, float h)
        {
            const juce::Point<float> centre (w * 0.5f, h * 0.5f);
            // The 140 is the frame count this strip is registered with, and the screw below relies
            // on the same number.
            const auto angle = geo::knob::angleFor (proportionOf (frame, 140));
            // The size is fixed; w and h only supply the centre. In a frame of 57 this leaves 8.5
            // on each side, where the shadow has to find room.
            const auto body = juce::Rectangle<float> (40.0f, 40.0f).withCentre (centre);

            juce::Path outline;
            outline.addEllipse (body);
            drawShadow (g, outline, juce::Colours::black.withAlpha (0.7f), 5, { 0, 3 });
            fillLitEllipse (g, body, juce::Colour (0xff4a4c52), juce::Colour (0xff0e0f11));
            fillLitEllipse (g, body.reduced (4.0f), juce::Colour (0xff2c2e33), juce::Colour (0xff17181b));
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawEllipse (body.reduced (4.5f), 1.0f);

            // The dot is the one part that turns. It reaches out to 14.5, which keeps it inside
            // the inner face with its radius of 16.
            const auto dot = pointOnCircle (centre, 12.0f, angle);
            g.setColour (juce::Colours::white);
            g.fillEllipse (juce::Rectangle<float> (5.0f, 5.0f).withCentre (dot));
        }

        void paintScrew (juce::Graphics& g, int frame, float w, float h)
        {
            const juce::Point<float> centre (w * 0.5f, h * 0.5f);
            const auto angle = geo::knob::angleFor (proportionOf (frame, 140));
            const auto head = juce::Rectangle<float> (26.0f, 26.0f).withCentre (centre);

            juce::Path outline;
            outline.addEllipse (head);
            drawShadow (g, outline, juce::Colours::black.withAlpha (0.65f), 3, { 0, 2 });
            fillLitEllipse (g, head, juce::Colour (0xffe3e4e6), juce::Colour (0xff74767b));
            fillLitEllipse (g, head.reduced (2.0f), juce::Colour (0xffb9bbbf), juce::Colour (0xff8d9095));

            // the slot, with its shaded wall, turning across the head
            juce::Path slot;
            slot.startNewSubPath (pointOnCircle (centre, 9.5f, angle));
            // Half a turn further on lies the opposite point, so the slot runs through the centre
            // and is 19 long.
            slot.lineTo (pointOnCircle (centre, 9.5f, angle + geo::pi));
            g.setColour (juce::Colour (0xff2a2b2e));
            g.strokePath (slot, juce::PathStrokeType (3.6f, juce::PathStrokeType::curved, juce::PathStrokeType::butt));
            g.setColour (juce::Colours::white.withAlpha (0.25f));
            // The thin light line is moved straight down at any angle, not sideways from the slot,
            // so the light seems to stay in place while the screw turns.
            g.strokePath (slot, juce::PathStrokeType (0.8f), juce::AffineTransform::translation (0.0f, 1.6f));

            // an index dot at the slot's leading end shows which way the trimmer points
            g.setColour (juce::Colour (0xffe2b453));
            // The slot looks the same after half a turn, and only this dot tells the two positions
            // apart. It covers the radii from 9.5 to 12.5, so it begins where the slot ends and
            // stays on the head, whose radius is 13.
            g.fillEllipse (juce::Rectangle<float> (3.0f, 3.0f).withCentre (pointOnCircle (centre, 11.0f, angle)));
        }

        // The flag names the direction of travel, so the grip lines run across it: level on a
        // vertical fader, upright on a horizontal one. The cap's centre is the fader's position,
        // and the index line is laid exactly over it.
        void paintFaderCap (juce::Graphics& g, juce::Rectangle<float> cap, bool vertical)
        {
            juce::Path outline;
            outline.addRoundedRectangle (cap, 3.0f);
            drawShadow (g, outline, juce::Colours::black.withAlpha (0.75f), 4, { 0, 3 });
            g.setGradientFill (verticalGradient (cap, juce::Colour (0xff5d6068), juce::Colour (0xff1f2024)));
            g.fillPath (outline);

            // ridged grip across the cap, a bright index line in its middle
            g.setColour (juce::Colours::black.withAlpha (0.35f));
            for (int i = -2; i <= 2; ++i)
            {
                // The middle is left free for the index line. The others lie 3 and 6 from the
                // centre on a vertical cap and 3.5 and 7 on a horizontal one.
                if (i == 0)
                    continue;

                if (vertical)
                    g.fillRect (cap.getX() + 3.0f, cap.getCentreY() + (float) i * 3.0f - 0.5f, cap.getWidth() - 6.0f, 1.0f);
                else
                    g.fillRect (cap.getCentreX() + (float) i * 3.5f - 0.5f, cap.getY() + 3.0f, 1.0f, cap.getHeight() - 6.0f);
            }

            g.setColour (juce::Colours::white.withAlpha (0.9f));
            if (vertical)
                g.fillRect (cap.getX() + 2.0f, cap.getCentreY() - 1.0f, cap.getWidth() - 4.0f, 2.0f);
            else
                g.fillRect (cap.getCentreX() - 1.0f, cap.getY() + 2.0f, 2.0f, cap.getHeight() - 4.0f);

            g.setColour (juce::Colours::white.withAlpha (0.2f));
            g.drawRoundedRectangle (cap.reduced (0.5f), 2.5f, 1.0f);
        }

        const juce::Colour faderGreen { 0xff5ccf62 };

        void paintHorizontalFader (juce::Graphics& g, int frame, float, float h)
        {
            using namespace geo::fader;
            // The count comes from the fader geometry and has to equal the 140 in the list below,
            // so that the last frame reaches trackRight.
            const auto p = proportionOf (frame, frames);
            const auto capX = trackLeft + p * (trackRight - trackLeft);
            const auto midY = h * 0.5f;
            // The groove runs 5 past the travel at both ends, while the cap's centre stays between
            // trackLeft and trackRight.
            const auto track = juce::Rectangle<float> (trackLeft - 5.0f, midY - 3.5f, trackRight - trackLeft + 10.0f, 7.0f);

            // scale: eleven ticks above and below the track
            for (int i = 0; i <= 10; ++i)
            {
                const auto x = trackLeft + (trackRight - trackLeft) * (float) i / 10.0f;
                // Ticks 0, 5 and 10 are the long ones, marking both ends and the middle.
                const auto major = i % 5 == 0;
                g.setColour (juce::Colour (0xff8e929a).withAlpha (major ? 0.9f : 0.6f));
                g.fillRect (x - 0.5f, capTop + 2.0f, 1.0f, major ? 7.0f : 4.0f);
                // Both lengths end 2 above capBottom: 9 less 7, and 6 less 4. The ticks lie within
                // the cap's height and are drawn first, so the cap hides those it passes.
                g.fillRect (x - 0.5f, capBottom - (major ? 9.0f : 6.0f), 1.0f, major ? 7.0f : 4.0f);
            }

            g.setColour (juce::Colour (0xff07080a));
            g.fillRoundedRectangle (track, 3.5f);
            g.setColour (juce::Colours::white.withAlpha (0.12f));
            g.drawLine (track.getX() + 3.0f, track.getBottom() + 0.5f, track.getRight() - 3.0f, track.getBottom() + 0.5f, 1.0f);

            // Only the right edge moves. In the first frame 3.5 units of green remain, which lie
            // under the cap as it reaches 11 to each side.
            const auto fill = track.reduced (1.5f).withRight (capX);
            if (fill.getWidth() > 0.0f)
            {
                g.setGradientFill (verticalGradient (fill, faderGreen.brighter (0.4f), faderGreen.darker (0.3f)));
                g.fillRoundedRectangle (fill, 2.0f);
            }

            paintFaderCap (g, { capX - 11.0f, capTop, 22.0f, capBottom - capTop }, false);
        }

        void paintVerticalFader (juce::Graphics& g, int frame, float w, float)
        {
            using namespace geo::fader;
            const auto p = proportionOf (frame, verticalFrames);
            // y grows downwards, so the position is taken off the bottom: the first frame has the
            // cap at the bottom of the track and the last at its top.
            const auto capY = verticalTrackBottom - p * (verticalTrackBottom - verticalTrackTop);
            const auto midX = w * 0.5f;
            const auto track = juce::Rectangle<float> (midX - 3.5f, verticalTrackTop - 5.0f, 7.0f,
                                                       verticalTrackBottom - verticalTrackTop + 10.0f);

            for (int i = 0; i <= 10; ++i)
            {
                const auto y = verticalTrackBottom - (verticalTrackBottom - verticalTrackTop) * (float) i / 10.0f;
                const auto major = i % 5 == 0;
                g.setColour (juce::Colour (0xff8e929a).withAlpha (major ? 0.9f : 0.6f));
                g.fillRect (midX - 19.0f, y - 0.5f, major ? 7.0f : 4.0f, 1.0f);
                // Mirrors the left side, with the outer ends 19 from the middle on both. The cap
                // reaches 14 to each side, so the outer parts of the ticks stay visible beside it.
                g.fillRect (midX + (major ? 12.0f : 15.0f), y - 0.5f, major ? 7.0f : 4.0f, 1.0f);
            }

            g.setColour (juce::Colour (0xff07080a));
            g.fillRoundedRectangle (track, 3.5f);

            // Here the top edge moves and the bottom one stays, so the green grows upwards from
            // the lower end to the cap's centre.
            const auto fill = track.reduced (1.5f).withTop (capY);
            if (fill.getHeight() > 0.0f)
            {
                // The gradient runs from left to right, across the bar, so its shading does not
                // change as the bar grows longer.
                g.setGradientFill (juce::ColourGradient (faderGreen.brighter (0.4f), fill.getX(), 0.0f,
                                                         faderGreen.darker (0.3f), fill.getRight(), 0.0f, false));
                g.fillRoundedRectangle (fill, 2.0f);
            }

            // The cap is 16 high and starts 8 above capY, which puts its index line right on the
            // position.
            paintFaderCap (g, { midX - 14.0f, capY - 8.0f, 28.0f, 16.0f }, true);
        }
    }

    void addKnobsAndFaders (std::vector<ImageSpec>& list)
    {
        const std::pair<Theme, const char*> themes[] { { dark, "dark" }, { grey, "grey" }, { bright, "bright" } };

        for (auto& [theme, name] : themes)
        {
            // The painter runs after this loop has ended, so it holds its own copy of the theme.
            // The plain variable is also needed because lambdas cannot capture a structured
            // binding before C++20.
            const auto t = theme;
            // Each theme has its own file and sheetOf puts it on that theme's sheet alone, unlike
            // the strips below, which go on all of them. 160 frames of 144 make the height of
            // 23040.
            list.push_back ({ juce::String ("Q27_KNOB_BIG_") + name + ".png", 144, 23040, 160, sheetOf (theme), false,
                              [t] (juce::Graphics& g, int frame, float w, float h) { paintBigKnob (g, frame, w, h, t); } });
            // back() is the knob just added, so this has to stay right behind the push.
            list.back().mayQuantise = true;
        }

        // The heights are frame height times count, here 57 times 140. A change to one number
        // needs the others and the painter's own count to follow.
        list.push_back ({ "Q27_KNOB_SML.png", 57, 7980, 140, everySheet, false, paintSmallKnob });
        list.push_back ({ "Q27_KNOB_SCRW.png", 34, 4760, 140, everySheet, false, paintScrew });
        list.push_back ({ "Q27_SLIDER.png", 202, 9800, 140, everySheet, false, paintHorizontalFader });
        // This strip has 100 frames of 132, and verticalFrames in the fader geometry has to be 100
        // as well.
        list.push_back ({ "Q27_SLIDER_vert.png", 54, 13200, 100, everySheet, false, paintVerticalFader });
    }
}
