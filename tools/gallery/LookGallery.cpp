/*
 * Stages controls for still pictures and arranges the results on a captioned sheet. A page puts a
 * slider or button on a PanelBackdrop, sets its state directly or through synthetic mouse events,
 * and passes the panel's snapshots to a Sheet. The sheet only collects rows and cells until
 * render() measures them all, creates an image of that size and paints it. Controls keep a plain
 * pointer to the look they are given, so the caller owns both and must keep the look alive as long
 * as the control uses it.
 */
#include "LookGallery.h"

#include "BinaryData.h"
#include "compat/JuceCompat.h"
#include "ui/ArtworkGeometry.h"

namespace gallery
{
    namespace
    {
        constexpr int margin = 24;
        constexpr int spacing = 14;
        constexpr int titleHeight = 44;
        constexpr int headingHeight = 30;
        constexpr int captionHeight = 24;
        constexpr int maxLineWidth = 1900;

        juce::Image backgroundFor (int theme)
        {
            // Any value other than 0 and 2 falls back to the bright artwork, so an unknown theme
            // still gets a background.
            switch (theme)
            {
                case 0:  return juce::ImageCache::getFromMemory (BinaryData::_Q27_BKG_dark_png, BinaryData::_Q27_BKG_dark_pngSize);
                case 2:  return juce::ImageCache::getFromMemory (BinaryData::_Q27_BKG_grey_png, BinaryData::_Q27_BKG_grey_pngSize);
                default: return juce::ImageCache::getFromMemory (BinaryData::_Q27_BKG_bright_png, BinaryData::_Q27_BKG_bright_pngSize);
            }
        }
    }

    juce::MouseEvent mouseEvent (juce::Component& c, juce::ModifierKeys mods, int clicks)
    {
        // The event describes a press that has not moved: one time and one point serve both as the
        // current ones and as those of the mouse-down, and the drag flag is false. The point is
        // (1, 1) whatever the component's size, so code that depends on where the mouse is sees
        // the top left corner.
        const auto now = juce::Time::getCurrentTime();
        const juce::Point<float> at { 1.0f, 1.0f };
        return { juce::Desktop::getInstance().getMainMouseSource(), at, mods, juce::MouseInputSource::defaultPressure,
                 0.0f, 0.0f, 0.0f, 0.0f, &c, &c, now, at, now, clicks, false };
    }

    PanelBackdrop::PanelBackdrop (int theme) : background (backgroundFor (theme))
    {
        setSize (artwork::panelWidth, artwork::panelHeight);
    }

    void PanelBackdrop::paint (juce::Graphics& g)
    {
        g.drawImage (background, getLocalBounds().toFloat(), juce::RectanglePlacement::stretchToFit);
    }

    juce::Image PanelBackdrop::snapshot (juce::Rectangle<int> area, int around)
    {
        // Clipping to the panel keeps the picture free of empty borders, but makes it smaller near
        // an edge: an area starting at x = 5 with 16 around it begins at 0, not -11, so the
        // control sits off centre.
        return createComponentSnapshot (area.expanded (around).getIntersection (getLocalBounds()));
    }

    //==============================================================================
    Sheet::Sheet (const juce::String& sheetTitle) : title (sheetTitle) {}

    void Sheet::startRow (const juce::String& heading)
    {
        rows.push_back ({ heading, {} });
    }

    void Sheet::add (const juce::String& caption, const juce::Image& picture)
    {
        // A picture added before any startRow opens a row with an empty heading, so back() below
        // has a row to return.
        if (rows.empty())
            startRow ({});

        rows.back().cells.push_back ({ caption, picture });
    }

    juce::Image Sheet::render() const
    {
        // Lay the cells out first: a row's cells run left to right and wrap at the widest line
        struct Placed
        {
            const Cell* cell;
            juce::Rectangle<int> area; // picture and caption
        };

        struct Heading
        {
            juce::String text;
            int y;
        };

        std::vector<Placed> placed;
        std::vector<Heading> headings;
        // The layout pass moves y down from 24 + 44 = 68 and widens the sheet as cells need it,
        // from at least 600 pixels. Both must be final before the image can be created.
        auto y = margin + titleHeight;
        auto width = 600;

        for (auto& row : rows)
        {
            headings.push_back ({ row.heading, y });
            y += headingHeight;

            auto x = margin;
            auto lineHeight = 0;

            for (auto& cell : row.cells)
            {
                // Narrow pictures still get 90 pixels, to leave room for the caption.
                const auto cellWidth = juce::jmax (cell.picture.getWidth(), 90);

                // The first test keeps a picture wider than the limit on the line it starts,
                // instead of leaving an empty line above it. With cells 300 wide, the sixth starts
                // at 1594 and ends at 1894, which fits; the seventh would start at 1908 and wraps.
                if (x > margin && x + cellWidth > maxLineWidth)
                {
                    x = margin;
                    y += lineHeight + captionHeight + spacing;
                    lineHeight = 0;
                }

                // Points into the sheet's own rows, which stay unchanged while this const method
                // runs, so the pointer holds until the drawing pass.
                placed.push_back ({ &cell, { x, y, cellWidth, cell.picture.getHeight() } });
                x += cellWidth + spacing;
                lineHeight = juce::jmax (lineHeight, cell.picture.getHeight());
                // Takes back the spacing after the last cell and adds the right margin, so six
                // cells of 300 give 1908 - 14 + 24 = 1918: the line limit does not include that
                // margin.
                width = juce::jmax (width, x - spacing + margin);
            }

            // Closes the row's last line. A row without cells still takes 30 + 24 + 14 = 68
            // pixels.
            y += lineHeight + captionHeight + spacing;
        }

        juce::Image sheet (juce::Image::RGB, width, y + margin, true);
        juce::Graphics g (sheet);
        g.fillAll (juce::Colour (0xff3a3a3a));

        g.setColour (juce::Colours::white);
        g.setFont (compat::makeFont (26.0f, juce::Font::bold));
        g.drawText (title, margin, margin, width - 2 * margin, titleHeight - 8, juce::Justification::centredLeft);

        g.setColour (juce::Colour (0xffe0e0e0));
        g.setFont (compat::makeFont (18.0f, juce::Font::bold));

        for (auto& heading : headings)
            g.drawText (heading.text, margin, heading.y, width - 2 * margin, headingHeight - 6, juce::Justification::bottomLeft);

        g.setFont (compat::makeFont (15.0f));

        for (auto& p : placed)
        {
            const auto& picture = p.cell->picture;
            // Centres a picture narrower than its cell: one 60 wide in a cell of 90 is drawn 15
            // pixels in. Images take on the opacity of the current colour, so the colours set
            // before this must stay fully opaque.
            g.drawImageAt (picture, p.area.getX() + (p.area.getWidth() - picture.getWidth()) / 2, p.area.getY());
            g.setColour (juce::Colour (0xffc8c8c8));
            g.drawFittedText (p.cell->caption, p.area.getX(), p.area.getBottom() + 2, p.area.getWidth(), captionHeight - 4,
                              juce::Justification::centredTop, 1);
        }

        return sheet;
    }

    //==============================================================================
    void placeSlider (PanelBackdrop& panel, juce::Slider& slider, LAFs::SliderLAF& look, juce::Rectangle<int> bounds)
    {
        slider.setSliderStyle (juce::Slider::RotaryHorizontalVerticalDrag);
        slider.setLookAndFeel (&look);
        panel.addAndMakeVisible (slider);
        slider.setBounds (bounds);

        const auto iw = (float) bounds.getWidth();
        const auto ih = (float) bounds.getHeight();
        const auto geometry = artwork::sliderImageGeometry (look.getStyleId(), iw, ih);
        // The artwork's size and centre are worked out from the slider's bounds, so this has to be
        // repeated if the bounds change.
        look.setImageBounds (iw, ih, geometry.width, geometry.height, geometry.centreX, geometry.centreY);
        // The cast drops the fraction and could give 0 for a small slider, so the sensitivity is
        // held at 1 or more.
        slider.setMouseDragSensitivity (juce::jmax (1, (int) (geometry.dragFactor * iw)));
    }

    void placeButton (PanelBackdrop& panel, juce::Button& button, LAFs::ButtonLAF& look, juce::Rectangle<int> bounds)
    {
        // Makes a click flip the button's on/off state, as a toggle needs.
        button.setClickingTogglesState (true);
        button.setLookAndFeel (&look);
        panel.addAndMakeVisible (button);
        button.setBounds (bounds);

        const auto w = (float) bounds.getWidth();
        const auto h = (float) bounds.getHeight();

        // the meter-mode image takes two thirds of its button
        if (look.getImageId() == 20)
            look.setImageBounds (w, h, w * 0.6666667f, h * 0.6666667f, w * 0.5f, h * 0.5f);
        else
            look.setImageBounds (w, h, 0.0f, 0.0f, 0.0f, 0.0f);
    }

    void hover (LAFs::SliderLAF& look, juce::Slider& slider)
    {
        look.mouseEnter (mouseEvent (slider));

        // Runs the fade by calling the timer callback directly, so no message loop has to deliver
        // the ticks. It ends when the look stops its timer, or after 20 ticks if it does not.
        for (int tick = 0; tick < 20 && look.isTimerRunning (LAFs::SliderLAF::fadeInTimerId); ++tick)
            look.timerCallback (LAFs::SliderLAF::fadeInTimerId);
    }

    void click (juce::Component& control, juce::MouseListener& look, juce::ModifierKeys mods)
    {
        const auto previous = juce::ModifierKeys::currentModifiers;
        // The global modifiers are set as well as those in the event, so code that asks for the
        // current keys during the press gets the same answer. They are put back before the
        // release, which carries the modifiers only in its event.
        juce::ModifierKeys::currentModifiers = mods;
        const auto down = mouseEvent (control, mods);
        control.mouseDown (down);
        look.mouseDown (down);
        juce::ModifierKeys::currentModifiers = previous;

        const auto up = mouseEvent (control, mods);
        control.mouseUp (up);
        look.mouseUp (up);
    }
}
