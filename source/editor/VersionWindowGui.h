#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

class PluginProcessor;

// The about box: logo, product and version, build date, plug-in format and system, and a link
// to the maker. A hidden child of the editor, which shows it while openRequested is set.
class VersionWindowGui : public juce::AudioProcessorEditor
{
public:
    explicit VersionWindowGui (PluginProcessor& processorToUse);
    ~VersionWindowGui() override;

    void paint (juce::Graphics& g) override;
    void resized() override;

    // Where the editor puts the box: 60 % of its width and 80 % of its height, centred
    static juce::Rectangle<int> boundsInEditor (int editorWidth, int editorHeight);

    // The text, its font and the logo's square, at the box's current size
    juce::String getAboutText() const;
    juce::Font getTextFont() const;
    juce::Rectangle<float> getLogoArea() const;

    static const juce::String makerAddress;

    juce::HyperlinkButton link;
    juce::String versionText { JucePlugin_VersionString };
    juce::String buildDate;
    int openRequested = 0;
    int openApplied = -1;
    const int designHeight = 250;
    PluginProcessor& processor;
    juce::Image logo;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VersionWindowGui)
};
