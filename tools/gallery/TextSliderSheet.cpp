// The bar-display sliders: SOUL and the limiter's threshold and release at their places on the
// panel, at a few values, and with a value being typed.

#include "GallerySheet.h"
#include "LookGallery.h"
#include "ui/ArtworkGeometry.h"
#include "ui/lookandfeel/LabelSliderLAF.h"
#include "ui/lookandfeel/Q27SoulSliderLAF.h"

#include <memory>

namespace
{
    struct TextRow
    {
        const char* heading;
        artwork::CentredRect place;
        double lo, hi, interval;
        const char* suffix; // null: the SOUL look
        // In the slider's own units, one picture each: both ends of the range and a value between
        // them.
        double values[3];
    };

    juce::Image renderTextSliders (int theme)
    {
        namespace L = artwork::layout;

        const TextRow rows[] {
            { "SOUL", L::soul, 0.0, 100.0, 1.0, nullptr, { 0.0, 38.0, 100.0 } },
            { "Limiter threshold", L::brickwallThreshold, -18.0, 0.0, 0.1, " dB", { -18.0, -3.0, 0.0 } },
            { "Limiter release", L::brickwallRelease, 3.0, 10.0, 0.1, " ms", { 3.0, 6.5, 10.0 } },
        };

        gallery::Sheet sheet ("Bar-display sliders");

        for (auto& row : rows)
        {
            gallery::PanelBackdrop panel (theme);
            // Declared before the slider and so destroyed after it, because the slider holds only
            // a plain pointer to the look.
            std::unique_ptr<TextSliderLAF> look;

            // A null suffix is the only thing that selects the SOUL look, so a limiter row without
            // a unit would need an empty string instead.
            if (row.suffix == nullptr)
                look = std::make_unique<Q27SoulSliderLAF>();
            else
                look = std::make_unique<LabelSliderLAF> (row.suffix);

            juce::Slider slider ("text");
            // Follows the steps of gallery::placeSlider, but without its image geometry and drag
            // sensitivity; this look is told only its size.
            slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
            slider.setLookAndFeel (look.get());
            slider.setRange (row.lo, row.hi, row.interval);
            panel.addAndMakeVisible (slider);

            const auto bounds = artwork::centredBounds (row.place);
            look->setKnobSize ((float) bounds.getWidth(), (float) bounds.getHeight());
            slider.setBounds (bounds);

            sheet.startRow (row.heading);

            for (auto value : row.values)
            {
                // Goes through the range's interval like any other value, so table entries should
                // lie on a step, as 6.5 does with 0.1.
                slider.setValue (value, juce::dontSendNotification);
                sheet.add ("at " + juce::String (value, 1), panel.snapshot (bounds));
            }

            // a double click opens the value label over the readout
            look->mouseDoubleClick (gallery::mouseEvent (slider, {}, 2));
            // Must be taken while the editor is still open, before the label is told to hide it.
            sheet.add ("typing a value", panel.snapshot (bounds));

            // Closes the editor and discards its text, so the typing ends while the slider and
            // look are still connected. The label may be null, hence the test.
            if (auto* label = look->getValueLabel())
                label->hideEditor (true);

            // Detaches the look while both objects are alive, so the slider no longer refers to it
            // when the row's objects are destroyed.
            slider.setLookAndFeel (nullptr);
        }

        return sheet.render();
    }

    const GallerySheet textSliders ("text-sliders", renderTextSliders);
}
