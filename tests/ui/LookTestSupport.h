#pragma once

// Driving controls and their looks headless: mouse events from the main mouse source with the
// modifier state a test sets, the component's own paint into an image, and the picture a
// frame makes when it is drawn into a rectangle.

#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>

namespace looktest
{
    // Sets the framework's current modifiers (buttons and keys) for a scope
    struct ScopedModifiers
    {
        explicit ScopedModifiers (juce::ModifierKeys mods) : previous (juce::ModifierKeys::currentModifiers)
        {
            juce::ModifierKeys::currentModifiers = mods;
        }

        ~ScopedModifiers() { juce::ModifierKeys::currentModifiers = previous; }

        juce::ModifierKeys previous;
    };

    inline const juce::ModifierKeys left { juce::ModifierKeys::leftButtonModifier };
    inline const juce::ModifierKeys right { juce::ModifierKeys::rightButtonModifier };
    inline const juce::ModifierKeys middle { juce::ModifierKeys::middleButtonModifier };
    inline const juce::ModifierKeys shift { juce::ModifierKeys::shiftModifier };
    inline const juce::ModifierKeys ctrl { juce::ModifierKeys::ctrlModifier };

    inline juce::MouseEvent mouseEvent (juce::Component& target, juce::ModifierKeys mods = {},
                                        juce::Point<float> position = { 1.0f, 1.0f }, int clicks = 1)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
                 juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
                 &target, &target, now, position, now, clicks, false };
    }

    // A press and its release as the framework delivers them: to the component first, then to
    // its mouse listeners, with the modifiers held during the press
    inline void click (juce::Component& target, std::initializer_list<juce::MouseListener*> listeners,
                       juce::ModifierKeys mods)
    {
        {
            const ScopedModifiers held (mods);
            const auto down = mouseEvent (target, mods);
            target.mouseDown (down);

            for (auto* l : listeners)
                l->mouseDown (down);
        }

        const auto up = mouseEvent (target, mods);
        target.mouseUp (up);

        for (auto* l : listeners)
            l->mouseUp (up);
    }

    // What the component's own paint draws, without its children
    inline juce::Image paintOf (juce::Component& c)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
        juce::Graphics g (image);
        c.paint (g);
        return image;
    }

    // The frame stretched into the rectangle of an otherwise empty image of w x h
    inline juce::Image frameDrawnInto (int w, int h, const juce::Image& frame, juce::Rectangle<float> rect,
                                       float opacity = 1.0f)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
        juce::Graphics g (image);
        g.setOpacity (opacity);
        g.drawImage (frame, rect, juce::RectanglePlacement::stretchToFit);
        return image;
    }

    // The largest difference of any channel of any pixel; the images must be of one size
    inline int maxDifference (const juce::Image& a, const juce::Image& b)
    {
        if (a.getBounds() != b.getBounds())
            return 256;

        int worst = 0;

        for (int y = 0; y < a.getHeight(); ++y)
        {
            for (int x = 0; x < a.getWidth(); ++x)
            {
                const auto p = a.getPixelAt (x, y);
                const auto q = b.getPixelAt (x, y);
                worst = juce::jmax (worst, std::abs (p.getAlpha() - q.getAlpha()), std::abs (p.getRed() - q.getRed()),
                                    std::abs (p.getGreen() - q.getGreen()));
                worst = juce::jmax (worst, std::abs (p.getBlue() - q.getBlue()));
            }
        }

        return worst;
    }

    // Whether anything at all is drawn
    inline bool isBlank (const juce::Image& image)
    {
        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y).getAlpha() != 0)
                    return false;

        return true;
    }

    // The same picture, allowing for rounding in the renderer
    inline bool samePicture (const juce::Image& a, const juce::Image& b)
    {
        return maxDifference (a, b) <= 2;
    }

    // Counts the repaints a component asks for, through the cache its repaints invalidate
    struct RepaintCounter : juce::CachedComponentImage
    {
        void paint (juce::Graphics&) override {}
        bool invalidateAll() override { ++count; return true; }
        bool invalidate (const juce::Rectangle<int>&) override { ++count; return true; }
        void releaseResources() override {}

        int count = 0;
    };
}
