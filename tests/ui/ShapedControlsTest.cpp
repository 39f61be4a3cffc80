// Controls that take the mouse only where they are drawn.

#include "ui/controls/MSlider.h"
#include "ui/controls/MToggleButton.h"

#include <gtest/gtest.h>

namespace
{
    // The panel's trimmer and clipper knobs: a circle high on the knob, the value box below
    void shapeAsThePanelDoes (MSlider& s)
    {
        s.hitMode = MSlider::circleAndBoxMode;
        s.circleCentreX = 1.0f;
        s.circleCentreY = 0.6f;
        s.circleRadius = 0.8f;
        s.textBoxFractions = { 0.0f, 0.6f, 1.0f, 1.0f };
    }
}

TEST (ShapedControls, AKnobTakesTheMouseOnItsCircleAndItsValueBoxOnly)
{
    struct Case
    {
        int w, h, x, y;
        bool accepted;
    };

    const Case cases[] {
        { 100, 100, 50, 70, true },    // on the circle's edge: centre (50, 30), radius 40
        { 100, 100, 50, 30, true },
        { 100, 100, 95, 5, false },    // a corner of the image
        { 100, 100, 5, 5, false },
        { 100, 100, 95, 65, true },    // in the value box, from 60 % of the height down
        { 100, 100, 0, 61, true },
        { 100, 100, 88, 50, false },   // right of the circle, above the box
        { 100, 100, 89, 30, true },
        { 100, 100, 91, 30, false },
        { 101, 80, 50, 24, true },     // radius min (50, 40) x 0.8 = 32 around (50.5, 24)
        { 101, 80, 50, 47, true },     // above the value box (from 48), inside the circle
        { 101, 80, 84, 24, false },
        { 101, 80, 82, 24, true },
    };

    for (auto& c : cases)
    {
        MSlider s ("intrim");
        shapeAsThePanelDoes (s);
        s.setSize (c.w, c.h);
        EXPECT_EQ (s.hitTest (c.x, c.y), c.accepted) << c.w << " x " << c.h << " at " << c.x << ", " << c.y;
    }
}

TEST (ShapedControls, AFreshKnobAndAFreshToggleTakeTheMouseEverywhere)
{
    MSlider s ("clipper");
    EXPECT_EQ (s.getName(), "clipper");
    EXPECT_EQ (s.hitMode, 0);
    s.setSize (60, 40);

    MToggleButton b ("autoat");
    EXPECT_EQ (b.getName(), "autoat");
    b.setSize (60, 40);

    for (auto [x, y] : { std::pair<int, int> { 0, 0 }, { 59, 0 }, { 0, 39 }, { 59, 39 }, { 30, 20 } })
    {
        EXPECT_TRUE (s.hitTest (x, y));
        EXPECT_TRUE (b.hitTest (x, y));
    }

    // any mode but the shaped one takes the whole slider
    s.hitMode = 1;
    s.circleRadius = 0.1f;
    EXPECT_TRUE (s.hitTest (0, 0));
}

TEST (ShapedControls, AToggleTakesTheMouseInItsHitRectangle)
{
    MToggleButton b ("expbtn");
    b.setSize (100, 90);
    b.hitRect = { 0.35f, 0.12f, 0.3f, 0.3f };  // the lamp of a round lamp button: x 35 .. 65, y 10.8 .. 37.8

    const std::tuple<int, int, bool> cases[] {
        { 35, 10, false }, { 35, 11, true }, { 64, 37, true }, { 65, 20, false }, { 50, 38, false }, { 34, 20, false },
    };

    for (auto [x, y, accepted] : cases)
        EXPECT_EQ (b.hitTest (x, y), accepted) << x << ", " << y;
}
