/*
 * Draws a round mark from arcs and discs, and registers a single square logo image that sets it
 * above two lines of text. paintMark scales with the area it is given, while the layout in addLogo
 * is in fixed pixels for 512 by 512.
 */
#include "Style.h"

namespace imagegen
{
    // The mark of Corvalen Audio: three arcs that open to the right around a solid core, like
    // a sound leaving its source, cut by a thin diagonal
    void paintMark (juce::Graphics& g, juce::Rectangle<float> area, juce::Colour colour)
    {
        const auto size = juce::jmin (area.getWidth(), area.getHeight());
        const auto c = area.getCentre();
        // The shorter side is 16 units, so an area of 300 gives 18.75 pixels a unit and the arcs
        // get radii of 3.6, 5.7 and 7.8 units.
        const auto unit = size / 16.0f;

        g.setColour (colour);
        for (int i = 0; i < 3; ++i)
        {
            const auto r = unit * (3.6f + 2.1f * (float) i);
            // Half the gap in radians, centred on the right: 0.95, 0.83, then 0.71, so the outer
            // arcs close further round.
            const auto open = 0.95f - 0.12f * (float) i;
            const auto right = 0.5f * 3.14159265f;
            g.strokePath (arcPath (c, r, right + open, right + 2.0f * 3.14159265f - open),
                          juce::PathStrokeType (unit * (1.25f - 0.2f * (float) i), juce::PathStrokeType::curved,
                                                juce::PathStrokeType::rounded));
        }

        g.fillEllipse (juce::Rectangle<float> (unit * 3.0f, unit * 3.0f).withCentre (c));
        // A small dot in the gap of the outer arcs, spanning 5.7 to 7.1 units from the centre.
        g.fillEllipse (juce::Rectangle<float> (unit * 1.4f, unit * 1.4f).withCentre (c.translated (unit * 6.4f, 0.0f)));
    }

    void addLogo (std::vector<ImageSpec>& list)
    {
        list.push_back ({ "logo.png", 512, 512, 1, everySheet, false,
                          [] (juce::Graphics& g, int, float w, float h)
                          {
                              const auto area = juce::Rectangle<float> (w, h);
                              // 106 is (512 - 300) / 2, which centres the mark across the image.
                              paintMark (g, { 106.0f, 24.0f, 300.0f, 300.0f }, juce::Colour (0xffe2b453));
                              drawText (g, "CORVALEN", area.withTop (362.0f).withHeight (56.0f), boldFont (50.0f),
                                        juce::Colour (0xfff1f2f4), juce::Justification::centred, 0.22f);
                              drawText (g, "AUDIO", area.withTop (426.0f).withHeight (36.0f), condensedBoldFont (26.0f),
                                        juce::Colour (0xffa8afbb), juce::Justification::centred, 0.9f);
                          } });
    }
}
