#include "PluginEditor.h"

#include "BinaryData.h"
#include "engine/PluginProcessor.h"

namespace
{
    struct ImageData
    {
        const char* data;
        int size;
    };

    ImageData backgroundFor (int theme)
    {
        if (theme == 0) return { BinaryData::_Q27_BKG_dark_png, BinaryData::_Q27_BKG_dark_pngSize };
        if (theme == 2) return { BinaryData::_Q27_BKG_grey_png, BinaryData::_Q27_BKG_grey_pngSize };
        return { BinaryData::_Q27_BKG_bright_png, BinaryData::_Q27_BKG_bright_pngSize };
    }

    // By theme (dark, bright, grey), then by face colour (black, yellow, blue)
    const ImageData meterBoxes[3][3] {
        { { BinaryData::Q27_VU_BOX_dark_BLK_png, BinaryData::Q27_VU_BOX_dark_BLK_pngSize },
          { BinaryData::Q27_VU_BOX_dark_YLW_png, BinaryData::Q27_VU_BOX_dark_YLW_pngSize },
          { BinaryData::Q27_VU_BOX_dark_BLU_png, BinaryData::Q27_VU_BOX_dark_BLU_pngSize } },
        { { BinaryData::Q27_VU_BOX_bright_BLK_png, BinaryData::Q27_VU_BOX_bright_BLK_pngSize },
          { BinaryData::Q27_VU_BOX_bright_YLW_png, BinaryData::Q27_VU_BOX_bright_YLW_pngSize },
          { BinaryData::Q27_VU_BOX_bright_BLU_png, BinaryData::Q27_VU_BOX_bright_BLU_pngSize } },
        { { BinaryData::Q27_VU_BOX_grey_BLK_png, BinaryData::Q27_VU_BOX_grey_BLK_pngSize },
          { BinaryData::Q27_VU_BOX_grey_YLW_png, BinaryData::Q27_VU_BOX_grey_YLW_pngSize },
          { BinaryData::Q27_VU_BOX_grey_BLU_png, BinaryData::Q27_VU_BOX_grey_BLU_pngSize } },
    };

    juce::String textSetting (PluginProcessor& processor, const juce::String& key)
    {
        return processor.getExtraSetting (key, extraType).toString();
    }
}

//==============================================================================
void Q27GUI::applyTheme (int theme)
{
    themeIndex = theme;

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
    o2Ring.setTheme (theme);
    thresholdRing.setTheme (theme);
    themeLooks ({ &masterOutLook, &inputTransformerLook, &outputTransformerLook, &autoAttackLook, &autoReleaseLook,
                  &expanderLook, &sidechainListenLook, &inputEq1Look, &inputEq2Look, &sidechainEq1Look,
                  &sidechainEq2Look, &kneeTypeLook });
    clipMeter.setTheme (theme);
    clipMeterModeLook.setTheme (theme);
    loadGainReductionMeterImages (grMeterColour, theme);
    themeLooks ({ &tempLowshelfBellFreqLook, &tempHighshelfBellFreqLook, &autoAttackSpeedRatioLook,
                  &autoReleaseSpeedRatioLook, &tempAutoAttackSpeedRatioLook, &tempAutoReleaseSpeedRatioLook });
    updateInputEqLed();
    updateSidechainEqLed();
    themeLooks ({ &attackGrooveLook, &releaseGrooveLook });
}

void Q27GUI::loadGainReductionMeterImages (int colour, int theme)
{
    if (! juce::isPositiveAndBelow (theme, 3) || ! juce::isPositiveAndBelow (colour, 3))
        return;

    const auto box = meterBoxes[theme][colour];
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
    const auto value = themeSelector.getValue();
    const auto theme = value == 1.0 ? 0 : value == 2.0 ? 2 : 1;

    showTheme (theme);
    processor.setExtraSetting (theme == 0 ? "dark" : theme == 2 ? "grey" : "bright", themeKey, extraType);
    setFlags();
    repaint();
}

//==============================================================================
// The global theme wins over each preset's own; the meter settings of the state are applied on
// the way, without running the panel's click handlers.
void PluginEditor::applyTheme()
{
    const auto globalTheme = textSetting (processor, globalThemeKey);
    int theme = 1;

    if (globalTheme.equalsIgnoreCase ("grey"))
        theme = 2;
    else if (globalTheme.equalsIgnoreCase ("bright"))
        theme = 1;
    else if (globalTheme.equalsIgnoreCase ("dark"))
        theme = 0;
    else
    {
        const auto presetTheme = textSetting (processor, themeKey);
        theme = presetTheme.equalsIgnoreCase ("dark") ? 0 : presetTheme.equalsIgnoreCase ("grey") ? 2 : 1;
        mainPanel.themeSelector.setValue (theme == 0 ? 1.0 : theme == 2 ? 2.0 : 0.0, juce::dontSendNotification);
    }

    mainPanel.showTheme (theme);

    const auto colour = textSetting (processor, clipMeterColourKey);
    mainPanel.grMeterColour = colour.equalsIgnoreCase ("yellow") ? 1 : colour.equalsIgnoreCase ("blue") ? 2 : 0;
    mainPanel.loadGainReductionMeterImages (mainPanel.grMeterColour, mainPanel.themeIndex);

    mainPanel.clipMeterModeButton.setToggleState (! textSetting (processor, clipMeterModeKey).equalsIgnoreCase ("rms"),
                                                  juce::dontSendNotification);

    for (auto* button : { &mainPanel.meterPositionLeftButton, &mainPanel.meterPositionRightButton })
    {
        button->setToggleState (! textSetting (processor, vuMeterLRPosKey).equalsIgnoreCase ("in"), juce::dontSendNotification);
        processor.setExtraSetting (button->getToggleState() ? "out" : "in", vuMeterLRPosKey, extraType);
    }

    mainPanel.meterModeButton.setToggleState (textSetting (processor, meterModeKey).equalsIgnoreCase ("peak"),
                                              juce::dontSendNotification);

    mainPanel.resized();
    mainPanel.repaint();
    repaint();
}
