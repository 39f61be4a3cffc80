// The knobs and faders: every continuous slider look at its place on the panel, at five
// positions, and once with its value box faded in as under the mouse.

#include "GallerySheet.h"
#include "LookGallery.h"
#include "ui/ArtworkGeometry.h"

namespace
{
    struct KnobRow
    {
        const char* heading;
        int style;
        artwork::GridRect place;
        double lo, hi, interval;
        const char* suffix;
        // In the slider's own units, not a proportion: the value shown in the picture with the
        // value box.
        double hovered;
    };

    juce::Image renderKnobs (int theme)
    {
        namespace L = artwork::layout;

        const KnobRow rows[] {
            { "Big knob (style 1): threshold", 1, L::threshold, -50.0, 0.0, 0.1, " dB", -18.0 },
            { "Big knob (style 1): master out", 1, L::masterOut, -24.0, 24.0, 0.01, " dB", 3.5 },
            { "Screw trimmer (style 3): input trim", 3, L::inputTrim, -9.0, 9.0, 0.1, " dB", 1.5 },
            { "Small knob (style 4): pressure", 4, L::pressure, 0.0, 10.0, 0.1, "", 7.0 },
            { "Fader (style 5): gain-reduction limit", 5, L::grLimit, 0.0, 50.0, 0.001, " dB", 12.0 },
            { "Vertical fader (style 18): link amount", 18, L::linkAmount, 0.0, 100.0, 1.0, " %", 60.0 },
        };

        gallery::Sheet sheet ("Knobs and faders");

        for (auto& row : rows)
        {
            // Each row gets a fresh panel, look and slider. The slider is declared last, so it is
            // destroyed first, while the look it points to and its parent panel still exist.
            gallery::PanelBackdrop panel (theme);
            LAFs::SliderLAF look (row.style, false);
            look.setTheme (theme);
            juce::Slider slider ("knob");
            slider.setRange (row.lo, row.hi, row.interval);
            slider.setTextValueSuffix (row.suffix);
            const auto bounds = artwork::sliderBounds (row.place);
            gallery::placeSlider (panel, slider, look, bounds);

            sheet.startRow (row.heading);

            for (auto proportion : { 0.0, 0.25, 0.5, 0.75, 1.0 })
            {
                // Turns a share of the travel into a value, which setValue then snaps to the
                // interval: for the threshold's -50 to 0, 0.25 gives -37.5.
                slider.setValue (slider.proportionOfLengthToValue (proportion), juce::dontSendNotification);
                // Taken before the add call, because the order in which arguments are evaluated is
                // not fixed and the caption must read lastFrameIndex after this paint.
                const auto picture = panel.snapshot (bounds);
                sheet.add ("at " + juce::String (proportion, 2) + ": frame " + juce::String (look.lastFrameIndex), picture);
            }

            slider.setValue (row.hovered, juce::dontSendNotification);
            // Comes after the five positions, since nothing here fades the box out again and it
            // would show in later pictures of this slider.
            gallery::hover (look, slider);
            sheet.add ("value box", panel.snapshot (bounds));
        }

        return sheet.render();
    }

    // Constructing this object only stores its address and the function; no picture is drawn until
    // the render function is called.
    const GallerySheet knobs ("knobs", renderKnobs);
}
