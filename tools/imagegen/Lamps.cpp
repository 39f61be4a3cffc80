/*
 * Adds the lamp images to the list: a red lamp, a green and a yellow one, and a lamp button for
 * each theme. addLamps only records sizes, frame counts and painters; the drawing happens when a
 * painter is called with a frame number. A painter lays down the bezel first and the lens over it,
 * and turns the frame number into a light value from 0 to 1 that drives glow, core and rim
 * together. The theme changes only the bezel, so the lens looks the same in each theme.
 */
#include "Style.h"

#include "ui/ArtworkGeometry.h"

namespace imagegen
{
    namespace
    {
        namespace geo = artwork;

        // the metal ring around a lamp, in the theme's finish
        juce::Colour bezelTop (Theme theme)
        {
            // bright leaves the switch and takes the return below, so a colour comes back whatever
            // value is passed.
            switch (theme)
            {
                case dark: return juce::Colour (0xff56678a);
                case grey: return juce::Colour (0xff4a4c51);
                case bright: break;
            }

            return juce::Colour (0xfff4f4f2);
        }

        juce::Colour bezelBottom (Theme theme)
        {
            switch (theme)
            {
                case dark: return juce::Colour (0xff0f1524);
                case grey: return juce::Colour (0xff0c0c0d);
                case bright: break;
            }

            return juce::Colour (0xff8f8c85);
        }

        void paintBezel (juce::Graphics& g, juce::Point<float> centre, float radius, Theme theme, bool shadow)
        {
            // The lens later covers the middle up to radius, so of the 3 pixels added here 1.5
            // stay visible as the outer ring and 1.5 as the inner one. Radius 20 gives a box 46
            // pixels wide.
            const auto outer = juce::Rectangle<float> (2.0f * (radius + 3.0f), 2.0f * (radius + 3.0f)).withCentre (centre);

            if (shadow)
            {
                juce::Path p;
                p.addEllipse (outer);
                // Both shadow numbers grow with the lamp: radius 20 gives 10 and 5. The added 2
                // and 1 keep them above zero for a very small lamp.
                drawShadow (g, p, juce::Colours::black.withAlpha (0.6f), (int) (radius * 0.4f) + 2, { 0, (int) (radius * 0.2f) + 1 });
            }

            fillLitEllipse (g, outer, bezelTop (theme), bezelBottom (theme));
            // The two colours trade places here, so the inner ring reads as a recess inside a
            // raised edge.
            fillLitEllipse (g, outer.reduced (1.5f), bezelBottom (theme).darker (0.3f), bezelTop (theme).darker (0.2f));
        }

        // A glass lens: unlit, it shows a dim tint with a reflection; lit, a hot core fading to the rim
        void paintLens (juce::Graphics& g, juce::Point<float> centre, float radius, juce::Colour colour, float light)
        {
            const auto lens = juce::Rectangle<float> (2.0f * radius, 2.0f * radius).withCentre (centre);

            // Drawn before the lens so that it stays behind it. Light 1 gives a glow of 2.8 radii
            // at 55 percent alpha, light 0.35 one of 2.02 radii at about 19 percent.
            if (light > 0.0f)
                drawGlow (g, centre, radius * (1.6f + 1.2f * light), colour.withAlpha (0.55f * light));

            const auto rim = colour.withBrightness (0.12f + 0.55f * light);
            const auto core = light > 0.0f ? colour.interpolatedWith (juce::Colours::white, 0.55f * light)
                                           : colour.withBrightness (0.3f);
            // The gradient is radial, starts slightly above the centre and is 1.15 radii long, so
            // the rim colour is reached exactly at the bottom edge and the top stays a little
            // nearer the core colour.
            juce::ColourGradient fill (core, centre.x, centre.y - radius * 0.15f, rim, centre.x, centre.y + radius, true);
            g.setGradientFill (fill);
            g.fillEllipse (lens);

            // the reflection of a light above, fixed on every frame
            const auto highlight = lens.reduced (radius * 0.35f, radius * 0.22f).withTrimmedBottom (radius * 0.95f).translated (0.0f, -radius * 0.05f);
            g.setGradientFill (verticalGradient (highlight, juce::Colours::white.withAlpha (0.55f), juce::Colours::white.withAlpha (0.0f)));
            g.fillEllipse (highlight);
        }

        void paintSmallLamp (juce::Graphics& g, int frame, float w, float h, float radius, Theme theme, juce::Colour colour)
        {
            const juce::Point<float> centre (w * 0.5f, h * 0.5f);
            paintBezel (g, centre, radius, theme, true);
            // Frame 1 is the lit one; any other number gives the unlit lamp.
            paintLens (g, centre, radius, colour, frame == 1 ? 1.0f : 0.0f);
        }

        void paintLampButton (juce::Graphics& g, int frame, Theme theme)
        {
            using namespace geo::lamp;
            const juce::Point<float> centre (buttonCentreX, buttonCentreY);
            const auto warm = juce::Colour (0xffffa43a);

            // frame 0 unlit with its shadow, 1 lit and glowing, 2 dimly lit without shadow
            paintBezel (g, centre, buttonRadius, theme, frame != 2);

            if (frame == 0)
            {
                juce::Path cast;
                cast.addEllipse (juce::Rectangle<float> (buttonRadius * 2.2f, buttonRadius * 0.9f)
                                     .withCentre (centre.translated (0.0f, buttonRadius + 12.0f)));
                drawShadow (g, cast, juce::Colours::black.withAlpha (0.35f), 12, { 0, 0 });
            }

            // Frame 0 swaps in a duller brown besides having no light; frame 2 keeps the warm
            // colour at 0.35.
            paintLens (g, centre, buttonRadius, frame == 0 ? juce::Colour (0xff8a6a44) : warm,
                       frame == 1 ? 1.0f : (frame == 2 ? 0.35f : 0.0f));
        }
    }

    void addLamps (std::vector<ImageSpec>& list)
    {
        // The third column is used only in the limiter lamp's file name and differs only for
        // bright, giving Q27_LED_GR_LIM_brght.png.
        const std::tuple<Theme, const char*, const char*> themes[] { { dark, "dark", "dark" },
                                                                     { grey, "grey", "grey" },
                                                                     { bright, "bright", "brght" } };
        const auto red = juce::Colour (0xffff4a2e);
        const auto green = juce::Colour (0xff3fe45a);
        const auto yellow = juce::Colour (0xffffd23a);

        for (auto& [theme, name, shortName] : themes)
        {
            // A structured binding can't be captured by a lambda before C++20, so a plain copy is
            // taken. Capturing it by value also lets the painter outlive this loop.
            const auto t = theme;
            list.push_back ({ juce::String ("Q27_LED_GR_LIM_") + shortName + ".png", 87, 174, 2, sheetOf (t), false,
                              [t, red] (juce::Graphics& g, int frame, float w, float h)
                              { paintSmallLamp (g, frame, w, h, geo::lamp::limitRadius, t, red); } });

            for (auto [colour, word] : { std::pair<juce::Colour, const char*> { green, "GRN" }, { yellow, "YLW" } })
            {
                const auto c = colour;
                list.push_back ({ juce::String ("Q27_LED_EQ_") + name + "_" + word + ".png", 79, 158, 2, sheetOf (t), false,
                                  [t, c] (juce::Graphics& g, int frame, float w, float h)
                                  { paintSmallLamp (g, frame, w, h, geo::lamp::eqRadius, t, c); } });
            }

            list.push_back ({ juce::String ("Q27_BTN_") + name + ".png", 172, 465, 3, sheetOf (t), false,
                              [t] (juce::Graphics& g, int frame, float, float) { paintLampButton (g, frame, t); } });
        }
    }
}
