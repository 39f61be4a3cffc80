// The switch displays: every discrete slider look at its place on the panel, at each position,
// and the steps a left click, a right click and Shift with a click take.

#include "GallerySheet.h"
#include "LookGallery.h"
#include "ui/ArtworkGeometry.h"

namespace
{
    struct SwitchRow
    {
        const char* heading;
        int style;
        artwork::GridRect place;
        // Handed to the look as it stands. Rows whose heading names no default carry -1, which is
        // not a position of the slider.
        int defaultPosition;
    };

    juce::Image renderSwitches (int theme)
    {
        namespace L = artwork::layout;

        const SwitchRow rows[] {
            { "Theme selector (style 2)", 2, L::themeSelector, -1 },
            { "Transformer low cut (style 6)", 6, L::transformerHpf, -1 },
            { "Input band 1 type (style 7)", 7, L::band1Type, -1 },
            { "Input band 2 type (style 8)", 8, L::band2Type, -1 },
            { "Side-chain band 1 type (style 9)", 9, L::band1Type, -1 },
            { "Side-chain band 2 type (style 10)", 10, L::band2Type, -1 },
            { "EQ page (style 11)", 11, L::eqPage, -1 },
            { "Transformer class (style 12, default 0)", 12, L::inputClass, 0 },
            { "Clipper position (style 13, default 4)", 13, L::clipPosition, 4 },
            { "Mid/side mode (style 14)", 14, L::midSide, -1 },
            { "Oversampling type (style 15)", 15, L::oversamplingType, -1 },
            { "Side-chain filter order (style 16)", 16, L::sidechainFilterOrder, -1 },
            { "Mix position (style 17)", 17, L::mixPosition, -1 },
        };

        gallery::Sheet sheet ("Switch displays");

        for (auto& row : rows)
        {
            gallery::PanelBackdrop panel (theme);
            LAFs::SliderLAF look (row.style, true);
            look.defaultPosition = row.defaultPosition;
            juce::Slider slider ("switch");
            // The look decides how many positions there are, and the range follows from it: five
            // positions give 0 to 4 in steps of 1. The table therefore holds no counts that could
            // drift from the look's.
            const auto positions = look.getNumPositions();
            slider.setRange (0.0, positions - 1.0, 1.0);
            const auto bounds = artwork::sliderBounds (row.place);
            gallery::placeSlider (panel, slider, look, bounds);
            panel.snapshot (bounds); // the first paint attaches the look

            sheet.startRow (row.heading);

            for (int p = 0; p < positions; ++p)
            {
                // Set without notification, as only the picture matters here and no listener needs
                // to hear of it.
                slider.setValue (p, juce::dontSendNotification);
                sheet.add ("position " + juce::String (p), panel.snapshot (bounds));
            }

            // Each click starts again from the last position, so the three results do not build on
            // one another and show what a step does at the end of the range. The caption reads the
            // value after the click and so names the position it led to.
            const auto clickFromLast = [&] (const char* caption, juce::ModifierKeys mods)
            {
                slider.setValue (positions - 1, juce::dontSendNotification);
                gallery::click (slider, look, mods);
                sheet.add (caption + juce::String (slider.getValue(), 0), panel.snapshot (bounds));
            };

            clickFromLast ("last, left click: ", juce::ModifierKeys::leftButtonModifier);
            clickFromLast ("last, right click: ", juce::ModifierKeys::rightButtonModifier);
            // Combines the two flags, because a Shift-click must still count as a press of the
            // left button.
            clickFromLast ("last, Shift-click: ",
                           juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier));

            if (row.style == 15)
            {
                // Kept until last because the opacity stays set on this look and would alter
                // earlier pictures of position 2. The next row makes a new look, so nothing
                // carries over.
                look.valueTwoOpacity = 0.5f;
                slider.setValue (2.0, juce::dontSendNotification);
                sheet.add ("2 above 96 kHz", panel.snapshot (bounds));
            }
        }

        return sheet.render();
    }

    // Joins the page list when the program initialises its statics, and is found there under the
    // name "switches".
    const GallerySheet switches ("switches", renderSwitches);
}
