// The image toggles: every button look at its place on the panel (the preset bar's buttons in
// the preset bar's strip), off and on, with the blink and the copy button's alternate pair.

#include "GallerySheet.h"
#include "LookGallery.h"
#include "ui/ArtworkGeometry.h"

namespace
{
    struct ButtonEntry
    {
        // A null group keeps the entry in the current row, so the first entry of the table has to
        // name one.
        const char* group; // starts a row of the sheet when set
        const char* name;
        int imageId;
        // In panel coordinates: the same rectangle places the button and cuts out its picture.
        juce::Rectangle<int> bounds;
        // Passed to the look, and also adds a third picture to the entry.
        bool blink;
    };

    // The preset bar's buttons sit in its strip at the top, as large as their images
    juce::Rectangle<int> inPresetBar (int index, int width)
    {
        const auto bar = artwork::centredBounds (artwork::layout::presetBar);
        // The buttons start 8 pixels into the bar and 70 pixels apart, so index 2 begins at 8 +
        // 140 = 148. The widest of them, 56 pixels, leaves a gap of 14.
        return { bar.getX() + 8 + index * 70, bar.getY(), width, 38 };
    }

    juce::Image renderButtons (int theme)
    {
        namespace L = artwork::layout;
        const auto at = [] (artwork::GridRect r) { return artwork::buttonBounds (r); };

        // The image number is not a unique key: 22 appears twice, at two places and with different
        // blink settings. Preset bar indices must not repeat, or two buttons would share one
        // place.
        const ButtonEntry entries[] {
            { "Top bar", "bypass (2)", 2, at (L::bypass), false },
            { nullptr, "delta (23)", 23, at (L::delta), true },
            { nullptr, "out polarity (8)", 8, at (L::outputPhase), false },
            { nullptr, "in polarity (9)", 9, at (L::inputPhase), false },
            { nullptr, "side-chain (11)", 11, at (L::sidechain), false },
            { nullptr, "MOD (17)", 17, at (L::mod), false },
            { nullptr, "OS (35)", 35, at (L::oversampling), false },
            { nullptr, "A/B (37)", 37, at (L::compare), false },
            { nullptr, "copy (36)", 36, at (L::copyToOtherSlot), false },
            { nullptr, "limiter (30)", 30, at (L::brickwall), false },
            { nullptr, "M/S solo (31)", 31, at (L::soloMidSide), true },
            { nullptr, "menu (13)", 13, at (L::settingsMenu), false },
            { "Lamps", "groove (5)", 5, at (L::attackGroove), false },
            { nullptr, "expander (22)", 22, at (L::expander), false },
            { nullptr, "S/C listen (22)", 22, at (L::sidechainListen), true },
            { "Meter switches and window size", "meter mode (20)", 20, at (L::meterMode), false },
            { nullptr, "clip mode (29)", 29, at (L::clipMeterMode), false },
            { nullptr, "position L (32)", 32, at (L::meterPositionLeft), false },
            { nullptr, "position R (33)", 33, at (L::meterPositionRight), false },
            { nullptr, "save size (34)", 34, at (L::saveSize), false },
            { "Preset bar", "save (38)", 38, inPresetBar (0, 56), false },
            { nullptr, "save as (39)", 39, inPresetBar (1, 56), true },
            { nullptr, "previous (40)", 40, inPresetBar (2, 22), true },
            { nullptr, "next (41)", 41, inPresetBar (3, 22), true },
        };

        gallery::Sheet sheet ("Image toggles");

        for (auto& entry : entries)
        {
            // Each entry gets its own panel, look and button, so no state carries over from the
            // one before. The button is declared last and is destroyed before the look and the
            // panel it uses.
            gallery::PanelBackdrop panel (theme);
            LAFs::ButtonLAF look (entry.imageId, entry.blink, false);
            look.setTheme (theme);
            juce::ToggleButton button;
            gallery::placeButton (panel, button, look, entry.bounds);

            if (entry.group != nullptr)
                sheet.startRow (entry.group);

            // Takes the picture at the moment of the call, so the button's state has to be set
            // first.
            const auto add = [&] (const char* state) { sheet.add (juce::String (entry.name) + " " + state, panel.snapshot (entry.bounds)); };

            button.setToggleState (false, juce::dontSendNotification);
            add ("off");
            button.setToggleState (true, juce::dontSendNotification);
            add ("on");

            if (entry.blink)
            {
                // released: the on image gives way to the off look every other half second
                look.mouseUp (gallery::mouseEvent (button));
                // The tick is called directly instead of waiting for the timer. The button is
                // still on from the step above, so this picture shows the off phase of a lit
                // button.
                look.timerCallback (LAFs::ButtonLAF::blinkTimerId);
                add ("blink");
            }

            // The copy button is picked by its image number, which is unique in the table.
            if (entry.imageId == 36)
            {
                look.setAlternateImages (true);
                // The button was left on above, so it is switched off again before the first
                // alternate picture. The alternate images need no resetting, as the look ends with
                // this pass of the loop.
                button.setToggleState (false, juce::dontSendNotification);
                add ("alt. off");
                button.setToggleState (true, juce::dontSendNotification);
                add ("alt. on");
            }
        }

        return sheet.render();
    }

    // Receives the function and not a finished picture, so the sheet can be rendered for whichever
    // theme is passed in.
    const GallerySheet buttons ("buttons", renderButtons);
}
