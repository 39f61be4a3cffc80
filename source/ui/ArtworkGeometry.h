#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// What the interface images and the code that places them must agree on. The image generator
// (tools/imagegen) draws every scale, window and lamp from these numbers, and the panel places
// its controls with the same rectangles, so the printed artwork lines up with the controls by
// construction.
//
// Two design grids: grid A is 2334 x 692 units and gives rectangles by their top-left corner;
// grid B is 1167 x 346 units and gives rectangles by their centre. The backgrounds are drawn at
// 2334 x 692 pixels, so one grid-A unit is one background pixel.
namespace artwork
{
    constexpr float pi = 3.14159265358979f;

    constexpr int panelWidth = 2334;
    constexpr int panelHeight = 692;
    constexpr float designWidth = 1167.0f;
    constexpr float designHeight = 346.0f;

    // A rectangle of grid A: top-left corner and size
    struct GridRect
    {
        float x, y, w, h;
    };

    // A rectangle of grid B: centre and size
    struct CentredRect
    {
        float cx, cy, w, h;
    };

    //==============================================================================
    // Where the panel puts the controls that the artwork surrounds.
    namespace layout
    {
        // big knobs (slider style 1)
        constexpr GridRect threshold { 83.0f, 150.5f, 144.0f, 170.0f };
        constexpr GridRect ratio { 341.0f, 150.5f, 144.0f, 170.0f };
        constexpr GridRect knee { 601.0f, 150.5f, 144.0f, 170.0f };
        constexpr GridRect attack { 83.0f, 452.0f, 144.0f, 170.0f };
        constexpr GridRect release { 341.0f, 452.0f, 144.0f, 170.0f };
        constexpr GridRect sidechainHpf { 601.0f, 452.0f, 144.0f, 170.0f };
        constexpr GridRect lowBellFreq { 1596.0f, 150.5f, 144.0f, 170.0f };
        constexpr GridRect highBellFreq { 1855.0f, 150.5f, 144.0f, 170.0f };
        constexpr GridRect o2 { 2113.0f, 148.0f, 144.0f, 170.0f };
        constexpr GridRect masterOut { 2114.5f, 450.0f, 144.0f, 180.0f };
        constexpr GridRect inputTransformer { 1596.0f, 450.0f, 144.0f, 180.0f };
        constexpr GridRect outputTransformer { 1855.0f, 450.0f, 144.0f, 180.0f };

        // small knobs (style 4), trimmers (style 3), faders (styles 5 and 18)
        constexpr GridRect pressure { 229.5f, 148.0f, 114.0f, 90.0f };
        constexpr GridRect clipper { 1169.0f, 545.0f, 114.0f, 90.0f };
        constexpr GridRect mix { 2002.5f, 444.0f, 114.0f, 90.0f };
        constexpr GridRect clipperRelease { 1241.0f, 557.0f, 102.0f, 65.0f };
        constexpr GridRect inputTrim { 49.0f, 362.0f, 102.0f, 65.0f };
        constexpr GridRect outputTrim { 2196.0f, 364.0f, 102.0f, 65.0f };
        constexpr GridRect grLimit { 974.0f, 555.0f, 202.0f, 70.0f };
        constexpr GridRect lowBellGain { 1567.0f, 310.0f, 202.0f, 70.0f };
        constexpr GridRect highBellGain { 1827.0f, 310.0f, 202.0f, 70.0f };
        constexpr GridRect linkAmount { 1313.0f, 415.0f, 81.0f, 140.0f };

        // switch displays
        constexpr GridRect clipPosition { 318.0f, 6.0f, 128.0f, 38.0f };
        constexpr GridRect transformerHpf { 564.0f, 6.0f, 67.0f, 38.0f };
        constexpr GridRect midSide { 2131.0f, 6.5f, 74.0f, 38.0f };
        constexpr GridRect oversamplingType { 512.0f, 6.0f, 46.0f, 38.0f };
        constexpr GridRect eqPage { 2008.0f, 152.5f, 96.0f, 38.0f };
        constexpr GridRect band1Type { 1513.0f, 152.5f, 88.0f, 38.0f };
        constexpr GridRect band2Type { 1770.0f, 152.5f, 88.0f, 38.0f };
        constexpr GridRect inputClass { 1520.0f, 456.5f, 72.0f, 38.0f };
        constexpr GridRect outputClass { 1777.0f, 456.5f, 72.0f, 38.0f };
        constexpr GridRect mixPosition { 2075.5f, 611.0f, 90.0f, 36.0f };
        constexpr GridRect o2Position { 2075.5f, 310.0f, 90.0f, 36.0f };
        constexpr GridRect sidechainFilterOrder { 685.5f, 611.0f, 98.0f, 36.0f };
        constexpr GridRect themeSelector { 2282.0f, 68.0f, 30.0f, 68.0f };

        // image toggles
        constexpr GridRect bypass { 6.0f, 6.0f, 60.0f, 38.0f };
        constexpr GridRect delta { 70.0f, 6.0f, 58.0f, 38.0f };
        constexpr GridRect outputPhase { 132.0f, 6.0f, 58.0f, 38.0f };
        constexpr GridRect inputPhase { 194.0f, 6.0f, 58.0f, 38.0f };
        constexpr GridRect sidechain { 256.0f, 6.0f, 58.0f, 38.0f };
        constexpr GridRect oversampling { 448.0f, 6.0f, 60.0f, 38.0f };
        constexpr GridRect mod { 632.0f, 6.0f, 65.0f, 38.0f };
        constexpr GridRect compare { 1504.0f, 6.0f, 96.0f, 38.0f };
        constexpr GridRect copyToOtherSlot { 1605.0f, 6.0f, 64.0f, 38.0f };
        constexpr GridRect brickwall { 1701.0f, 6.0f, 75.0f, 38.0f };
        constexpr GridRect soloMidSide { 2209.0f, 6.0f, 36.0f, 38.0f };
        constexpr GridRect settingsMenu { 2266.0f, 6.0f, 62.0f, 38.0f };
        constexpr GridRect expander { 423.0f, 123.0f, 172.0f, 155.0f };
        constexpr GridRect kneeType { 683.0f, 123.0f, 172.0f, 155.0f };
        constexpr GridRect autoAttack { 165.0f, 428.0f, 172.0f, 155.0f };
        constexpr GridRect autoRelease { 424.0f, 428.0f, 172.0f, 155.0f };
        constexpr GridRect sidechainListen { 682.0f, 428.0f, 172.0f, 155.0f };
        constexpr GridRect link { 1268.0f, 529.0f, 172.0f, 155.0f };
        constexpr GridRect eq1 { 1471.0f, 214.0f, 172.0f, 155.0f };
        constexpr GridRect eq2 { 1727.0f, 214.0f, 172.0f, 155.0f };
        constexpr GridRect attackGroove { 182.0f, 589.0f, 79.0f, 79.0f };
        constexpr GridRect releaseGroove { 308.0f, 589.0f, 79.0f, 79.0f };
        constexpr GridRect meterPositionLeft { 862.0f, 597.0f, 50.0f, 35.0f };
        constexpr GridRect meterPositionRight { 1408.0f, 597.0f, 50.0f, 35.0f };
        constexpr GridRect clipMeterMode { 1131.0f, 370.0f, 91.0f, 34.0f };
        constexpr GridRect meterMode { 1124.0f, 119.0f, 69.0f, 37.0f };
        constexpr GridRect meterReset { 579.0f, 69.0f, 140.0f, 15.0f };
        constexpr GridRect saveSize { 2264.0f, 660.0f, 70.0f, 32.0f };

        // meters, lamps, readouts and bars (grid B)
        constexpr CentredRect thresholdRing { 76.65f, 103.5f, 100.0f, 90.47f };
        constexpr CentredRect o2Ring { 1092.0f, 103.5f, 100.0f, 90.47f };
        constexpr CentredRect inputEqLed { 1018.5f, 67.25f, 39.5f, 39.5f };
        constexpr CentredRect sidechainEqLed { 1037.25f, 67.25f, 39.5f, 39.5f };
        constexpr CentredRect inputMeterLeft { 430.5f, 188.75f, 17.0f, 227.5f };
        constexpr CentredRect outputMeterLeft { 440.0f, 188.75f, 17.0f, 227.5f };
        constexpr CentredRect inputMeterRight { 719.5f, 188.75f, 17.0f, 227.5f };
        constexpr CentredRect outputMeterRight { 729.0f, 188.75f, 17.0f, 227.5f };
        constexpr CentredRect grMeter { 583.0f, 119.0f, 130.0f, 59.0f };
        constexpr CentredRect clipMeter { 580.0f, 174.3f, 157.5f, 12.25f };
        constexpr CentredRect meterColourButton { 581.5f, 113.0f, 150.0f, 70.0f };
        constexpr CentredRect grLimitLed { 509.25f, 314.75f, 43.5f, 43.5f };
        constexpr CentredRect clipReadout { 635.0f, 194.0f, 40.0f, 12.0f };
        constexpr CentredRect inputLevelReadout { 552.0f, 69.5f, 45.0f, 12.0f };
        constexpr CentredRect outputLevelReadout { 606.5f, 69.5f, 45.0f, 12.0f };
        constexpr CentredRect grReadout { 634.0f, 139.0f, 30.0f, 12.0f };
        constexpr CentredRect leftLevelReadout { 439.0f, 66.0f, 45.0f, 12.0f };
        constexpr CentredRect rightLevelReadout { 718.0f, 66.0f, 45.0f, 12.0f };
        constexpr CentredRect brickwallThreshold { 917.0f, 12.0f, 52.0f, 17.0f };
        constexpr CentredRect brickwallRelease { 973.25f, 12.0f, 52.0f, 17.0f };
        constexpr CentredRect brickwallMeter { 1030.0f, 12.0f, 54.5f, 17.0f };
        constexpr CentredRect soul { 377.5f, 12.0f, 54.0f, 19.0f };
        constexpr CentredRect presetBar { 580.0f, 12.0f, 315.0f, 19.0f };

        // The needle meter's housing is drawn stretched into this rectangle, not rounded.
        constexpr CentredRect grMeterBox { 580.0f, 127.25f, 169.0f, 169.5f };
    }

    //==============================================================================
    // Placement at a panel size, with the truncations the panel applies.
    inline juce::Rectangle<int> sliderBounds (GridRect r, float w = panelWidth, float h = panelHeight)
    {
        const auto iw = (int) (r.w * 0.5f * w / designWidth);
        const auto ih = (int) (r.h * 0.5f * h / designHeight);
        return { (int) (w * r.x * 0.5f / designWidth), (int) (h * r.y * 0.5f / designHeight), iw, ih };
    }

    inline juce::Rectangle<int> buttonBounds (GridRect r, float w = panelWidth, float h = panelHeight)
    {
        return { (int) (r.x * w * 0.5f / designWidth), (int) (r.y * h * 0.5f / designHeight),
                 (int) (r.w * 0.5f * w / designWidth), (int) (r.h * 0.5f * h / designHeight) };
    }

    inline juce::Rectangle<int> centredBounds (CentredRect r, float w = panelWidth, float h = panelHeight)
    {
        const auto bw = (int) (w * r.w / designWidth);
        const auto bh = (int) (h * r.h / designHeight);
        return { (int) (w * r.cx / designWidth) - bw / 2, (int) (h * r.cy / designHeight) - bh / 2, bw, bh };
    }

    // A frame of frameWidth x frameHeight spread over the full width of the bounds, centred vertically
    inline juce::Rectangle<float> widthFit (juce::Rectangle<int> bounds, float frameWidth, float frameHeight)
    {
        const auto b = bounds.toFloat();
        const auto fittedHeight = frameHeight / frameWidth * b.getWidth();
        return { b.getX(), b.getY() + b.getHeight() / 2.0f - fittedHeight / 2.0f, b.getWidth(), fittedHeight };
    }

    // What the panel hands a slider look of the given style (its image bounds) for a slider of
    // iw x ih pixels: the frame's width and height and its centre, where 0 asks the look for its
    // default (the whole height, the horizontal centre); and the drag factor, the pixels of a
    // full-range drag per pixel of the slider's width.
    struct SliderImageGeometry
    {
        float width, height, centreX, centreY, dragFactor;
    };

    inline SliderImageGeometry sliderImageGeometry (int style, float iw, float ih)
    {
        if ((style >= 7 && style <= 12) || style == 16 || style == 17)
            return { iw * 0.5f, ih * 0.5f, iw * 0.5f, ih * 0.5f, 1.0f };
        if (style == 2 || style == 6 || style == 13 || style == 14 || style == 15)
            return { iw, ih, iw * 0.5f, ih * 0.5f, 1.0f };
        if (style == 3) return { iw * 0.3f, 0.0f, 0.0f, ih * 0.29f, 2.5f };
        if (style == 4) return { iw * 0.5f, 0.0f, 0.0f, ih * 0.33f, 2.5f };
        if (style == 5) return { iw, 0.0f, 0.0f, ih * 0.5f, 0.9f };
        if (style == 18) return { iw * 0.6666667f, 0.0f, 0.0f, ih * 0.46f, 1.5f };
        return { iw, 0.0f, 0.0f, ih * 0.42f, 2.5f };
    }

    // Where a slider look of the given style draws its frame (frameWidth x frameHeight), in panel
    // pixels: the frame keeps its proportions, its height following the width
    inline juce::Rectangle<float> sliderImageRect (GridRect r, int style, float frameWidth, float frameHeight,
                                                   float w = panelWidth, float h = panelHeight)
    {
        const auto bounds = sliderBounds (r, w, h);
        const auto iw = (float) bounds.getWidth();
        const auto ih = (float) bounds.getHeight();
        const auto geometry = sliderImageGeometry (style, iw, ih);
        const auto centreX = geometry.centreX > 0.0f ? geometry.centreX : iw / 2.0f;

        const auto imageHeight = geometry.width * (frameHeight / frameWidth);
        return { (float) bounds.getX() + centreX - geometry.width / 2.0f,
                 (float) bounds.getY() + geometry.centreY - imageHeight / 2.0f,
                 geometry.width, imageHeight };
    }

    inline juce::Rectangle<float> meterBoxRect (float w = panelWidth, float h = panelHeight)
    {
        const auto bw = w * layout::grMeterBox.w / designWidth;
        const auto bh = h * layout::grMeterBox.h / designHeight;
        return { w * layout::grMeterBox.cx / designWidth - bw * 0.5f,
                 h * layout::grMeterBox.cy / designHeight - bh * 0.5f, bw, bh };
    }

    //==============================================================================
    // Rotary controls turn clockwise from the lower left to the lower right; angles are in
    // radians, clockwise from twelve o'clock, as juce::Path::addCentredArc takes them.
    namespace knob
    {
        constexpr float startAngle = -0.75f * pi;
        constexpr float endAngle = 0.75f * pi;

        inline float angleFor (float proportion) { return startAngle + proportion * (endAngle - startAngle); }

        constexpr int bigFrameSize = 144;
        constexpr float bigBodyRadius = 47.0f;   // the cap and its skirt, in frame pixels
        constexpr float bigSkirtRadius = 54.0f;
        constexpr float scaleInnerRadius = 61.0f; // printed ticks around a big knob, in background pixels
        constexpr float scaleOuterRadius = 68.0f;
        constexpr float scaleTextRadius = 82.0f;

        constexpr int smallFrameSize = 57;
        constexpr int screwFrameSize = 34;
    }

    // Centre of the frame that the look of the given style draws for the control, in background pixels
    inline juce::Point<float> controlCentre (GridRect r, int style, float frameWidth, float frameHeight)
    {
        return sliderImageRect (r, style, frameWidth, frameHeight).getCentre();
    }

    inline juce::Point<float> bigKnobCentre (GridRect r)
    {
        return controlCentre (r, 1, (float) knob::bigFrameSize, (float) knob::bigFrameSize);
    }

    //==============================================================================
    // The ring of light around the threshold and O2 knobs: 160 frames of 205 x 176, drawn by the
    // width-fit rule into the ring's rectangle. Its arc follows the knob's sweep; its centre is
    // where the knob's centre falls inside the ring's frame.
    namespace ring
    {
        constexpr int frameWidth = 205;
        constexpr int frameHeight = 176;
        constexpr int frames = 160;
        constexpr float radius = 82.0f;       // centre line of the lit arc, in frame pixels
        constexpr float thickness = 6.0f;

        inline juce::Rectangle<float> frameRect (CentredRect ringRect)
        {
            return widthFit (centredBounds (ringRect), (float) frameWidth, (float) frameHeight);
        }

        // The knob's centre seen in the ring frame around it
        inline juce::Point<float> knobCentreInFrame (CentredRect ringRect, GridRect knobRect)
        {
            const auto rect = frameRect (ringRect);
            const auto scale = (float) frameWidth / rect.getWidth();
            return (bigKnobCentre (knobRect) - rect.getTopLeft()) * scale;
        }

        // One centre for both rings: the mean of where their two knobs fall (they differ by about
        // two pixels, which the ring's thickness hides)
        inline juce::Point<float> centreInFrame()
        {
            const auto a = knobCentreInFrame (layout::thresholdRing, layout::threshold);
            const auto b = knobCentreInFrame (layout::o2Ring, layout::o2);
            return (a + b) * 0.5f;
        }
    }

    //==============================================================================
    // Level meter columns: 65 level frames and 33 peak frames of 34 x 464, drawn by the width-fit
    // rule. The column has 64 segments; level frame k lights segments 1 to k, peak frame j lights
    // segment 2j alone, so the marker sits on the column's own segments.
    namespace levelMeter
    {
        constexpr int frameWidth = 34;
        constexpr int frameHeight = 464;
        constexpr int levelFrames = 65;
        constexpr int peakFrames = 33;
        constexpr int segments = 64;

        // The input and output columns of one side overlap (their centres are 19 pixels apart):
        // the segments stay this narrow so that the two columns never touch.
        constexpr float segmentLeft = 10.0f;
        constexpr float segmentWidth = 14.0f;
        constexpr float columnBottom = 444.0f;
        constexpr float segmentPitch = 6.75f;
        constexpr float segmentHeight = 4.75f;

        // Segment k, counted from 1 at the bottom, in frame pixels
        inline juce::Rectangle<float> segmentRect (int k)
        {
            const auto bottom = columnBottom - (float) (k - 1) * segmentPitch;
            return { segmentLeft, bottom - segmentHeight, segmentWidth, segmentHeight };
        }

        // Height above columnBottom at which a level in dB lights its segment, in frame pixels
        inline float heightForLevel (float decibels)
        {
            const auto p = juce::jlimit (0.0f, 1.0f, (decibels + 60.0f) / 60.0f);
            return std::pow (p, 2.2f) * (float) segments * segmentPitch;
        }

        // The level that the segment's top stands for: used to colour the segments
        inline float levelForSegment (int k)
        {
            return std::pow ((float) k / (float) segments, 1.0f / 2.2f) * 60.0f - 60.0f;
        }
    }

    //==============================================================================
    // The needle meter: 180 needle frames of 260 x 118 drawn 1:1 over the housing of 338 x 339.
    // The pivot lies below the frame, hidden under the housing's shroud; the needle turns
    // linearly with the frame index from restAngle to fullAngle, so the reduction g (dB) points
    // at angleForReduction (g), which is where the housing prints its scale.
    namespace needle
    {
        constexpr int frameWidth = 260;
        constexpr int frameHeight = 118;
        constexpr int frames = 180;
        constexpr float maxReduction = 21.8f;
        constexpr float skew = 1.02f;

        constexpr float pivotX = 130.0f;     // in frame pixels
        constexpr float pivotY = 156.0f;
        constexpr float restAngle = -0.78f;  // radians, clockwise from vertical
        constexpr float fullAngle = 0.78f;
        constexpr float tipRadius = 146.0f;
        constexpr float shroudRadius = 60.0f; // the needle shows from here outwards

        inline float angleForFrame (float frame) { return restAngle + (fullAngle - restAngle) * frame / (float) (frames - 1); }

        inline float angleForReduction (float decibels)
        {
            const auto x = std::pow (juce::jlimit (0.0f, 1.0f, decibels / maxReduction), skew);
            return restAngle + (fullAngle - restAngle) * x;
        }
    }

    // The needle meter housing (338 x 339) and what lies on it, in housing pixels
    namespace housing
    {
        constexpr int width = 338;
        constexpr int height = 339;

        // Housing pixels of a rectangle given in panel pixels at the full panel size
        inline juce::Rectangle<float> fromPanel (juce::Rectangle<float> r)
        {
            const auto box = meterBoxRect();
            return r.translated (-box.getX(), -box.getY());
        }

        inline juce::Rectangle<float> needleFrame()
        {
            return fromPanel (widthFit (centredBounds (layout::grMeter), (float) needle::frameWidth, (float) needle::frameHeight));
        }

        inline juce::Point<float> pivot()
        {
            return needleFrame().getTopLeft() + juce::Point<float> (needle::pivotX, needle::pivotY);
        }

        // The face under the needle: the area the colour button covers
        inline juce::Rectangle<float> face() { return fromPanel (centredBounds (layout::meterColourButton).toFloat()); }

        inline juce::Rectangle<float> inputReadout() { return fromPanel (centredBounds (layout::inputLevelReadout).toFloat()); }
        inline juce::Rectangle<float> outputReadout() { return fromPanel (centredBounds (layout::outputLevelReadout).toFloat()); }
        inline juce::Rectangle<float> grReadout() { return fromPanel (centredBounds (layout::grReadout).toFloat()); }
        inline juce::Rectangle<float> clipReadout() { return fromPanel (centredBounds (layout::clipReadout).toFloat()); }
        inline juce::Rectangle<float> meterModeSwitch() { return fromPanel (buttonBounds (layout::meterMode).toFloat()); }
        inline juce::Rectangle<float> clipModeSwitch() { return fromPanel (buttonBounds (layout::clipMeterMode).toFloat()); }
    }

    //==============================================================================
    // The clip meter: 100 frames of 319 x 35 drawn by the width-fit rule into the clip window of
    // the housing. The bar lights from its right end; clip amount c (dB) lights the fraction
    // litFraction (c) of it.
    namespace clipBar
    {
        constexpr int frameWidth = 319;
        constexpr int frameHeight = 35;
        constexpr int frames = 100;
        constexpr float maxClip = 9.0f;
        constexpr float skew = 0.9f;
        constexpr float barLeft = 12.0f;   // in frame pixels
        constexpr float barTop = 12.0f;
        constexpr float barWidth = 295.0f;
        constexpr float barHeight = 11.0f;

        inline juce::Rectangle<float> bar() { return { barLeft, barTop, barWidth, barHeight }; }

        inline float litFraction (float decibels) { return std::pow (juce::jlimit (0.0f, 1.0f, decibels / maxClip), skew); }

        inline juce::Rectangle<float> frameInHousing()
        {
            return housing::fromPanel (widthFit (centredBounds (layout::clipMeter), (float) frameWidth, (float) frameHeight));
        }

        // x in housing pixels of the bar's point that clip amount c reaches
        inline float housingXForClip (float decibels)
        {
            const auto frame = frameInHousing();
            const auto scale = frame.getWidth() / (float) frameWidth;
            return frame.getX() + (barLeft + barWidth - barWidth * litFraction (decibels)) * scale;
        }
    }

    //==============================================================================
    // Lamps. Neighbouring EQ lamps are 37 pixels apart and their 79-pixel frames overlap, so the
    // lit body stays small and everything around it transparent; the limit lamp sits below the
    // GR-limit fader, whose frame is opaque only between rows fader::capTop and fader::capBottom.
    namespace lamp
    {
        constexpr int eqFrameSize = 79;
        constexpr float eqRadius = 12.5f;
        constexpr int limitFrameSize = 87;
        constexpr float limitRadius = 12.5f;

        // the round lamp button, 172 x 155 frames: the lamp lies in the button's hit area
        constexpr int buttonFrameWidth = 172;
        constexpr int buttonFrameHeight = 155;
        constexpr float buttonCentreX = 86.0f;
        constexpr float buttonCentreY = 42.0f;
        constexpr float buttonRadius = 23.0f;
    }

    namespace fader
    {
        constexpr int frameWidth = 202;
        constexpr int frameHeight = 70;
        constexpr int frames = 140;
        constexpr float trackLeft = 24.0f;
        constexpr float trackRight = 178.0f;
        constexpr float capTop = 16.0f;
        constexpr float capBottom = 54.0f;

        constexpr int verticalWidth = 54;
        constexpr int verticalHeight = 132;
        constexpr int verticalFrames = 100;
        constexpr float verticalTrackTop = 18.0f;
        constexpr float verticalTrackBottom = 114.0f;
    }
}
