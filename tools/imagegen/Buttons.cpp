/*
 * Describes the images of the small buttons and switches as specs whose painters run later, once
 * per frame. The frame number is the only state a painter receives, so each builder defines what
 * its frames mean, while colours and variants are captured by value. Most buttons come from
 * iconButton, which draws a common body and then calls a Pictogram for the symbol; the rest paint
 * their whole frame themselves. addButtons builds the specs and appends them in a fixed order.
 */
#include "Style.h"

namespace imagegen
{
    namespace
    {
        using Pictogram = std::function<void (juce::Graphics&, juce::Rectangle<float> area, juce::Colour ink, bool on)>;

        juce::PathStrokeType pen (float width)
        {
            return juce::PathStrokeType (width, juce::PathStrokeType::curved, juce::PathStrokeType::rounded);
        }

        // An icon button: grey body off, coloured body on, the pictogram in ink on top
        ImageSpec iconButton (const char* fileName, int width, juce::Colour onColour, Pictogram pictogram)
        {
            // Two frames share the 76 pixels, so each is 38 high: frame 0 is off and frame 1 is
            // on. The lambda holds its own copies of the colour and the pictogram, since it is
            // called after this function has returned.
            return { fileName, width, 76, 2, everySheet, false,
                     [onColour, pictogram] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto on = frame == 1;
                         const auto area = juce::Rectangle<float> (w, h);
                         drawIconBody (g, area, on, onColour);
                         // The pictogram goes on last, over the body, in an ink that suits the
                         // state. It gets a slightly smaller area: a button 60 wide leaves it 56
                         // by 32.
                         pictogram (g, area.reduced (2.0f, 3.0f), iconInk (on), on);
                     } };
        }

        Pictogram word (const juce::String& text, float height = 15.0f)
        {
            // The closure keeps its own copy of the text. It can ignore the on flag because the
            // ink it is handed already depends on the state. The height is that of the font, not
            // of the area.
            return [text, height] (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool)
            {
                drawText (g, text, area, condensedBoldFont (height), ink, juce::Justification::centred, 0.08f);
            };
        }

        void arrowHead (juce::Path& p, juce::Point<float> tip, float angle, float size)
        {
            // The angle is the direction the head points in, clockwise from straight up, so 1.5708
            // points right. The two back corners lie at the given size from the tip, half a radian
            // either side of the opposite direction: size 6 gives a head about 5.3 long and 5.8
            // wide. The triangle is only added to the path; the caller fills it.
            p.addTriangle (tip, tip.getPointOnCircumference (size, angle + 3.14159265f - 0.5f),
                           tip.getPointOnCircumference (size, angle + 3.14159265f + 0.5f));
        }

        void bypassArrow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool)
        {
            const auto c = area.getCentre();
            const auto r = 8.5f;
            // The arc is symmetrical about angle 0 and covers 4.6 of the 6.28 radians of a full
            // circle, which leaves a gap for the arrow head.
            const auto a0 = -2.3f, a1 = 2.3f;
            g.setColour (ink);
            g.strokePath (arcPath (c, r, a0, a1), pen (2.2f));
            juce::Path head;
            const auto tip = pointOnCircle (c, r, a1 + 0.35f);
            arrowHead (head, tip, a1 + 0.35f + 1.5708f + 3.14159265f, 6.5f);
            g.fillPath (head);
        }

        void phaseSign (juce::Graphics& g, juce::Point<float> c, float r, juce::Colour ink, float width)
        {
            g.setColour (ink);
            g.drawEllipse (juce::Rectangle<float> (2.0f * r, 2.0f * r).withCentre (c), width);
            juce::Path slash;
            // The slash must reach well outside the circle to be read as a stroke through it. Its
            // ends are about 1.57 radii from the centre, so with a radius of 7.5 they lie nearly
            // 12 pixels out.
            slash.startNewSubPath (c.translated (-r * 0.95f, r * 1.25f));
            slash.lineTo (c.translated (r * 0.95f, -r * 1.25f));
            g.strokePath (slash, pen (width));
        }

        void sidechainArrow (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool)
        {
            const auto c = area.getCentre();
            // The box is moved 5 pixels right to make up for the shaft on the left. The whole sign
            // then spans about -13 to 12 around the centre.
            const auto box = juce::Rectangle<float> (14.0f, 16.0f).withCentre (c.translated (5.0f, 0.0f));
            g.setColour (ink);
            g.drawRoundedRectangle (box, 2.0f, 1.8f);
            juce::Path shaft;
            shaft.startNewSubPath (c.translated (-13.0f, 0.0f));
            // The shaft stops 3 pixels before the arrow's tip, so that its round end stays hidden
            // in the filled head. Both go through the left wall of the box, whose inside starts
            // near -2.
            shaft.lineTo (c.translated (4.0f, 0.0f));
            g.strokePath (shaft, pen (2.0f));
            juce::Path head;
            arrowHead (head, c.translated (7.0f, 0.0f), 1.5708f, 6.0f);
            g.fillPath (head);
        }

        void menuBars (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool)
        {
            const auto c = area.getCentre();
            g.setColour (ink);
            // The offsets -1, 0 and 1 put the bars 6 pixels apart with the middle one on the
            // centre. A corner radius of 1.3, half the bar's height, makes the ends fully round.
            for (int i = -1; i <= 1; ++i)
                g.fillRoundedRectangle (juce::Rectangle<float> (18.0f, 2.6f).withCentre (c.translated (0.0f, (float) i * 6.0f)), 1.3f);
        }

        void deltaSign (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool)
        {
            const auto c = area.getCentre();
            juce::Path t;
            t.addTriangle (c.x, c.y - 8.0f, c.x - 9.0f, c.y + 8.0f, c.x + 9.0f, c.y + 8.0f);
            g.setColour (ink);
            // Mitred joints keep the three corners sharp; the rounded pen used for the other signs
            // would blunt them.
            g.strokePath (t, juce::PathStrokeType (2.2f, juce::PathStrokeType::mitered));
        }

        // The last parameter chooses between two drawings and is not the on state. This is why the
        // function is not used as a Pictogram directly but is wrapped in a lambda that fixes the
        // value.
        void floppy (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool labelled)
        {
            const auto disk = juce::Rectangle<float> (18.0f, 18.0f).withCentre (area.getCentre());
            juce::Path body;
            // The outline runs clockwise from the top left, with 4 pixels cut from the top right
            // corner.
            body.startNewSubPath (disk.getX(), disk.getY());
            body.lineTo (disk.getRight() - 4.0f, disk.getY());
            body.lineTo (disk.getRight(), disk.getY() + 4.0f);
            body.lineTo (disk.getRight(), disk.getBottom());
            body.lineTo (disk.getX(), disk.getBottom());
            body.closeSubPath();
            g.setColour (ink);
            g.strokePath (body, juce::PathStrokeType (1.8f, juce::PathStrokeType::mitered));
            // The shutter covers 4 to 12 pixels from the left edge, which keeps it clear of the
            // cut corner that begins at 14.
            g.fillRect (disk.getX() + 4.0f, disk.getY(), 8.0f, 5.5f);

            const auto label = juce::Rectangle<float> (disk.getX() + 3.0f, disk.getY() + 9.0f, 12.0f, 7.0f);
            if (labelled)
            {
                g.fillRect (label);
                // The writing needs a colour that stands out from the label, which has just been
                // filled with the ink. Nothing is drawn after it, so the ink colour need not be
                // set again.
                g.setColour (ink.contrasting (1.0f).withAlpha (0.8f));
                g.fillRect (label.getX() + 2.0f, label.getY() + 2.0f, 8.0f, 1.0f);
                g.fillRect (label.getX() + 2.0f, label.getY() + 4.5f, 6.0f, 1.0f);
            }
            else
            {
                g.drawRect (label, 1.2f);
            }
        }

        void framedWords (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour ink, bool on)
        {
            // The lower box is the upper one moved down by half the area, so the two have equal
            // size. In an area 66 by 32 each is 56 by 13, with 3 pixels between them.
            const auto top = area.withHeight (area.getHeight() * 0.5f).reduced (5.0f, 1.5f);
            const auto bottom = top.translated (0.0f, area.getHeight() * 0.5f);
            const auto font = condensedBoldFont (11.0f);

            // The two active flags are opposites, so exactly one word is highlighted: RMS in the
            // off frame, PEAK in the on frame.
            for (auto [box, text, active] : { std::tuple<juce::Rectangle<float>, const char*, bool> { top, "RMS", ! on },
                                              { bottom, "PEAK", on } })
            {
                g.setColour (ink);
                // The outline is drawn half a pixel inside the box, which gives the empty box the
                // same outer size as the filled one. The word does not seem to grow when it
                // becomes active.
                if (active)
                    g.fillRoundedRectangle (box, 2.0f);
                else
                    g.drawRoundedRectangle (box.reduced (0.5f), 2.0f, 1.0f);

                // On a filled box the text must contrast with the ink, since ink on ink would not
                // be seen.
                drawText (g, text, box, font, active ? ink.contrasting (1.0f) : ink, juce::Justification::centred, 0.08f);
            }
        }

        ImageSpec stateCopy()
        {
            // Four frames of 38 pixels hold two independent choices: the letter and whether the
            // button is lit.
            return { "ICON_14_state_copy.png", 64, 152, 4, everySheet, false,
                     [] (juce::Graphics& g, int frame, float w, float h)
                     {
                         // Odd frames are lit, and the first two frames show B while the last two
                         // show A. Frame 1 is a lit B, for example, and frame 2 an unlit A.
                         const auto on = frame % 2 == 1;
                         const auto area = juce::Rectangle<float> (w, h);
                         drawIconBody (g, area, on, goldBody());
                         const auto ink = iconInk (on);
                         const auto c = area.getCentre();
                         juce::Path shaft;
                         shaft.startNewSubPath (c.translated (-15.0f, 0.0f));
                         shaft.lineTo (c.translated (-2.0f, 0.0f));
                         g.setColour (ink);
                         g.strokePath (shaft, pen (2.0f));
                         juce::Path head;
                         arrowHead (head, c.translated (1.0f, 0.0f), 1.5708f, 6.0f);
                         g.fillPath (head);
                         // The letter's box starts 2 pixels right of the centre, just after the
                         // arrow's tip at 1.
                         drawText (g, frame < 2 ? "B" : "A", { c.x + 2.0f, 0.0f, 16.0f, h }, condensedBoldFont (17.0f), ink);
                     } };
        }

        ImageSpec stateSwitch()
        {
            return { "ICON_13_state_switch.png", 96, 76, 2, everySheet, false,
                     [] (juce::Graphics& g, int frame, float w, float h)
                     {
                         for (int half = 0; half < 2; ++half)
                         {
                             // The frame number is the index of the lit half: frame 0 lights A and
                             // frame 1 lights B. One half is lit in either frame, so there is no
                             // off state.
                             const auto lit = half == frame;
                             const auto area = juce::Rectangle<float> ((float) half * w * 0.5f, 0.0f, w * 0.5f, h);
                             drawIconBody (g, area, lit, goldBody());
                             drawText (g, half == 0 ? "A" : "B", area, condensedBoldFont (17.0f), iconInk (lit));
                         }
                     } };
        }

        ImageSpec arrowButton (const char* fileName, bool right)
        {
            return { fileName, 22, 76, 2, everySheet, false,
                     [right] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto c = juce::Point<float> (w * 0.5f, h * 0.5f);
                         // Mirrors the triangle by its sign. In a frame 22 wide the right arrow
                         // has its tip at 16.5 and its base at 6.5, the left one at 5.5 and 15.5.
                         // No body is painted, so the area around the arrow stays transparent.
                         const auto d = right ? 1.0f : -1.0f;
                         juce::Path head;
                         head.addTriangle (c.x + d * 5.5f, c.y, c.x - d * 4.5f, c.y - 8.0f, c.x - d * 4.5f, c.y + 8.0f);
                         g.setColour (frame == 1 ? juce::Colour (0xffe4e6ea) : juce::Colour (0xff8b9099));
                         g.fillPath (head);
                     } };
        }

        // the meter-position switches: two words and a bracket, one word highlighted
        ImageSpec ioSwitch (const char* fileName, int width, bool bracketLeft)
        {
            return { fileName, width, 70, 2, everySheet, false,
                     [bracketLeft] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto plate = juce::Rectangle<float> (w, h).reduced (1.0f);
                         // The plate is about three quarters opaque, so what lies behind it shows
                         // through faintly.
                         g.setColour (juce::Colour (0xc0080a0d));
                         g.fillRoundedRectangle (plate, 4.0f);

                         // The order of the words depends on the side of the bracket, but the
                         // frames keep their meaning: frame 0 highlights IN and frame 1 highlights
                         // OUT, wherever the word stands.
                         const auto topWord = bracketLeft ? "OUT" : "IN";
                         const auto bottomWord = bracketLeft ? "IN" : "OUT";
                         const auto highlightOut = frame == 1;
                         // The top word is lit when being OUT agrees with OUT being chosen. With
                         // the bracket on the left and frame 0, the top word is OUT but IN is
                         // chosen, so the lower word lights. The juce::String makes == compare the
                         // text; two plain char pointers would be compared by address.
                         const auto topLit = (juce::String (topWord) == "OUT") == highlightOut;
                         const auto lit = juce::Colour (0xffe8b84f), dim = juce::Colour (0xff6f7784);
                         // The bracket's side gives up 10 pixels and the other side 2, which keeps
                         // the words off the bracket.
                         const auto text = plate.withTrimmedLeft (bracketLeft ? 10.0f : 2.0f).withTrimmedRight (bracketLeft ? 2.0f : 10.0f);
                         const auto font = condensedBoldFont (12.0f);
                         drawText (g, topWord, text.withHeight (h * 0.5f), font, topLit ? lit : dim, juce::Justification::centred, 0.06f);
                         drawText (g, bottomWord, text.withTrimmedTop (h * 0.5f - 1.0f), font, topLit ? dim : lit, juce::Justification::centred, 0.06f);

                         // The arms point towards the words. On the left the bracket runs from x =
                         // 6 to 10, and the text starts at 11.
                         const auto x = bracketLeft ? 6.0f : w - 6.0f;
                         const auto arm = bracketLeft ? 4.0f : -4.0f;
                         juce::Path bracket;
                         bracket.startNewSubPath (x + arm, 6.0f);
                         bracket.lineTo (x, 6.0f);
                         bracket.lineTo (x, h - 6.0f);
                         bracket.lineTo (x + arm, h - 6.0f);
                         g.setColour (juce::Colour (0xffa4abb6));
                         g.strokePath (bracket, juce::PathStrokeType (1.4f));
                     } };
        }

        ImageSpec slantedKey (const char* fileName, bool darkKey, unsigned sheets)
        {
            return { fileName, 50, 48, 2, sheets, false,
                     [darkKey] (juce::Graphics& g, int frame, float w, float h)
                     {
                         const auto on = frame == 1;
                         juce::Path key;
                         // The top edge is shifted 6 pixels right of the bottom one. In a frame 50
                         // wide they run from 9 to 47 and from 3 to 41, and the margin of 3 leaves
                         // room for the shadow.
                         key.startNewSubPath (9.0f, 3.0f);
                         key.lineTo (w - 3.0f, 3.0f);
                         key.lineTo (w - 9.0f, h - 3.0f);
                         key.lineTo (3.0f, h - 3.0f);
                         key.closeSubPath();
                         // The rounded outline replaces the sharp one before anything is drawn, so
                         // that shadow, body and edge share the same shape.
                         key = key.createPathWithRoundedCorners (3.0f);
                         drawShadow (g, key, juce::Colours::black.withAlpha (0.5f), 3, { 0, 1 });

                         // The lit key is gold in both variants; darkKey matters only for the
                         // unlit frame, and the ink below follows the same rule.
                         const auto body = on ? goldBody() : (darkKey ? juce::Colour (0xff343842) : juce::Colour (0xffcfccc4));
                         g.setGradientFill (verticalGradient ({ w, h }, body.brighter (0.2f), body.darker (0.2f)));
                         g.fillPath (key);
                         g.setColour (juce::Colours::white.withAlpha (0.25f));
                         g.strokePath (key, juce::PathStrokeType (1.0f));

                         const auto ink = on ? iconInk (true) : (darkKey ? juce::Colour (0xffd9dbde) : juce::Colour (0xff2c2e33));
                         drawText (g, "S", { w, h }, boldFont (14.0f), ink);
                     } };
        }

        ImageSpec slideSwitch (const char* fileName, int width, bool lightBodies, unsigned sheets)
        {
            return { fileName, width, 68, 2, sheets, false,
                     [lightBodies] (juce::Graphics& g, int frame, float w, float h)
                     {
                         // Frame 0 stands for RMS with the knob at the left, frame 1 for PEAK with
                         // the knob at the right. The word on the knob's side gets the full ink
                         // and the other is faded.
                         const auto peak = frame == 1;
                         const auto ink = lightBodies ? juce::Colour (0xffd5d9e0) : juce::Colour (0xff2b2d31);
                         const auto dim = ink.withAlpha (0.45f);
                         // The slot is centred and the words take what is left on each side. At a
                         // width of 90 it runs from 28 to 62, with RMS ending at 26 and PEAK
                         // starting at 64.
                         const auto slot = juce::Rectangle<float> (34.0f, 12.0f).withCentre ({ w * 0.5f, h * 0.5f });
                         const auto font = condensedBoldFont (11.0f);
                         drawText (g, "RMS", { 0.0f, 0.0f, slot.getX() - 2.0f, h }, font, peak ? dim : ink, juce::Justification::centredRight, 0.04f);
                         drawText (g, "PEAK", { slot.getRight() + 2.0f, 0.0f, w - slot.getRight() - 2.0f, h }, font, peak ? ink : dim,
                                   juce::Justification::centredLeft, 0.04f);

                         g.setColour (juce::Colour (0xff050607));
                         g.fillRoundedRectangle (slot, 6.0f);
                         g.setColour (juce::Colours::white.withAlpha (0.15f));
                         g.drawRoundedRectangle (slot.expanded (0.5f), 6.5f, 1.0f);

                         // The knob is half as long as the slot, and its centre is 8.5 pixels from
                         // the chosen end, so it sits flush there: 28 to 45 or 45 to 62 in the
                         // same example. It is 4 pixels taller than the slot and is therefore
                         // drawn after it.
                         const auto knob = juce::Rectangle<float> (17.0f, 16.0f).withCentre ({ peak ? slot.getRight() - 8.5f : slot.getX() + 8.5f, slot.getCentreY() });
                         juce::Path p;
                         p.addRoundedRectangle (knob, 4.0f);
                         drawShadow (g, p, juce::Colours::black.withAlpha (0.6f), 3, { 0, 1 });
                         const auto body = lightBodies ? juce::Colour (0xffdfe2e6) : juce::Colour (0xff2d3036);
                         g.setGradientFill (verticalGradient (knob, body.brighter (0.15f), body.darker (0.3f)));
                         g.fillPath (p);
                         g.setColour (lightBodies ? juce::Colour (0xff6b7079) : juce::Colour (0xff8c919a));
                         // Three grip lines, 3.5 pixels apart around the middle of the knob, in a
                         // grey that shows on either body colour.
                         for (int i = -1; i <= 1; ++i)
                             g.fillRect (knob.getCentreX() + (float) i * 3.5f - 0.5f, knob.getY() + 4.0f, 1.0f, knob.getHeight() - 8.0f);
                     } };
        }
    }

    void addButtons (std::vector<ImageSpec>& list)
    {
        // The order of these calls is the order on the contact sheets. The names are those of the
        // files in resources/images, so renaming one here changes which file the image stands for.
        list.push_back (iconButton ("ICON_15_bypass.png", 60, redBody(), bypassArrow));
        list.push_back (iconButton ("ICON_01_phase.png", 58, goldBody(),
                                    [] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour ink, bool) { phaseSign (g, a.getCentre(), 7.5f, ink, 2.0f); }));
        list.push_back (iconButton ("ICON_01_phase_W.png", 58, goldBody(),
                                    [] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour ink, bool)
                                    {
                                        // The sign is a little smaller here and moved 5 pixels
                                        // left. Its stroke then ends about 3 pixels right of the
                                        // centre, just before the box of the letter at 4.
                                        phaseSign (g, a.getCentre().translated (-5.0f, 0.0f), 7.0f, ink, 2.0f);
                                        drawText (g, "W", { a.getCentreX() + 4.0f, a.getCentreY() - 1.0f, 14.0f, 12.0f }, condensedBoldFont (11.0f), ink);
                                    }));
        list.push_back (iconButton ("ICON_03_sidechain.png", 58, goldBody(), sidechainArrow));
        list.push_back (iconButton ("ICON_14_menu.png", 62, goldBody(), menuBars));
        list.push_back (iconButton ("ICON_04_mod_switch.png", 65, goldBody(), word ("MOD")));
        list.push_back (iconButton ("ICON_15_meter_mode.png", 70, goldBody(), framedWords));
        list.push_back (iconButton ("ICON_18_delta.png", 58, goldBody(), deltaSign));
        list.push_back (iconButton ("ICON_19_LMTR.png", 75, goldBody(), word ("LMTR")));
        list.push_back (iconButton ("ICON_23_MS_solo.png", 36, redBody(), word ("S", 16.0f)));
        list.push_back (iconButton ("ICON_04_OS.png", 60, goldBody(), word ("OS")));
        // Save and save-as share one drawing and differ only in the last argument: an outlined
        // label here, a filled one with lines of writing there. The on flag is dropped, as the ink
        // already shows the state.
        list.push_back (iconButton ("ICON_08_save.png", 56, goldBody(),
                                    [] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour ink, bool) { floppy (g, a, ink, false); }));
        list.push_back (iconButton ("ICON_12_save_as.png", 56, goldBody(),
                                    [] (juce::Graphics& g, juce::Rectangle<float> a, juce::Colour ink, bool) { floppy (g, a, ink, true); }));
        list.push_back (stateCopy());
        list.push_back (stateSwitch());
        list.push_back (arrowButton ("ICON_09_arrow_LEFT.png", false));
        list.push_back (arrowButton ("ICON_11_arrow_RIGHT.png", true));
        // The two switches mirror each other, so the bracket and the order of the words change
        // together with one flag.
        list.push_back (ioSwitch ("Q27_LED_IO_switch_L.png", 50, true));
        list.push_back (ioSwitch ("Q27_LED_IO_switch_R.png", 52, false));
        // The key comes in two files because its unlit body must suit the panel: the dark one is
        // shown for the dark and grey themes, the light one for the bright theme.
        list.push_back (slantedKey ("S_button_DRK.png", true, darkSheet | greySheet));
        list.push_back (slantedKey ("S_button.png", false, brightSheet));
        // The flag describes the knob and the words, not the panel, so the file for the dark and
        // grey themes passes true. The widths differ by a pixel, which the builder absorbs by
        // centring the slot.
        list.push_back (slideSwitch ("Q27_CLIP_RMS_PEAK_dark.png", 90, true, darkSheet | greySheet));
        list.push_back (slideSwitch ("Q27_CLIP_RMS_PEAK_bright.png", 91, false, brightSheet));
    }
}
