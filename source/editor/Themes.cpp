/*
 * Translates between theme words, theme indices and selector positions, and passes a chosen theme
 * to the controls and images. The index is 0 for dark, 1 for bright and 2 for grey. Two routes
 * meet in Q27GUI::showTheme(): the selector, which stores its choice as the preset's own theme,
 * and PluginEditor::applyTheme(), which reads the stored settings and lets a global theme win.
 * showTheme() then runs Q27GUI::applyTheme() for the looks, rings and meters.
 */
#include "PluginEditor.h"

#include "BinaryData.h"
#include "engine/PluginProcessor.h"
#include "ui/controls/LoadFilmstripFrames.h"

namespace
{
    EmbeddedImage backgroundFor (int theme)
    {
        // An index other than 0 or 2 falls back to bright, as it does in themeWord() and
        // selectorValueFor().
        if (theme == 0) return Q27_EMBEDDED_IMAGE (_Q27_BKG_dark_png);
        if (theme == 2) return Q27_EMBEDDED_IMAGE (_Q27_BKG_grey_png);
        return Q27_EMBEDDED_IMAGE (_Q27_BKG_bright_png);
    }

    // By theme (dark, bright, grey), then by face colour (black, yellow, blue)
    const EmbeddedImage meterBoxes[3][3] {
        { Q27_EMBEDDED_IMAGE (Q27_VU_BOX_dark_BLK_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_dark_YLW_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_dark_BLU_png) },
        { Q27_EMBEDDED_IMAGE (Q27_VU_BOX_bright_BLK_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_bright_YLW_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_bright_BLU_png) },
        { Q27_EMBEDDED_IMAGE (Q27_VU_BOX_grey_BLK_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_grey_YLW_png),
          Q27_EMBEDDED_IMAGE (Q27_VU_BOX_grey_BLU_png) },
    };

    juce::String textSetting (PluginProcessor& processor, const juce::String& key)
    {
        return processor.getExtraSetting (key, extraType).toString();
    }
}

//==============================================================================
std::optional<int> Q27GUI::themeNamed (const juce::String& word)
{
    if (word.equalsIgnoreCase ("dark"))   return 0;
    if (word.equalsIgnoreCase ("bright")) return 1;
    if (word.equalsIgnoreCase ("grey"))   return 2;
    // No value means the word names no fixed theme, as with "preset" or an empty setting. The
    // caller uses this to fall through from the global theme to the preset's.
    return std::nullopt;
}

juce::String Q27GUI::themeWord (int theme)
{
    return theme == 0 ? "dark" : theme == 2 ? "grey" : "bright";
}

// Unknown or empty words give 0, black, so the result is a valid column of meterBoxes.
int Q27GUI::meterColourNamed (const juce::String& word)
{
    return word.equalsIgnoreCase ("yellow") ? 1 : word.equalsIgnoreCase ("blue") ? 2 : 0;
}

juce::String Q27GUI::meterColourWord (int colour)
{
    return colour == 1 ? "yellow" : colour == 2 ? "blue" : "black";
}

// The selector runs bright, dark, grey while the index runs dark, bright, grey: theme 0 becomes
// position 1.0. Passing one where the other is expected would swap dark and bright.
double Q27GUI::selectorValueFor (int theme)
{
    return theme == 0 ? 1.0 : theme == 2 ? 2.0 : 0.0;
}

// The inverse of selectorValueFor(). The comparison is exact, so a value that is not precisely 1
// or 2 means bright.
int Q27GUI::themeForSelectorValue (double value)
{
    return value == 1.0 ? 0 : value == 2.0 ? 2 : 1;
}

//==============================================================================
void Q27GUI::applyTheme (int theme)
{
    // Kept for PluginEditor::applyTheme(), which reloads the meter images with it once the face
    // colour is known.
    themeIndex = theme;

    // The lists mix slider and button looks through their common base, so the cast picks the right
    // setTheme(). A look of any other class would be passed over silently.
    const auto themeLooks = [theme] (std::initializer_list<juce::LookAndFeel*> looks)
    {
        for (auto* look : looks)
        {
            if (auto* slider = dynamic_cast<LAFs::SliderLAF*> (look))
                slider->setTheme (theme);
            else if (auto* button = dynamic_cast<LAFs::ButtonLAF*> (look))
                button->setTheme (theme);
        }
    };

    themeLooks ({ &linkLook, &thresholdLook, &saveSizeLook, &ratioLook, &kneeLook, &attackLook, &releaseLook,
                  &sidechainHpfLook, &inputLowBellFreqLook, &inputHighBellFreqLook, &sidechainLowBellFreqLook,
                  &sidechainHighBellFreqLook, &o2Look });
    // The rings are not look-and-feel objects and cannot go through themeLooks().
    o2Ring.setTheme (theme);
    thresholdRing.setTheme (theme);
    themeLooks ({ &masterOutLook, &inputTransformerLook, &outputTransformerLook, &autoAttackLook, &autoReleaseLook,
                  &expanderLook, &sidechainListenLook, &inputEq1Look, &inputEq2Look, &sidechainEq1Look,
                  &sidechainEq2Look, &kneeTypeLook });
    clipMeter.setTheme (theme);
    clipMeterModeLook.setTheme (theme);
    // The present face colour is passed along, so a theme change swaps the box without resetting
    // the colour.
    loadGainReductionMeterImages (grMeterColour, theme);
    themeLooks ({ &tempLowshelfBellFreqLook, &tempHighshelfBellFreqLook, &autoAttackSpeedRatioLook,
                  &autoReleaseSpeedRatioLook, &tempAutoAttackSpeedRatioLook, &tempAutoReleaseSpeedRatioLook });
    updateInputEqLed();
    updateSidechainEqLed();
    themeLooks ({ &attackGrooveLook, &releaseGrooveLook });
}

void Q27GUI::loadGainReductionMeterImages (int colour, int theme)
{
    // Both indices are checked before the table lookup. If either is outside 0 to 2, the old box,
    // needle and colour all stay.
    if (! juce::isPositiveAndBelow (theme, 3) || ! juce::isPositiveAndBelow (colour, 3))
        return;

    const auto box = meterBoxes[theme][colour];
    // ImageCache finds an already decoded image by its memory address, so switching back and forth
    // need not decode it again.
    grMeterBoxImage = juce::ImageCache::getFromMemory (box.data, box.size);

    // A white needle reads on the black face, a black one on the others
    grMeter.loadNeedleFrames (colour != 0);
    grMeterColour = colour;
}

// What the editor's theme pass and the theme selector both do with a theme index
void Q27GUI::showTheme (int theme)
{
    grLimitLed.setTheme (theme);
    applyTheme (theme);

    const auto background = backgroundFor (theme);
    backgroundImage = juce::ImageCache::getFromMemory (background.data, background.size);
    presetBar.presetBoxLAF.setTheme (theme);
}

void Q27GUI::selectThemeFromSelector()
{
    const auto theme = themeForSelectorValue (themeSelector.getValue());

    showTheme (theme);
    // Written under themeKey, so the global theme is untouched.
    processor.setExtraSetting (themeWord (theme), themeKey, extraType);
    setFlags();
    repaint();
}

//==============================================================================
// The global theme wins over each preset's own; the meter settings of the state are applied on
// the way, without running the panel's click handlers.
void PluginEditor::applyTheme()
{
    // A global setting of "preset" names no theme and leads into the branch below.
    auto theme = Q27GUI::themeNamed (textSetting (processor, globalThemeKey));

    if (! theme.has_value())
    {
        theme = Q27GUI::themeNamed (textSetting (processor, themeKey)).value_or (1);
        // The selector follows only the preset's own theme. No notification is sent, since this is
        // a display update and not a choice to be handled.
        mainPanel.themeSelector.setValue (Q27GUI::selectorValueFor (*theme), juce::dontSendNotification);
    }

    mainPanel.showTheme (*theme);
    mainPanel.grMeterColour = Q27GUI::meterColourNamed (textSetting (processor, clipMeterColourKey));
    // showTheme() has already loaded a box, but with the colour held before the line above, so it
    // is loaded again.
    mainPanel.loadGainReductionMeterImages (mainPanel.grMeterColour, mainPanel.themeIndex);

    // On unless the setting says "rms", so an empty setting turns it on. The meter mode button
    // further down works the other way and is on only for "peak".
    mainPanel.clipMeterModeButton.setToggleState (! textSetting (processor, clipMeterModeKey).equalsIgnoreCase ("rms"),
                                                  juce::dontSendNotification);

    for (auto* button : { &mainPanel.meterPositionLeftButton, &mainPanel.meterPositionRightButton })
    {
        button->setToggleState (! textSetting (processor, vuMeterLRPosKey).equalsIgnoreCase ("in"), juce::dontSendNotification);
        // Writing the word back normalises it: an empty setting switches the left button on and
        // stores "out", and the right button then reads that same "out".
        processor.setExtraSetting (button->getToggleState() ? "out" : "in", vuMeterLRPosKey, extraType);
    }

    mainPanel.meterModeButton.setToggleState (textSetting (processor, meterModeKey).equalsIgnoreCase ("peak"),
                                              juce::dontSendNotification);

    // Called directly because the panel's size has not changed, so the framework would not call
    // it.
    mainPanel.resized();
    mainPanel.repaint();
    repaint();
}
