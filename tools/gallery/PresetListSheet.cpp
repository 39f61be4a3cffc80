// The preset list: the box, and its pop-up's rows laid out in the columns the look asks for,
// drawn by the look itself (a real pop-up needs a screen), in both colour sets.

#include "GallerySheet.h"
#include "LookGallery.h"
#include "compat/JuceCompat.h"
#include "ui/lookandfeel/PComboBoxLAF.h"

namespace
{
    constexpr int rowHeight = 32;
    constexpr int columnWidth = 220;
    constexpr int rowsPerColumn = 16;

    // The list as rows in columns, top to bottom then left to right: the selected preset ticked,
    // the one under the mouse highlighted, a separator and a greyed entry at the end
    juce::Image drawList (PComboBoxLAF& look, int numPresets, int columns)
    {
        const auto rows = (numPresets + 2 + columns - 1) / columns;
        juce::Image image (juce::Image::ARGB, columns * columnWidth, rows * rowHeight, true);
        juce::Graphics g (image);
        look.drawPopupMenuBackground (g, image.getWidth(), image.getHeight());

        for (int i = 0; i < numPresets + 2; ++i)
        {
            const auto area = juce::Rectangle<int> ((i / rows) * columnWidth, (i % rows) * rowHeight, columnWidth, rowHeight);
            const auto isSeparator = i == numPresets;
            const auto isInactive = i == numPresets + 1;
            const auto text = isInactive ? juce::String ("(unavailable)")
                                         : (i == 0 ? juce::String ("Default") : "Preset " + juce::String (i + 1));

            juce::Graphics::ScopedSaveState state (g);
            g.setOrigin (area.getPosition());
            look.drawPopupMenuItem (g, area.withZeroOrigin(), isSeparator, ! isInactive, i == 5, i == 2, false, text,
                                    i == 1 ? juce::String ("Ctrl+D") : juce::String(), nullptr, nullptr);
        }

        return image;
    }

    juce::Image renderPresetList (int theme)
    {
        gallery::Sheet sheet ("Preset list");

        for (auto numPresets : { 12, 45 })
        {
            PComboBoxLAF look;
            look.setTheme (theme);

            juce::Component host;
            host.setSize (460, 58);
            juce::ComboBox box ("presets");
            box.setLookAndFeel (&look);
            host.addAndMakeVisible (box);
            box.setBounds (10, 10, 440, 38);

            for (int i = 1; i <= numPresets; ++i)
                box.addItem (i == 1 ? juce::String ("Default") : "Preset " + juce::String (i), i);

            box.setSelectedId (3, juce::dontSendNotification);

            juce::Label itemLabel;
            itemLabel.setSize (box.getWidth(), rowHeight);
            const auto columns = look.getOptionsForComboBoxPopupMenu (box, itemLabel).getMinimumNumColumns();

            sheet.startRow (juce::String (numPresets) + " presets: " + juce::String (columns)
                            + (columns == 1 ? " column" : " columns"));
            sheet.add ("the box", host.createComponentSnapshot (host.getLocalBounds()));
            sheet.add ("its list (3 ticked, 6 highlighted)", drawList (look, numPresets, juce::jmax (columns, (numPresets + rowsPerColumn - 1) / rowsPerColumn)));

            box.setLookAndFeel (nullptr);
        }

        return sheet.render();
    }

    const GallerySheet presetList ("preset-list", renderPresetList);
}
