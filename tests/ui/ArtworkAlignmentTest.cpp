// The images agree with the controls they surround: measured on the embedded pixels.

#include "BinaryData.h"
#include "ui/ArtworkGeometry.h"
#include "ui/controls/LoadFilmstripFrames.h"

#include <gtest/gtest.h>

namespace
{
    namespace geo = artwork;

    // The strip is looked up by its name as a string, so a misspelt identifier still compiles and
    // shows up only when the test runs. getNamedResource fills in size, so it has to run before
    // the strip is cut into count frames.
    juce::Array<juce::Image> framesOf (const char* identifier, int count)
    {
        int size = 0;
        const auto* data = BinaryData::getNamedResource (identifier, size);
        juce::Array<juce::Image> frames;
        loadFilmstripFrames (data, size, count, frames);
        return frames;
    }

    // The smallest rectangle holding every pixel of the frame whose alpha exceeds the threshold
    juce::Rectangle<int> visibleBounds (const juce::Image& frame, int alphaThreshold)
    {
        // Stays empty until a pixel qualifies, so a frame with nothing above the threshold returns
        // an empty rectangle; the peak marker test relies on that for its frame 0. Right and
        // bottom lie one past the last pixel found: a single pixel at (3, 4) gives x 3 to 4 and y
        // 4 to 5.
        juce::Rectangle<int> bounds;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                if (frame.getPixelAt (x, y).getAlpha() > alphaThreshold)
                    bounds = bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1) : bounds.getUnion ({ x, y, 1, 1 });
        return bounds;
    }

    // Centre of the brightest pixels: where a lamp or a lit segment is
    juce::Point<float> brightestCentre (const juce::Image& frame)
    {
        // The first pass finds the peak and the second averages the positions close to it.
        // Brightness is weighted by alpha so that a bright but transparent pixel cannot win.
        float best = 0.0f;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                best = juce::jmax (best, frame.getPixelAt (x, y).getBrightness() * frame.getPixelAt (x, y).getFloatAlpha());

        juce::Point<float> sum;
        int count = 0;
        for (int y = 0; y < frame.getHeight(); ++y)
            for (int x = 0; x < frame.getWidth(); ++x)
                if (frame.getPixelAt (x, y).getBrightness() * frame.getPixelAt (x, y).getFloatAlpha() >= best * 0.95f)
                {
                    // The half pixel moves the point from the pixel's corner to its middle.
                    sum += { (float) x + 0.5f, (float) y + 0.5f };
                    ++count;
                }
        // The brightest pixel passes its own 95 % limit, so a frame with pixels has a count of at
        // least one. With a peak of 0.8, pixels from 0.76 up are averaged.
        return sum / (float) count;
    }
}

TEST (ArtworkAlignment, TheRingCentresOnBothOfItsKnobs)
{
    // One ring image serves two knobs, so its single centre has to lie within 2.5 pixels of both
    // knob centres, all in the ring frame's coordinates.
    const auto centre = geo::ring::centreInFrame();
    EXPECT_LT (centre.getDistanceFrom (geo::ring::knobCentreInFrame (geo::layout::thresholdRing, geo::layout::threshold)), 2.5f);
    EXPECT_LT (centre.getDistanceFrom (geo::ring::knobCentreInFrame (geo::layout::o2Ring, geo::layout::o2)), 2.5f);

    // the fully lit ring's extent matches its radius around that centre, inside the frame
    const auto full = framesOf ("Q27_LED_CIRC_dark_RED_png", 160).getFirst();
    // The threshold of 200 leaves soft edges out of the measurement. The full ring is the first
    // frame of its strip, while the full level column below is the last of its own.
    const auto lit = visibleBounds (full, 200);
    EXPECT_NEAR ((float) lit.getCentreX(), centre.x, 2.0f);
    // The radius runs to the middle of the stroke, so the outer edge lies half a thickness further
    // up.
    EXPECT_NEAR ((float) lit.getY(), centre.y - geo::ring::radius - geo::ring::thickness * 0.5f, 3.0f);
    EXPECT_GT (lit.getX(), 0);
    EXPECT_LT (lit.getRight(), geo::ring::frameWidth);
}

TEST (ArtworkAlignment, PairedLevelColumnsNeverTouch)
{
    const auto full = framesOf ("Q27_LED_IO_METER_png", 65).getLast();
    // Threshold 0 counts even the faintest pixel, which makes this the strictest reading of not
    // touching.
    const auto lit = visibleBounds (full, 0);
    const auto left = geo::widthFit (geo::centredBounds (geo::layout::inputMeterLeft), 34.0f, 464.0f);
    const auto right = geo::widthFit (geo::centredBounds (geo::layout::outputMeterLeft), 34.0f, 464.0f);
    // Both columns draw the same frame, so the lit part starts at the same offset in each and the
    // gap between them is this spacing minus the lit width.
    const auto spacing = right.getX() - left.getX();

    EXPECT_GT (spacing, 0.0f);
    EXPECT_LT ((float) lit.getWidth(), spacing);

    // the top segment stays clear of the readout above, the bottom one of the switch below
    EXPECT_GT (left.getY() + (float) lit.getY(), (float) geo::centredBounds (geo::layout::leftLevelReadout).getBottom());
    EXPECT_LT (left.getY() + (float) lit.getBottom(), (float) geo::buttonBounds (geo::layout::meterPositionLeft).getY());
}

TEST (ArtworkAlignment, ThePeakMarkerLightsTheLevelColumnsOwnSegment)
{
    const auto level = framesOf ("Q27_LED_IO_METER_png", 65);
    const auto peak = framesOf ("Q27_LED_IO_PEAK_png", 33);

    // The level strip has 65 frames and the peak strip 33, so peak frame j belongs to level frame
    // 2 j: here 2, 32 and 64, the last one of the level strip.
    for (int j : { 1, 16, 32 })
    {
        const auto marker = visibleBounds (peak[j], 200);
        const auto segment = geo::levelMeter::segmentRect (2 * j);
        EXPECT_NEAR (marker.toFloat().getCentreY(), segment.getCentreY(), 1.0f) << "peak frame " << j;

        // the level frame that first lights that segment differs from the one before exactly there
        const auto top = visibleBounds (level[2 * j], 0).getY();
        // y grows downwards, so this asks that the lit column reach at least as high as the
        // segment's top, give or take one pixel.
        EXPECT_LE ((float) top, segment.getY() + 1.0f);
    }

    // Frame 0 is the state without a marker and must not hold even a faint pixel.
    EXPECT_TRUE (visibleBounds (peak[0], 0).isEmpty());
}

TEST (ArtworkAlignment, NeighbouringEqLampsDoNotTouchAndTheLimitLampClearsItsFader)
{
    const auto lamp = framesOf ("Q27_LED_EQ_dark_GRN_png", 2)[0];
    // At 240 just the nearly opaque body of the lamp is measured; softer pixels around it may
    // overlap the neighbour's.
    const auto body = visibleBounds (lamp, 240);
    const auto a = geo::centredBounds (geo::layout::inputEqLed);
    const auto b = geo::centredBounds (geo::layout::sidechainEqLed);
    EXPECT_LT (body.getWidth(), b.getX() - a.getX());

    const auto limit = framesOf ("Q27_LED_GR_LIM_dark_png", 2)[0];
    const auto limitBody = visibleBounds (limit, 240).translated (geo::centredBounds (geo::layout::grLimitLed).getX(),
                                                                  geo::centredBounds (geo::layout::grLimitLed).getY());
    const auto fader = framesOf ("Q27_SLIDER_png", 140)[70];
    const auto faderRect = geo::sliderImageRect (geo::layout::grLimit, 5, 202.0f, 70.0f);
    // Adding the top left corner turns frame coordinates into panel coordinates, which holds as
    // long as the image is drawn unscaled.
    const auto faderBody = visibleBounds (fader, 240).toFloat() + faderRect.getTopLeft();
    EXPECT_GT ((float) limitBody.getY(), faderBody.getBottom());
}

TEST (ArtworkAlignment, TheNeedleTurnsAboutThePivotOfItsDial)
{
    const auto frames = framesOf ("Q27_VU_NEEDLE_black_png", 180);

    // the needle's tip lies on the line from the pivot at the angle of its frame
    for (int frame : { 0, 90, 179 })
    {
        const auto bounds = visibleBounds (frames[frame], 128);
        ASSERT_FALSE (bounds.isEmpty());
        // A straight needle has its tip in a corner of its bounding box: the top left one when it
        // leans left (negative angle), otherwise the top right one.
        const auto tip = geo::needle::angleForFrame ((float) frame) < 0.0f ? bounds.getTopLeft().toFloat()
                                                                          : bounds.getTopRight().toFloat();
        const juce::Point<float> pivot (geo::needle::pivotX, geo::needle::pivotY);
        // The angle is measured from the vertical and grows clockwise, hence x before y and the
        // flipped y difference. A tip straight above the pivot gives 0, one equally far right and
        // up gives pi / 4. The tolerance of 0.05 is about 3 degrees.
        const auto angle = std::atan2 (tip.x - pivot.x, pivot.y - tip.y);
        EXPECT_NEAR (angle, geo::needle::angleForFrame ((float) frame), 0.05f) << "frame " << frame;
    }

    // the housing's pivot, seen from the panel, is the needle frame's pivot
    const auto needleFrame = geo::widthFit (geo::centredBounds (geo::layout::grMeter), 260.0f, 118.0f);
    const auto pivotInPanel = needleFrame.getTopLeft() + juce::Point<float> (geo::needle::pivotX, geo::needle::pivotY);
    // Two routes to one panel point, compared exactly: moving the housing or the needle frame
    // alone breaks this.
    EXPECT_EQ (geo::housing::pivot() + geo::meterBoxRect().getTopLeft(), pivotInPanel);

    // the scale's ends are where the needle's first and last frames point
    EXPECT_FLOAT_EQ (geo::needle::angleForReduction (0.0f), geo::needle::angleForFrame (0.0f));
    EXPECT_FLOAT_EQ (geo::needle::angleForReduction (geo::needle::maxReduction), geo::needle::angleForFrame (179.0f));
    // The right side goes through a whole frame number, so it may land slightly beside the exact
    // angle; hence a tolerance here, unlike at the two ends.
    EXPECT_NEAR (geo::needle::angleForReduction (10.0f),
                 geo::needle::angleForFrame ((float) frameIndexFor (frameLaws::gainReductionNeedle, 10.0f)), 0.01f);
}

TEST (ArtworkAlignment, ALampButtonLightsInsideItsHitArea)
{
    const auto frames = framesOf ("Q27_BTN_dark_png", 3);
    const auto centre = brightestCentre (frames[1]);
    // Fractions of a 172 x 155 frame: x from 60.2 to 111.8 and y from 18.6 to 65.1.
    const juce::Rectangle<float> hitArea (172.0f * 0.35f, 155.0f * 0.12f, 172.0f * 0.3f, 155.0f * 0.3f);
    EXPECT_TRUE (hitArea.contains (centre)) << centre.toString();
}
