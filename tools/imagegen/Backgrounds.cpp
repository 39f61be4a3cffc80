/*
 * Paints the fixed panel picture, one opaque image per theme, on which the moving controls are
 * later shown. Control positions come from the shared layout geometry, while section frames and
 * titles use fixed panel coordinates. Numbers around a knob pass through the parameter table, so a
 * printed value sits where the knob points at that value. Printer carries the graphics context and
 * the theme's palette through the painting functions. Order matters, since later drawing covers
 * earlier: the panel gradient comes first, then the top bar, and each section's plate before the
 * print on it.
 */
#include "Style.h"

#include "parameters/ParameterTable.h"
#include "ui/ArtworkGeometry.h"
#include "ui/controls/LoadFilmstripFrames.h"

namespace imagegen
{
    namespace
    {
        namespace geo = artwork;
        namespace L = artwork::layout;
        using Point = juce::Point<float>;

        // Where on its knob's sweep a parameter value lies, by the parameter's own range and skew
        float proportionOf (const char* parameterId, float value)
        {
            // Searches the table for the first entry with this id and lets its own range do the
            // mapping, skew included. With a range of -24 to 24 and a skew of 1, the value 0 would
            // give 0.5, the middle of the sweep; another skew moves it.
            for (auto& spec : parameterTable())
                if (spec.id == parameterId)
                    return juce::NormalisableRange<float> (spec.start, spec.end, spec.interval, spec.skew).convertTo0to1 (value);

            // An id that is not in the table stops a debug build here. Otherwise the 0 returned
            // puts all marks of that knob on top of each other at the start of its sweep.
            jassertfalse;
            return 0.0f;
        }

        // One printed number of a scale. The text is independent of the value, so 0.25 can be
        // printed as "25" and 1000 as "1k".
        struct Mark
        {
            // In the parameter's own units, or a proportion from 0 to 1 when the scale is given no
            // parameter id.
            float value;
            const char* text;
        };

        // Both members are references, so a Printer must not outlive the context and palette it
        // was made with. It keeps no position of its own: each call is told where to draw.
        struct Printer
        {
            juce::Graphics& g;
            const Palette& palette;

            void label (const juce::String& text, Point centre, float size = 17.0f, bool dim = false)
            {
                // The box is sized from the measured text plus 8 pixels, then centred on the
                // point. The 0.14 given to textWidth and to drawText has to stay the same, or the
                // box no longer fits the text.
                const auto font = condensedBoldFont (size);
                const auto w = textWidth (text, font, 0.14f) + 8.0f;
                drawText (g, text, juce::Rectangle<float> (w, size + 4.0f).withCentre (centre), font,
                          dim ? palette.printDim : palette.print, juce::Justification::centred, 0.14f);
            }

            void title (const juce::String& text, Point leftCentre)
            {
                // The point is the left edge and the vertical middle of the title. At y = 76 the
                // 18 pixel box runs from 67 to 85.
                const auto font = condensedBoldFont (16.0f);
                const auto w = textWidth (text, font, 0.3f);
                drawText (g, text, { leftCentre.x, leftCentre.y - 9.0f, w + 10.0f, 18.0f }, font, palette.accent,
                          juce::Justification::centredLeft, 0.3f);
                // The thin rule starts 14 pixels after the measured text, 4 beyond the text box,
                // so its distance stays the same for a title of any length.
                g.setColour (palette.accent.withAlpha (0.35f));
                g.fillRect (leftCentre.x + w + 14.0f, leftCentre.y - 0.5f, 60.0f, 1.0f);
            }

            // ticks around a rotary control, with numbers at the given values of its parameter
            void scale (Point centre, float inner, float outer, float textRadius, const char* parameterId,
                        std::initializer_list<Mark> marks, float textSize = 14.0f, int divisions = 10)
            {
                // Both ends count, so 10 divisions give 11 ticks. The number of divisions must be
                // above 0, since it divides the angle's proportion.
                for (int i = 0; i <= divisions; ++i)
                {
                    // Ticks are spread evenly over the sweep and ignore the parameter's skew. Only
                    // the numbers below follow it, so a number need not stand at a tick.
                    const auto angle = geo::knob::angleFor ((float) i / (float) divisions);
                    // The first, last and middle ticks are drawn longer and brighter. An odd
                    // number of divisions has no middle tick, because i * 2 never equals it.
                    const auto major = i == 0 || i == divisions || i * 2 == divisions;
                    juce::Path tick;
                    tick.startNewSubPath (pointOnCircle (centre, inner, angle));
                    tick.lineTo (pointOnCircle (centre, major ? outer : inner + (outer - inner) * 0.6f, angle));
                    g.setColour (major ? palette.print : palette.printDim);
                    g.strokePath (tick, juce::PathStrokeType (major ? 2.0f : 1.4f, juce::PathStrokeType::curved,
                                                              juce::PathStrokeType::rounded));
                }

                for (auto& mark : marks)
                {
                    // Without a parameter id the value is already the proportion: 0 is the start
                    // of the sweep and 1 its end, as for the "-" and "+" marks.
                    const auto p = parameterId != nullptr ? proportionOf (parameterId, mark.value) : mark.value;
                    const auto at = pointOnCircle (centre, textRadius, geo::knob::angleFor (p));
                    drawText (g, mark.text, juce::Rectangle<float> (44.0f, textSize + 2.0f).withCentre (at),
                              condensedBoldFont (textSize), palette.printDim);
                }
            }

            void bigKnob (geo::GridRect r, const char* name, const char* parameterId, std::initializer_list<Mark> marks, bool ringed = false)
            {
                // A ringed knob has its numbers at radius 100, so its name moves up from 96 to 112
                // pixels above the centre to stay clear of them.
                const auto c = geo::bigKnobCentre (r);
                scale (c, geo::knob::scaleInnerRadius, geo::knob::scaleOuterRadius, ringed ? 100.0f : geo::knob::scaleTextRadius,
                       parameterId, marks);
                label (name, c.translated (0.0f, ringed ? -112.0f : -96.0f));
            }

            void smallKnob (geo::GridRect r, int style, float frameSize, const char* name, const char* parameterId,
                            std::initializer_list<Mark> marks, float labelOffset)
            {
                // Style 3 gets a tighter scale with fewer ticks: 5 ticks from radius 17 to 21,
                // with numbers at 31. Other styles get 11 ticks from 25 to 29, with numbers at 39.
                // The frame is taken as square, and labelOffset is the distance of the name above
                // the centre.
                const auto c = geo::controlCentre (r, style, frameSize, frameSize);
                const auto radius = style == 3 ? 17.0f : 25.0f;
                scale (c, radius, radius + 4.0f, radius + 14.0f, parameterId, marks, 13.0f, style == 3 ? 4 : 10);
                label (name, c.translated (0.0f, -labelOffset), 15.0f);
            }

            Point lampCentre (geo::GridRect r)
            {
                // The lamp's place is known in pixels of the button's frame, so it is scaled to
                // the bounds on the panel, each axis by itself. A lamp a quarter of the way across
                // the frame lies 20 pixels into a button 80 wide.
                const auto b = geo::buttonBounds (r).toFloat();
                return b.getTopLeft() + Point (b.getWidth() * geo::lamp::buttonCentreX / (float) geo::lamp::buttonFrameWidth,
                                               b.getHeight() * geo::lamp::buttonCentreY / (float) geo::lamp::buttonFrameHeight);
            }

            void lampLabel (geo::GridRect r, const char* name)
            {
                // Measured from the lamp and not from the button's bounds, which may be larger
                // than the lamp and off its centre.
                label (name, lampCentre (r).translated (0.0f, -geo::lamp::buttonRadius - 16.0f), 15.0f);
            }

            void displayLabel (geo::GridRect r, int style, float fw, float fh, const char* name, float above = 16.0f)
            {
                // Style and frame size must be those of the control itself, because they decide
                // where its image lands. With the default of 16 the label's centre is 13 pixels
                // above the image.
                const auto rect = geo::sliderImageRect (r, style, fw, fh);
                label (name, { rect.getCentreX(), rect.getY() - above + 3.0f }, 14.0f, true);
            }

            void well (juce::Rectangle<float> area, float corner)
            {
                // A recess reads as lit from above: a dark fill, a dark outline just outside it
                // and a faint light line under the bottom edge. That line is shortened by the
                // corner radius at both ends to stay on the straight part.
                g.setColour (palette.well);
                g.fillRoundedRectangle (area, corner);
                g.setColour (juce::Colours::black.withAlpha (0.35f));
                g.drawRoundedRectangle (area.expanded (0.5f), corner + 0.5f, 1.0f);
                g.setColour (juce::Colours::white.withAlpha (0.08f));
                g.drawLine (area.getX() + corner, area.getBottom() + 1.0f, area.getRight() - corner, area.getBottom() + 1.0f, 1.0f);
            }

            // The recess and printed scale beside a pair of level columns; the ticks sit on the
            // segment that each level lights
            void meterPair (geo::CentredRect inputColumn, geo::CentredRect outputColumn, bool scaleOnRight)
            {
                using namespace geo::levelMeter;
                // The segment positions added below are in frame pixels and are not scaled, so
                // they hold only where the fitted rectangle keeps the frame's own size.
                const auto a = geo::widthFit (geo::centredBounds (inputColumn), (float) frameWidth, (float) frameHeight);
                const auto b = geo::widthFit (geo::centredBounds (outputColumn), (float) frameWidth, (float) frameHeight);
                // Segments count upwards from 1, so the last index gives the top of the column.
                // Top and bottom are taken from the input column alone; the output column must
                // stand at the same height.
                const auto top = a.getY() + segmentRect (segments).getY();
                const auto bottom = a.getY() + columnBottom;
                // One recess spans both columns with 5 pixels to spare on each side, which
                // requires the input column to be the left one.
                well ({ a.getX() + segmentLeft - 5.0f, top - 5.0f, b.getX() + segmentLeft + segmentWidth + 5.0f - (a.getX() + segmentLeft - 5.0f),
                        bottom - top + 10.0f }, 4.0f);

                // The scale starts 9 pixels outside the segments, 4 beyond the recess.
                const auto edge = scaleOnRight ? b.getX() + segmentLeft + segmentWidth + 9.0f : a.getX() + segmentLeft - 9.0f;

                for (auto [db, text] : { std::pair<float, const char*> { 0.0f, "0" }, { -3.0f, "3" }, { -6.0f, "6" }, { -10.0f, "10" },
                                         { -15.0f, "15" }, { -20.0f, "20" }, { -30.0f, "30" }, { -40.0f, "40" }, { -60.0f, "60" } })
                {
                    // The level goes through the frame law of the columns, so changing that law
                    // moves the printed ticks along with it. Index 0 has no segment to point at
                    // and is put at the foot of the column.
                    const auto k = frameIndexFor (frameLaws::levelColumn, db);
                    const auto y = k == 0 ? bottom : a.getY() + segmentRect (k).getCentreY();
                    g.setColour (palette.printDim);
                    // Ticks and numbers grow away from the columns. On the right the number starts
                    // at edge + 7; on the left its box ends at edge - 7 and is right-aligned,
                    // leaving 2 pixels after the tick either way.
                    g.fillRect (scaleOnRight ? edge : edge - 5.0f, y - 0.6f, 5.0f, 1.2f);
                    drawText (g, text, { scaleOnRight ? edge + 7.0f : edge - 35.0f, y - 7.0f, 28.0f, 14.0f },
                              condensedBoldFont (14.0f), palette.printDim,
                              scaleOnRight ? juce::Justification::centredLeft : juce::Justification::centredRight);
                }
            }

            void section (juce::Rectangle<float> area)
            {
                // The shadow has to come before the fill, which covers the part of it inside the
                // plate. The light line then runs just inside the edge and the dark one just
                // outside, their radii half a pixel smaller and larger to stay parallel.
                juce::Path p;
                p.addRoundedRectangle (area, 12.0f);
                drawShadow (g, p, juce::Colours::black.withAlpha (0.45f), 8, { 0, 3 });
                g.setGradientFill (verticalGradient (area, palette.section, palette.section.interpolatedWith (palette.panelBottom, 0.5f)));
                g.fillPath (p);
                g.setColour (palette.sectionEdgeLight.withAlpha (0.7f));
                g.drawRoundedRectangle (area.reduced (0.5f), 11.5f, 1.0f);
                g.setColour (palette.sectionEdgeDark);
                g.drawRoundedRectangle (area.expanded (0.5f), 12.5f, 1.0f);
            }
        };

        void paintTopBar (Printer& p)
        {
            // The bar fills the top 50 pixels; the dark row at 50 and the light row at 51 form a
            // groove below it.
            auto& g = p.g;
            const juce::Rectangle<float> bar (0.0f, 0.0f, (float) geo::panelWidth, 50.0f);
            g.setGradientFill (verticalGradient (bar, p.palette.barTop, p.palette.barBottom));
            g.fillRect (bar);
            g.setColour (juce::Colours::black.withAlpha (0.5f));
            g.fillRect (0.0f, 50.0f, bar.getWidth(), 1.0f);
            g.setColour (p.palette.sectionEdgeLight.withAlpha (0.35f));
            g.fillRect (0.0f, 51.0f, bar.getWidth(), 1.0f);

            // the preset bar's recess
            const auto preset = geo::centredBounds (L::presetBar).toFloat();
            p.well (preset.expanded (3.0f, 2.0f), 5.0f);
        }

        void paintCompressor (Printer& p)
        {
            // This plate ends at x = 826, 10 pixels before the meter section. All three sections
            // run from y = 60 to 682.
            p.section ({ 10.0f, 60.0f, 816.0f, 622.0f });
            p.title ("COMPRESSOR", { 26.0f, 76.0f });

            p.bigKnob (L::threshold, "THRESHOLD", "trshld", { { -50.0f, "-50" }, { -40.0f, "-40" }, { -30.0f, "-30" }, { -20.0f, "-20" }, { 0.0f, "0" } }, true);
            p.bigKnob (L::ratio, "RATIO", "ratio", { { 1.0f, "1" }, { 2.0f, "2" }, { 4.0f, "4" }, { 8.0f, "8" }, { 20.0f, "20" }, { 50.0f, "50" } });
            p.bigKnob (L::knee, "KNEE", "knee", { { 0.0f, "0" }, { 2.0f, "2" }, { 5.0f, "5" }, { 20.0f, "20" } });
            // Attack and release name no parameter, so their signs go straight to the two ends of
            // the sweep.
            p.bigKnob (L::attack, "ATTACK", nullptr, { { 0.0f, "-" }, { 1.0f, "+" } });
            p.bigKnob (L::release, "RELEASE", nullptr, { { 0.0f, "-" }, { 1.0f, "+" } });
            p.bigKnob (L::sidechainHpf, "S/C HPF", "hpass", { { 9.0f, "9" }, { 250.0f, "250" }, { 500.0f, "500" }, { 1000.0f, "1k" } });

            p.smallKnob (L::pressure, 4, (float) geo::knob::smallFrameSize, "PSI", "pressure", { { 0.0f, "0" }, { 10.0f, "10" } }, 44.0f);
            // With no marks the number loop does not run, so only ticks are printed and the null
            // id is never looked up.
            p.smallKnob (L::inputTrim, 3, (float) geo::knob::screwFrameSize, "TRIM", nullptr, {}, 30.0f);

            p.lampLabel (L::expander, "EXPAND");
            p.lampLabel (L::kneeType, "LOG KNEE");
            p.lampLabel (L::autoAttack, "AUTO");
            p.lampLabel (L::autoRelease, "AUTO");
            p.lampLabel (L::sidechainListen, "S/C LISTEN");

            for (auto r : { L::attackGroove, L::releaseGroove })
            {
                const auto c = geo::buttonBounds (r).toFloat().getCentre();
                p.label ("GROOVE", c.translated (0.0f, geo::lamp::eqRadius + 17.0f), 14.0f, true);
            }

            p.displayLabel (L::sidechainFilterOrder, 16, 49.0f, 19.0f, "S/C FILTER");
        }

        void paintMeters (Printer& p)
        {
            auto& g = p.g;
            p.section ({ 836.0f, 60.0f, 646.0f, 622.0f });
            // The left pair has its scale on the right and the right pair on the left, so that the
            // scales face each other.
            p.meterPair (L::inputMeterLeft, L::outputMeterLeft, true);
            p.meterPair (L::inputMeterRight, L::outputMeterRight, false);

            // a soft dark bed under the needle meter's housing
            const auto box = geo::meterBoxRect();
            // Only the shadow of this shape is drawn, never the shape itself. It is 6 pixels
            // smaller than the housing on each side, so the dark bed appears to come from under
            // it.
            juce::Path bed;
            bed.addRoundedRectangle (box.reduced (6.0f), 16.0f);
            drawShadow (g, bed, juce::Colours::black.withAlpha (0.6f), 14, { 0, 6 });

            const auto fader = geo::sliderImageRect (L::grLimit, 5, (float) geo::fader::frameWidth, (float) geo::fader::frameHeight);
            p.label ("GR LIMIT", { fader.getCentreX(), fader.getY() + 1.0f }, 15.0f);
            const auto lamp = geo::centredBounds (L::grLimitLed).toFloat().getCentre();
            p.label ("LIMIT", lamp.translated (0.0f, geo::lamp::limitRadius + 17.0f), 14.0f, true);

            p.smallKnob (L::clipper, 4, (float) geo::knob::smallFrameSize, "CLIP", "clipper", { { -20.0f, "-20" }, { 0.0f, "0" } }, 44.0f);
            p.smallKnob (L::clipperRelease, 3, (float) geo::knob::screwFrameSize, "REL", nullptr, {}, 30.0f);

            const auto link = geo::sliderImageRect (L::linkAmount, 18, (float) geo::fader::verticalWidth, (float) geo::fader::verticalHeight);
            p.label ("LINK", { link.getCentreX(), link.getY() - 9.0f }, 15.0f);

            // the maker's mark and the product's name
            const juce::Rectangle<float> brand (1086.0f, 642.0f, 240.0f, 40.0f);
            paintMark (g, brand.withWidth (brand.getHeight()).reduced (2.0f), p.palette.accent);
            drawText (g, "Q27 BRUME", brand.withTrimmedLeft (48.0f).withHeight (24.0f), boldFont (21.0f), p.palette.print,
                      juce::Justification::centredLeft, 0.22f);
            drawText (g, "CORVALEN AUDIO", brand.withTrimmedLeft (49.0f).withTrimmedTop (24.0f), condensedBoldFont (11.0f),
                      p.palette.printDim, juce::Justification::centredLeft, 0.42f);
        }

        void paintEqAndOutput (Printer& p)
        {
            auto& g = p.g;
            p.section ({ 1490.0f, 60.0f, 834.0f, 622.0f });
            p.title ("EQUALISER", { 1506.0f, 76.0f });
            p.title ("TRANSFORMER", { 1506.0f, 416.0f });
            // A dark row with a light row directly below makes an engraved line between the two
            // halves of the section.
            g.setColour (p.palette.sectionEdgeDark.withAlpha (0.8f));
            g.fillRect (1502.0f, 402.0f, 700.0f, 1.0f);
            g.setColour (p.palette.sectionEdgeLight.withAlpha (0.3f));
            g.fillRect (1502.0f, 403.0f, 700.0f, 1.0f);

            // Both bells share these marks, but each looks them up by its own parameter id, so the
            // positions follow each parameter's range.
            const std::initializer_list<Mark> frequencies { { 15.0f, "15" }, { 200.0f, "200" }, { 1000.0f, "1k" }, { 5000.0f, "5k" }, { 20000.0f, "20k" } };
            p.bigKnob (L::lowBellFreq, "FREQ", "inlpbellfreq", frequencies);
            p.bigKnob (L::highBellFreq, "FREQ", "inhpbellfreq", frequencies);
            p.bigKnob (L::o2, "O2", "o2", { { 0.0f, "0" }, { 0.25f, "25" }, { 0.5f, "50" }, { 0.75f, "75" }, { 1.0f, "100" } }, true);
            p.bigKnob (L::inputTransformer, "TX IN", "invol", { { 0.0f, "0" }, { 3.0f, "3" }, { 6.0f, "6" }, { 9.0f, "9" }, { 12.0f, "12" } });
            p.bigKnob (L::outputTransformer, "TX OUT", "outvol", { { -24.0f, "-24" }, { -12.0f, "-12" }, { 0.0f, "0" }, { 12.0f, "12" }, { 24.0f, "24" } });
            p.bigKnob (L::masterOut, "OUTPUT", "masvol", { { -24.0f, "-24" }, { -12.0f, "-12" }, { 0.0f, "0" }, { 12.0f, "12" }, { 24.0f, "24" } });

            p.lampLabel (L::eq1, "BAND 1");
            p.lampLabel (L::eq2, "BAND 2");

            for (auto r : { L::lowBellGain, L::highBellGain })
            {
                const auto fader = geo::sliderImageRect (r, 5, (float) geo::fader::frameWidth, (float) geo::fader::frameHeight);
                p.label ("GAIN", { fader.getCentreX(), fader.getBottom() + 5.0f }, 14.0f, true);
            }

            p.label ("IN", geo::centredBounds (L::inputEqLed).toFloat().getCentre().translated (0.0f, -geo::lamp::eqRadius - 13.0f), 13.0f, true);
            p.label ("S/C", geo::centredBounds (L::sidechainEqLed).toFloat().getCentre().translated (0.0f, -geo::lamp::eqRadius - 13.0f), 13.0f, true);

            p.displayLabel (L::o2Position, 17, 49.0f, 19.0f, "O2 POS");
            p.displayLabel (L::mixPosition, 17, 49.0f, 19.0f, "MIX POS");
            p.displayLabel (L::inputClass, 12, 36.0f, 19.0f, "CLASS");
            p.displayLabel (L::outputClass, 12, 36.0f, 19.0f, "CLASS");

            p.smallKnob (L::mix, 4, (float) geo::knob::smallFrameSize, "MIX", "mix", { { 0.0f, "0" }, { 1.0f, "100" } }, 44.0f);
            p.smallKnob (L::outputTrim, 3, (float) geo::knob::screwFrameSize, "TRIM", nullptr, {}, 30.0f);
        }

        void paintBackground (juce::Graphics& g, Theme theme)
        {
            // Everything is placed in panel pixels, not scaled to a given size, so the image must
            // have exactly the panel's width and height.
            const auto& palette = paletteOf (theme);
            const juce::Rectangle<float> panel (0.0f, 0.0f, (float) geo::panelWidth, (float) geo::panelHeight);
            g.setGradientFill (verticalGradient (panel, palette.panelTop, palette.panelBottom));
            g.fillRect (panel);

            Printer printer { g, palette };
            paintTopBar (printer);
            paintCompressor (printer);
            paintMeters (printer);
            paintEqAndOutput (printer);
        }
    }

    void addBackgrounds (std::vector<ImageSpec>& list)
    {
        // This order, not that of the enum, is the order in which the images enter the list.
        const std::pair<Theme, const char*> themes[] { { dark, "dark" }, { grey, "grey" }, { bright, "bright" } };

        for (auto& [theme, name] : themes)
        {
            // A plain copy, because a lambda cannot capture a structured binding before C++20. It
            // also lets the painter run long after this loop has ended.
            const auto t = theme;
            // The image can be written without alpha because the first gradient covers the whole
            // panel. Each background appears only on its own theme's sheet.
            list.push_back ({ juce::String ("_Q27_BKG_") + name + ".png", geo::panelWidth, geo::panelHeight, 1, sheetOf (t), true,
                              [t] (juce::Graphics& g, int, float, float) { paintBackground (g, t); } });
        }
    }
}
