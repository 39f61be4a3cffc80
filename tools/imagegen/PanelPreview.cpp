/*
 * Composes one still picture of a theme's whole panel by pasting single frames of the registered
 * images at the places the layout gives them. A small composer looks each image up by file name,
 * renders and decodes it on first use, then cuts out the wanted frame and stretches it over a
 * rectangle. Its placement helpers differ only in how they derive that rectangle from the layout
 * entry. Painting order is stacking order: the background comes first, and whatever follows covers
 * it.
 */
#include "Style.h"

#include "ui/ArtworkGeometry.h"

#include <map>

// The whole panel of one theme as the editor will compose it: the background, and every image
// placed where the layout puts its control, so the artwork can be judged in place.
namespace imagegen
{
    namespace
    {
        namespace geo = artwork;
        namespace L = artwork::layout;
        using Rect = juce::Rectangle<float>;

        // Built as an aggregate, so the field order matters to the caller's brace initialiser. It
        // holds a reference to the graphics context, which must outlive it.
        struct Composer
        {
            juce::Graphics& g;
            Theme theme;
            // Decoded strips by file name, so an image placed several times is rendered and
            // encoded once.
            std::map<juce::String, juce::Image> strips;

            // The theme's value indexes the names directly, so this order must match the
            // enumeration's. For the dark theme, stem "Q27_LED_CIRC_" with suffix "_RED" gives
            // "Q27_LED_CIRC_dark_RED.png".
            juce::String themed (const char* stem, const char* suffix = "") const
            {
                const char* names[] { "dark", "bright", "grey" };
                return juce::String (stem) + names[theme] + suffix + ".png";
            }

            void draw (const juce::String& fileName, int frame, Rect destination)
            {
                // Looking a name up adds an empty image when it is new; the validity test below
                // then tells a first use from a later one. The reference stays good because map
                // entries don't move.
                auto& strip = strips[fileName];
                const auto* spec = findImage (fileName);

                // A name that is not registered draws nothing.
                if (spec == nullptr)
                    return;

                if (! strip.isValid())
                {
                    // Going through the PNG bytes instead of using the rendered image directly
                    // makes the preview show what palette reduction does to the artwork.
                    const auto png = encodePng (*spec);
                    strip = juce::ImageFileFormat::loadFrom (png.getData(), png.getSize());
                }

                // Frames are stacked from top to bottom, so frame 3 of a strip with 50-pixel
                // frames starts at y = 150.
                const auto fh = spec->frameHeight();
                g.setOpacity (1.0f);
                g.drawImage (strip.getClippedImage ({ 0, frame * fh, spec->width, fh }), destination,
                             juce::RectanglePlacement::stretchToFit);
            }

            // The spec's frame size feeds the rectangle calculation, so the name passed here has
            // to be a registered one.
            void slider (const juce::String& fileName, geo::GridRect r, int style, int frame)
            {
                const auto* spec = findImage (fileName);
                draw (fileName, frame, geo::sliderImageRect (r, style, (float) spec->width, (float) spec->frameHeight()));
            }

            void button (const juce::String& fileName, geo::GridRect r, int frame)
            {
                draw (fileName, frame, geo::buttonBounds (r).toFloat());
            }

            void widthFit (const juce::String& fileName, geo::CentredRect r, int frame)
            {
                const auto* spec = findImage (fileName);
                draw (fileName, frame, geo::widthFit (geo::centredBounds (r), (float) spec->width, (float) spec->frameHeight()));
            }

            // Keeps the layout's width and centre but takes the height from the frame's
            // proportions: a 120 by 40 frame in a 60-wide place is drawn 20 high.
            void barDisplay (const juce::String& fileName, geo::CentredRect r, int frame)
            {
                const auto* spec = findImage (fileName);
                const auto b = geo::centredBounds (r).toFloat();
                const auto h = b.getWidth() * (float) spec->frameHeight() / (float) spec->width;
                draw (fileName, frame, Rect (b.getWidth(), h).withCentre (b.getCentre()));
            }
        };
    }

    juce::Image renderPanelPreview (Theme theme)
    {
        juce::Image panel (juce::Image::RGB, geo::panelWidth, geo::panelHeight, true, juce::SoftwareImageType());
        juce::Graphics g (panel);
        Composer c { g, theme, {} };
        // Several images come in two versions only; for those the grey theme shares the choice
        // made for dark.
        const auto brightTheme = theme == bright;

        c.draw (c.themed ("_Q27_BKG_"), 0, { 0.0f, 0.0f, (float) geo::panelWidth, (float) geo::panelHeight });
        c.draw (c.themed ("Q27_VU_BOX_", theme == dark ? "_BLK" : (theme == grey ? "_BLU" : "_YLW")), 0, geo::meterBoxRect());

        // knobs at assorted positions, the rings below their knobs
        c.widthFit (c.themed ("Q27_LED_CIRC_", "_RED"), L::thresholdRing, 60);
        // Frames 60 and 100 are repeated for the threshold and o2 knobs below, so ring and knob
        // show the same position.
        c.widthFit (c.themed ("Q27_LED_CIRC_", "_BLU"), L::o2Ring, 100);
        int frame = 17;
        for (auto r : { L::threshold, L::ratio, L::knee, L::attack, L::release, L::sidechainHpf, L::lowBellFreq, L::highBellFreq,
                        L::o2, L::masterOut, L::inputTransformer, L::outputTransformer })
        {
            // Threshold is recognised by both coordinates, o2 by x alone. The others take the
            // running frame, which also advances past the fixed ones: ratio gets 54, not 17.
            c.slider (c.themed ("Q27_KNOB_BIG_"), r, 1, r.x == L::threshold.x && r.y == L::threshold.y ? 60 : (r.x == L::o2.x ? 100 : frame));
            // Steps through 17, 54, 91, 128, then 165 wraps to 5, keeping the frame within 0 to
            // 159.
            frame = (frame + 37) % 160;
        }

        for (auto r : { L::pressure, L::clipper, L::mix })
            c.slider ("Q27_KNOB_SML.png", r, 4, 100);
        for (auto r : { L::inputTrim, L::outputTrim, L::clipperRelease })
            c.slider ("Q27_KNOB_SCRW.png", r, 3, 70);
        for (auto r : { L::grLimit, L::lowBellGain, L::highBellGain })
            c.slider ("Q27_SLIDER.png", r, 5, r.x == L::grLimit.x ? 139 : 70);
        c.slider ("Q27_SLIDER_vert.png", L::linkAmount, 18, 99);

        // lamps: some lit, some not
        int lit = 0;
        // The counter lights positions 1, 4 and 7 of this list: knee type, sidechain listen and
        // the second EQ.
        for (auto r : { L::expander, L::kneeType, L::autoAttack, L::autoRelease, L::sidechainListen, L::link, L::eq1, L::eq2 })
            c.button (c.themed ("Q27_BTN_"), r, (lit++ % 3 == 1) ? 1 : 0);
        c.button (c.themed ("Q27_LED_EQ_", "_GRN"), L::attackGroove, 1);
        c.button (c.themed ("Q27_LED_EQ_", "_GRN"), L::releaseGroove, 0);
        // These two lamps fill their layout rectangle exactly, without the proportion fitting that
        // widthFit applies.
        c.draw (c.themed ("Q27_LED_EQ_", "_GRN"), 1, geo::centredBounds (L::inputEqLed).toFloat());
        c.draw (c.themed ("Q27_LED_EQ_", "_YLW"), 0, geo::centredBounds (L::sidechainEqLed).toFloat());
        // The bright file is spelt "brght", so themed() cannot build this name.
        c.widthFit (juce::String ("Q27_LED_GR_LIM_") + (theme == dark ? "dark" : theme == grey ? "grey" : "brght") + ".png", L::grLimitLed, 1);

        // meters
        for (auto [r, level] : { std::pair<geo::CentredRect, int> { L::inputMeterLeft, 44 }, { L::outputMeterLeft, 50 },
                                 { L::inputMeterRight, 41 }, { L::outputMeterRight, 52 } })
        {
            c.widthFit ("Q27_LED_IO_METER.png", r, level);
            // The peak mark goes over the bar just drawn and uses its own frame scale: level 44
            // gives frame 26, level 52 gives 30.
            c.widthFit ("Q27_LED_IO_PEAK.png", r, level / 2 + 4);
        }
        // Only the dark theme gets the white needle; grey uses the black one together with bright.
        c.widthFit (theme == dark ? "Q27_VU_NEEDLE_white.png" : "Q27_VU_NEEDLE_black.png", L::grMeter, 70);
        c.widthFit (brightTheme ? "Q27_LED_CLIP_bright.png" : "Q27_LED_CLIP_dark.png", L::clipMeter, 35);
        c.button (brightTheme ? "Q27_CLIP_RMS_PEAK_bright.png" : "Q27_CLIP_RMS_PEAK_dark.png", L::clipMeterMode, 1);
        {
            // The icon is shrunk to two thirds of the button's bounds about the same centre, so a
            // 30 by 24 button shows it at 20 by 16.
            const auto b = geo::buttonBounds (L::meterMode).toFloat();
            c.draw ("ICON_15_meter_mode.png", 0, Rect (b.getWidth() * 0.6666667f, b.getHeight() * 0.6666667f).withCentre (b.getCentre()));
        }
        c.button ("Q27_LED_IO_switch_L.png", L::meterPositionLeft, 1);
        c.button ("Q27_LED_IO_switch_R.png", L::meterPositionRight, 1);

        // switch displays
        c.slider ("ICON_05_clip_routing.png", L::clipPosition, 13, 1);
        c.slider ("ICON_05_TX.png", L::transformerHpf, 6, 2);
        c.slider ("ICON_22_MS.png", L::midSide, 14, 0);
        c.slider ("ICON_07_os_type.png", L::oversamplingType, 15, 1);
        c.slider ("Q27_DISP_EQ_routing.png", L::eqPage, 11, 1);
        c.slider ("Q27_DISP_EQ1_mode_GRN.png", L::band1Type, 7, 0);
        c.slider ("Q27_DISP_EQ2_mode_GRN.png", L::band2Type, 8, 1);
        // Both class displays share one strip and differ only in the frame, so the second call
        // reuses the decoded image.
        c.slider ("Q27_DISP_SAT_mode.png", L::inputClass, 12, 1);
        c.slider ("Q27_DISP_SAT_mode.png", L::outputClass, 12, 2);
        c.slider ("Q27_DISP_MIX_POS_mode.png", L::mixPosition, 17, 1);
        c.slider ("Q27_DISP_MIX_POS_mode.png", L::o2Position, 17, 0);
        c.slider ("Q27_DISP_SC_FLT_mode.png", L::sidechainFilterOrder, 16, 1);
        // This strip's frame order is bright, dark, grey, which is not the order of the names in
        // themed(), so the theme's value can't serve as the frame.
        c.slider ("Q27_BTN_theme.png", L::themeSelector, 2, theme == bright ? 0 : (theme == dark ? 1 : 2));

        // the top bar
        c.button ("ICON_15_bypass.png", L::bypass, 0);
        c.button ("ICON_18_delta.png", L::delta, 0);
        c.button ("ICON_01_phase.png", L::outputPhase, 1);
        c.button ("ICON_01_phase_W.png", L::inputPhase, 0);
        c.button ("ICON_03_sidechain.png", L::sidechain, 0);
        c.button ("ICON_04_OS.png", L::oversampling, 1);
        c.button ("ICON_04_mod_switch.png", L::mod, 0);
        c.button ("ICON_13_state_switch.png", L::compare, 0);
        c.button ("ICON_14_state_copy.png", L::copyToOtherSlot, 0);
        c.button ("ICON_19_LMTR.png", L::brickwall, 1);
        c.button ("ICON_23_MS_solo.png", L::soloMidSide, 0);
        c.button ("ICON_14_menu.png", L::settingsMenu, 0);
        c.button (brightTheme ? "S_button.png" : "S_button_DRK.png", L::saveSize, 0);
        c.barDisplay ("ICON_24_SOUL.png", L::soul, 70);
        c.barDisplay ("ICON_25_OUT.png", L::brickwallThreshold, 30);
        c.barDisplay ("ICON_25_OUT.png", L::brickwallRelease, 60);
        c.draw ("ICON_21_LMTR_GR.png", 40, geo::centredBounds (L::brickwallMeter).toFloat());

        return panel;
    }
}
