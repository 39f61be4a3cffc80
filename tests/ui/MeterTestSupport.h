#pragma once

// What the meter and lamp tests share: counted repaints, settable sources, ticks, and painting
// a component next to the frame it should show.

#include "LookTestSupport.h"
#include "ui/controls/LoadFilmstripFrames.h"
#include "ui/meters/ValueSource.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <initializer_list>
#include <limits>

namespace meter_test
{
    struct RepaintCount
    {
        int repaints = 0;
    };

    // A meter or lamp whose repaint requests are counted instead of sent
    template <typename Base>
    struct Counted : Base, RepaintCount
    {
        using Base::Base;

    protected:
        void requestRepaint() override { ++repaints; }
    };

    // A source whose value the test sets
    struct Reading
    {
        float value = 0.0f;

        ValueSource source()
        {
            return [this] { return value; };
        }
    };

    // A block counter that moves on every poll while audio runs
    struct BlockCounter
    {
        bool running = false;
        float count = 0.0f;

        ValueSource source()
        {
            return [this] { return running ? ++count : count; };
        }
    };

    template <typename Meter>
    void tick (Meter& meter, int ticks)
    {
        for (int i = 0; i < ticks; ++i)
            meter.timerCallback (0);
    }

    inline const float hostileValues[] {
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::max(),
        std::numeric_limits<float>::lowest(),
        1.0e30f,
        -1.0e30f,
        std::numeric_limits<float>::denorm_min(),
    };

    inline juce::Image paintOf (juce::Component& component)
    {
        juce::Image image (juce::Image::ARGB, juce::jmax (1, component.getWidth()), juce::jmax (1, component.getHeight()), true);
        juce::Graphics g (image);
        component.paintEntireComponent (g, false);
        return image;
    }

    inline juce::Array<juce::Image> framesOf (const void* data, int size, int numFrames)
    {
        juce::Array<juce::Image> frames;
        loadFilmstripFrames (data, size, numFrames, frames);
        return frames;
    }

    // One frame drawn stretched into a rectangle at an opacity
    struct Layer
    {
        juce::Image frame;
        juce::Rectangle<float> destination;
        float opacity = 1.0f;
    };

    // What a component of w x h should paint: the layers drawn in order on a clear image
    inline juce::Image expectedPaint (int w, int h, std::initializer_list<Layer> layers)
    {
        juce::Image canvas (juce::Image::ARGB, w, h, true);
        juce::Graphics g (canvas);

        for (auto& layer : layers)
        {
            g.setOpacity (layer.opacity);
            g.drawImage (layer.frame, layer.destination, juce::RectanglePlacement::stretchToFit);
        }

        return canvas;
    }

    // Pixels of the area that differ between the two images
    inline int differingPixels (const juce::Image& a, const juce::Image& b, juce::Rectangle<int> area)
    {
        int count = 0;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    ++count;

        return count;
    }

    inline int differingPixels (const juce::Image& a, const juce::Image& b)
    {
        EXPECT_EQ (a.getBounds(), b.getBounds());
        return differingPixels (a, b, a.getBounds().getIntersection (b.getBounds()));
    }

    using looktest::isBlank;

    // The component paints exactly the expected picture, and that picture shows something
    inline void expectPaintsAs (juce::Component& component, const juce::Image& expected)
    {
        ASSERT_FALSE (isBlank (expected)) << "the expected frames show nothing";
        EXPECT_EQ (differingPixels (paintOf (component), expected), 0);
    }
}
