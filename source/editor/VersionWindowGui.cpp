/*
 * The about box, drawn by paint() as a rounded panel with the logo on the left and the text on the
 * right, with the link as a child component. Its measures are fractions of the box's current size,
 * so it scales with the bounds that boundsInEditor() works out from the editor's size.
 */
#include "VersionWindowGui.h"

#include "BinaryData.h"
#include "compat/JuceCompat.h"
#include "engine/PluginProcessor.h"
#include "parameters/SharedConstants.h"

// A reserved domain: the address can never lead to anybody's site
const juce::String VersionWindowGui::makerAddress { "https://corvalen-audio.example/" };

// The link is given its address as it is built: assigning a URL later copies an empty block
// through a null pointer in this framework version.
VersionWindowGui::VersionWindowGui (PluginProcessor& processorToUse)
    : juce::AudioProcessorEditor (processorToUse),
      link (makerAddress.fromFirstOccurrenceOf ("://", false, false), juce::URL (makerAddress)),
      buildDate (__DATE__),
      processor (processorToUse)
{
    // This already calls resized(), which is possible because link has been constructed by then.
    // At this height the text font is 15 pixels high.
    setSize (400, 250);

    logo = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);

    addAndMakeVisible (link);
}

VersionWindowGui::~VersionWindowGui() = default;

// An editor of 1000 by 500 gives a box of 600 by 400 at 200, 50.
juce::Rectangle<int> VersionWindowGui::boundsInEditor (int editorWidth, int editorHeight)
{
    const auto width = (int) (0.6f * (float) editorWidth);
    const auto height = (int) (0.8f * (float) editorHeight);
    return { (int) (0.5f * (float) editorWidth) - width / 2, (int) (0.5f * (float) editorHeight) - height / 2,
             width, height };
}

void VersionWindowGui::resized()
{
    const auto w = (float) getWidth();
    const auto h = (float) getHeight();
    const auto width = (int) (0.6f * w);
    const auto height = (int) (0.12f * h);
    link.setBounds ((int) (0.5f * w) - width / 2, (int) (0.95f * h) - height / 2, width, height);
}

juce::String VersionWindowGui::getAboutText() const
{
    // Only the first seven characters of the system name are shown, so "Windows 10" reads
    // "Windows".
    return productName + " v" + versionText
         + "\n\nBuild date: " + buildDate
         + "\n\n"
         + processor.wrapperTypeName + " plug-in for " + processor.operatingSystemName.substring (0, 7);
}

juce::Font VersionWindowGui::getTextFont() const
{
    return compat::makeFont ((float) getHeight() * 15.0f / (float) designHeight);
}

juce::Rectangle<float> VersionWindowGui::getLogoArea() const
{
    // The side depends on the width alone, which keeps the logo square, and half of it is
    // subtracted to centre it vertically. At 400 by 250 the square is 120 wide at 60, 65.
    const auto w = (float) getWidth();
    const auto side = 0.3f * w;
    return { 0.15f * w, 0.5f * (float) getHeight() - 0.15f * w, side, side };
}

void VersionWindowGui::paint (juce::Graphics& g)
{
    const auto w = getWidth();
    const auto h = getHeight();

    g.setColour (juce::Colour (0xff000000));
    g.setOpacity (0.8f);
    g.fillRoundedRectangle (0.0f, 0.0f, (float) w, (float) h, 0.02f * (float) w);
    g.setOpacity (1.0f);

    g.setFont (getTextFont());
    g.setColour (juce::Colours::white);

    if (logo.isValid())
        g.drawImage (logo, getLogoArea(), juce::RectanglePlacement::stretchToFit);

    // The text starts at half the width, and the logo ends at 0.45 of it, so they cannot overlap.
    // The minimum scale of 1 keeps the letters from being squeezed.
    const auto textWidth = juce::jmin (w, (int) (0.5f * (float) w));
    g.drawFittedText (getAboutText(), w - textWidth, 0, textWidth, h, juce::Justification::centredLeft, 10, 1.0f);
}
