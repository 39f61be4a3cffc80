/*
 * Checks the about box on its own, built on a processor but with no editor around it. The tests
 * cover its geometry, then its texts and link, and finally its painted pixels. Painting is judged
 * from a snapshot at the size the box has in the editor at design size: the logo against a picture
 * drawn here in the same way, the panel by single pixels, and the text by counting bright ones.
 */
#include "common/ProcessorAccess.h"
#include "editor/VersionWindowGui.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

#include <regex>

namespace
{
    // The box refers to the processor, so the processor is declared first and thereby destroyed
    // last. The wrapper type chosen here is what makes the about text speak of a VST3 plug-in.
    class AboutBox : public ::testing::Test
    {
    protected:
        std::unique_ptr<PluginProcessor> processor { makeProcessorFor (juce::AudioProcessor::wrapperType_VST3) };
        VersionWindowGui box { *processor };
    };

    // High values in all four channels leave out the dark panel and the faint edges of letters.
    bool isBrightWhite (juce::Colour c)
    {
        return c.getAlpha() > 200 && c.getRed() > 200 && c.getGreen() > 200 && c.getBlue() > 200;
    }

    // Right and bottom are exclusive, so areas that touch share no pixel.
    int countBrightPixels (const juce::Image& image, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                count += isBrightWhite (image.getPixelAt (x, y)) ? 1 : 0;

        return count;
    }
}

// The editor at its design size gives the box 60 % by 80 % of itself, centred.
TEST_F (AboutBox, takesItsPlaceAndLaysOutItsLinkAtTheDesignSize)
{
    // 60 % of 1167 is 700.2 and 80 % of 346 is 276.8, cut to 700 and 276. Centring that leaves
    // (1167 - 700) / 2 = 233 and (346 - 276) / 2 = 35.
    const auto bounds = VersionWindowGui::boundsInEditor (1167, 346);
    EXPECT_EQ (bounds, juce::Rectangle<int> (233, 35, 700, 276));

    box.setBounds (bounds);
    EXPECT_EQ (box.link.getBounds(), juce::Rectangle<int> (140, 246, 420, 33));
    // The font is 15 for a box 250 high, so 276 * 15 / 250 = 16.56.
    EXPECT_FLOAT_EQ (box.getTextFont().getHeight(), 16.56f);

    box.setSize (1400, 553);
    EXPECT_FLOAT_EQ (box.getTextFont().getHeight(), 553.0f * 15.0f / 250.0f) << "the text follows the box's size";
}

TEST_F (AboutBox, namesTheProductVersionBuildFormatAndSystem)
{
    // The two counters start out different, so comparing them finds a change even before the first
    // request.
    EXPECT_EQ (box.openRequested, 0);
    EXPECT_EQ (box.openApplied, -1);
    EXPECT_EQ (box.getWidth(), 400);
    EXPECT_EQ (box.getHeight(), 250);
    EXPECT_EQ (box.versionText, "2.2.2");

    // The compiler's date: month, day padded with a blank, year
    EXPECT_TRUE (std::regex_match (box.buildDate.toStdString(),
                                   std::regex ("(Jan|Feb|Mar|Apr|May|Jun|Jul|Aug|Sep|Oct|Nov|Dec) [ 123][0-9] 20[0-9]{2}")))
        << box.buildDate;

    // Seven characters turn a name such as "Windows 10" into "Windows"; a shorter name such as
    // "Linux" stays whole.
    EXPECT_EQ (box.getAboutText(), "Q27 Brume v2.2.2\n\nBuild date: " + box.buildDate + "\n\nVST3 plug-in for "
                                       + juce::SystemStats::getOperatingSystemName().substring (0, 7));

    EXPECT_EQ (box.link.getURL().toString (false), "https://corvalen-audio.example/");
    EXPECT_EQ (box.link.getButtonText(), "corvalen-audio.example/");
    EXPECT_EQ (box.link.getTooltip(), "https://corvalen-audio.example/");
    EXPECT_TRUE (box.link.isVisible());
    EXPECT_EQ (box.link.getParentComponent(), &box);
}

TEST_F (AboutBox, paintsItsLogoAndItsTextOnADarkPanel)
{
    box.setBounds (233, 35, 700, 276);
    const auto image = box.createComponentSnapshot (box.getLocalBounds());

    // The logo, stretched into the square of 0.3 w at (0.15 w, 0.5 h - 0.15 w), over the panel
    const juce::Rectangle<int> logoArea (105, 33, 210, 210);
    const auto logo = juce::ImageCache::getFromMemory (BinaryData::logo_png, BinaryData::logo_pngSize);
    ASSERT_TRUE (logo.isValid());

    juce::Image expected (juce::Image::ARGB, 700, 276, true);
    {
        juce::Graphics g (expected);
        // The panel's colour goes under the logo, because see-through logo pixels would otherwise
        // blend with nothing and differ from the snapshot.
        g.setColour (juce::Colour (0xcc000000));
        g.fillRect (logoArea);
        // JUCE draws images with the opacity of the current colour, so without this the logo would
        // come out at the panel's 80 %.
        g.setColour (juce::Colours::white);
        g.drawImage (logo, logoArea.toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    // Counting gives one failure with a total instead of up to 44100 separate ones. Small rounding
    // differences in brightness, up to 0.02, are let through.
    int differing = 0;

    for (int y = logoArea.getY(); y < logoArea.getBottom(); ++y)
        for (int x = logoArea.getX(); x < logoArea.getRight(); ++x)
            if (std::abs (image.getPixelAt (x, y).getBrightness() - expected.getPixelAt (x, y).getBrightness()) > 0.02f)
                ++differing;

    EXPECT_EQ (differing, 0);
    EXPECT_NE (expected.getPixelAt (210, 138), expected.getPixelAt (60, 138)) << "the logo shows at its centre";

    // The panel: black at 80 % with rounded corners
    const auto panel = image.getPixelAt (60, 138);
    // The point lies left of the logo on the bare panel, where 80 % of 255 is 204.
    EXPECT_NEAR (panel.getAlpha(), 204, 1);
    EXPECT_EQ (panel.getRed(), 0);
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0) << "outside the rounded corner";

    // White text in the right half only, above the link
    EXPECT_GT (countBrightPixels (image, { 350, 0, 350, 240 }), 100);
    // The strip ends at 105, where the logo begins, as the logo may have bright pixels of its own.
    // Both areas stop at 240, above the link's top at 246.
    EXPECT_EQ (countBrightPixels (image, { 0, 0, 105, 240 }), 0);
}
