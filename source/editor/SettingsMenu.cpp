/*
 * Builds the settings popup and carries out the item picked from it. The two halves are tied
 * together only by item ids: createSettingsMenu() hands them out and handleSettingsMenuResult()
 * tests them in turn. initialiseGuideFiles() must have filled guideFiles before a result is
 * handled, because that map decides which ids are manuals. A dismissed popup returns 0, which
 * matches no branch.
 */
#include "PluginEditor.h"

#include "engine/PluginProcessor.h"
#include "presets/PresetFileRewriting.h"
#include "presets/PresetList.h"

namespace
{
    constexpr int aboutItem = 1;
    constexpr int defaultSizeItem = 23;
    constexpr int firstThemeItem = 24;
    // The theme items occupy 24 to 27 and the mixing rules 28 to 31, so a fifth theme would
    // collide with the first rule.
    constexpr int firstMixingRuleItem = 28;
    // This is the id of the Italian preset guide. It changes only the warning text used when that
    // file is missing.
    constexpr int comingSoonManual = 20;

    struct Manual
    {
        int id;
        bool presetGuide;
        // Completes the file name after the guide prefix, and also tells dark manuals from print
        // ones.
        const char* suffix;
        const char* language;
    };

    // In menu order: the print manuals, the dark ones, then the preset guides
    const Manual manuals[] {
        { 11, false, "EN.pdf", "English" }, { 12, false, "DE.pdf", "German" }, { 15, false, "JA.pdf", "Japanese" },
        { 3, false, "ZH_D.pdf", "Chinese" }, { 4, false, "EN_D.pdf", "English" }, { 5, false, "DE_D.pdf", "German" },
        { 6, false, "ES_D.pdf", "Spanish" }, { 7, false, "IT_D.pdf", "Italian" }, { 8, false, "JA_D.pdf", "Japanese" },
        { 9, false, "FR_D.pdf", "French" },
        { 17, true, "EN.pdf", "English" }, { 18, true, "DE.pdf", "German" }, { 19, true, "ES.pdf", "Spanish" },
        { 20, true, "IT.pdf", "Italian" },
    };

    // The words as stored in the settings, in the same order as themeItems. This order is not the
    // theme index of Q27GUI, where dark is 0 and bright is 1.
    const char* const globalThemes[] { "bright", "dark", "grey", "preset" };
    const char* const themeItems[] { "Bright", "Dark", "Grey", "Preset" };
    const char* const mixingRules[] { "Linear", "Balanced", "Sin3dB", "Sin6dB" };

    // "DE_D.pdf" counts as dark and "DE.pdf" does not.
    bool isDarkManual (const Manual& manual) { return juce::String (manual.suffix).contains ("_D."); }
}

void PluginEditor::initialiseGuideFiles()
{
    const auto base = getCommonDocumentsFolder();

    for (const auto& manual : manuals)
        guideFiles[manual.id] = base.getChildFile ((manual.presetGuide ? presetGuidePrefix : userGuidePrefix) + manual.suffix);
}

juce::PopupMenu PluginEditor::createSettingsMenu()
{
    juce::PopupMenu printMode, darkMode, userGuide, presetGuide, mixingRule, theme;

    for (const auto& manual : manuals)
        (manual.presetGuide ? presetGuide : isDarkManual (manual) ? darkMode : printMode).addItem (manual.id, manual.language);

    // addSubMenu() takes the menu by value, so each sub-menu has to be complete before it is
    // added.
    userGuide.addSubMenu ("Print Mode", printMode);
    userGuide.addSubMenu ("Dark Mode", darkMode);

    // The tick needs an exact match: 2 ticks Sin3dB, while a value between whole numbers ticks
    // nothing.
    const auto rule = processor.mirror (Param::mixingrule);

    for (int i = 0; i < 4; ++i)
        mixingRule.addItem (firstMixingRuleItem + i, mixingRules[i], true, rule == (float) i);

    // Any word other than the first three, including an empty one, leaves the tick on Preset.
    const auto globalTheme = processor.getExtraSetting (globalThemeKey, extraType).toString();
    auto tickedTheme = 3;

    for (int i = 0; i < 3; ++i)
        if (globalTheme.equalsIgnoreCase (globalThemes[i]))
            tickedTheme = i;

    for (int i = 0; i < 4; ++i)
        theme.addItem (firstThemeItem + i, themeItems[i], true, i == tickedTheme);

    juce::PopupMenu menu;
    menu.addItem (aboutItem, "About");
    menu.addSubMenu ("User Guide", userGuide);
    menu.addSubMenu ("Preset Guide", presetGuide);
    menu.addItem (defaultSizeItem, "Set Default Size");
    menu.addSubMenu ("Mixing Rule", mixingRule);
    menu.addSubMenu ("Theme Settings", theme);
    return menu;
}

void PluginEditor::handleSettingsMenuResult (int id)
{
    if (id == aboutItem)
    {
        processor.updateAboutInfo();
        showAboutBox();
    }
    else if (guideFiles.count (id) > 0)
    {
        openFileOrWarn (guideFiles[id], id == comingSoonManual ? "Coming Soon!" : "File does not exist!");
    }
    else if (id == defaultSizeItem)
    {
        processor.saveSizeToDefaultPreset (getWidth(), getHeight());
        mainPanel.saveWindowSize();
        processor.guiRefreshPending = true;
        processor.presetModified = true;
    }
    else if (id >= firstThemeItem && id < firstThemeItem + 4)
    {
        // Id 25 gives index 1 and stores "dark". The setting is written before applyTheme(), which
        // reads it back.
        const juce::String globalTheme (globalThemes[id - firstThemeItem]);
        processor.setExtraSetting (globalTheme, globalThemeKey, extraType);
        writeGlobalThemeToAllPresets (processor, globalTheme);
        applyTheme();
        processor.guiRefreshPending = true;
    }
    else if (id >= firstMixingRuleItem && id < firstMixingRuleItem + 4)
    {
        // The rule goes through the slider with notification, so its listeners react to the new
        // value.
        mainPanel.mixingRuleSlider.setValue (id - firstMixingRuleItem, juce::sendNotification);
    }
}

void PluginEditor::openFileOrWarn (const juce::File& file, const juce::String& message)
{
    if (file.existsAsFile())
        surroundings.notifier->openDocument (file);
    else
        surroundings.notifier->showWarningWindow ("WARNING", message);
}
