#include "SliderLAF.h"

#include "BinaryData.h"
#include "LookSupport.h"
#include "compat/JuceCompat.h"
#include "ui/controls/LoadFilmstripFrames.h"

namespace LAFs
{
    namespace
    {

        struct Style
        {
            EmbeddedImage strip;
            int frames = 0;
            int positions = 0; // switch styles only
        };

        Style styleFor (int styleId, int theme)
        {
            switch (styleId)
            {
                case 1:
                    switch (theme)
                    {
                        case 0:  return { Q27_EMBEDDED_IMAGE (Q27_KNOB_BIG_dark_png), 160 };
                        case 1:  return { Q27_EMBEDDED_IMAGE (Q27_KNOB_BIG_bright_png), 160 };
                        case 2:  return { Q27_EMBEDDED_IMAGE (Q27_KNOB_BIG_grey_png), 160 };
                        default: return {};
                    }
                case 2:  return { Q27_EMBEDDED_IMAGE (Q27_BTN_theme_png), 3, 3 };
                case 3:  return { Q27_EMBEDDED_IMAGE (Q27_KNOB_SCRW_png), 140 };
                case 4:  return { Q27_EMBEDDED_IMAGE (Q27_KNOB_SML_png), 140 };
                case 5:  return { Q27_EMBEDDED_IMAGE (Q27_SLIDER_png), 140 };
                case 6:  return { Q27_EMBEDDED_IMAGE (ICON_05_TX_png), 5, 5 };
                case 7:  return { Q27_EMBEDDED_IMAGE (Q27_DISP_EQ1_mode_GRN_png), 3, 3 };
                case 8:  return { Q27_EMBEDDED_IMAGE (Q27_DISP_EQ2_mode_GRN_png), 3, 3 };
                case 9:  return { Q27_EMBEDDED_IMAGE (Q27_DISP_EQ1_mode_YLW_png), 3, 3 };
                case 10: return { Q27_EMBEDDED_IMAGE (Q27_DISP_EQ2_mode_YLW_png), 3, 3 };
                case 11: return { Q27_EMBEDDED_IMAGE (Q27_DISP_EQ_routing_png), 2, 2 };
                case 12: return { Q27_EMBEDDED_IMAGE (Q27_DISP_SAT_mode_png), 3, 3 };
                case 13: return { Q27_EMBEDDED_IMAGE (ICON_05_clip_routing_png), 5, 5 };
                case 14: return { Q27_EMBEDDED_IMAGE (ICON_22_MS_png), 3, 3 };
                case 15: return { Q27_EMBEDDED_IMAGE (ICON_07_os_type_png), 3, 3 };
                case 16: return { Q27_EMBEDDED_IMAGE (Q27_DISP_SC_FLT_mode_png), 2, 2 };
                case 17: return { Q27_EMBEDDED_IMAGE (Q27_DISP_MIX_POS_mode_png), 2, 2 };
                case 18: return { Q27_EMBEDDED_IMAGE (Q27_SLIDER_vert_png), 100 };
                default: return {};
            }
        }

        constexpr auto fadeInStep = 0.2f;
        constexpr auto fadeOutStep = 0.1f;
        constexpr int fadeInIntervalMs = 25;
        constexpr int fadeOutIntervalMs = 50;
        constexpr int fadeOutCheckIntervalMs = 1000;
    }

    SliderLAF::SliderLAF (int style, bool isDiscrete)
        : styleId (style), discrete (isDiscrete)
    {
        loadImages (styleId);
    }

    SliderLAF::~SliderLAF()
    {
        if (auto* s = slider.getComponent())
        {
            s->removeListener (this);
            s->removeKeyListener (this);
            looks::releaseControl (*s, *this, *this);
        }
    }

    void SliderLAF::loadImages (int style)
    {
        const auto chosen = styleFor (style, theme);

        // a style without a strip keeps the frame count it had, with null frames
        if (chosen.frames > 0)
            numFrames = chosen.frames;

        if (chosen.positions > 0)
            numPositions = chosen.positions;

        loadFilmstripFrames (chosen.strip, numFrames, frames);
    }

    void SliderLAF::setTheme (int newTheme)
    {
        theme = newTheme;
        loadImages (styleId);
    }

    void SliderLAF::setImageBounds (float w, float h, float iw, float ih, float cx, float cy)
    {
        geometry.set (w, h, iw, ih, cx, cy, false);
        needsAttach = true;
    }

    //==============================================================================
    void SliderLAF::drawRotarySlider (juce::Graphics& g, int, int, int, int, float sliderPos, float, float,
                                      juce::Slider& s)
    {
        if (needsAttach)
            attachTo (s);

        // the frame keeps its proportions: its height follows the width, not imageHeight
        const auto& r = geometry;
        const auto drawnHeight = r.imageWidth * looks::frameAspect (frames);

        if (r.imageCentreX > 0.0f || r.imageCentreY > 0.0f || r.imageWidth > 0.0f || r.imageHeight > 0.0f)
            imageRect = { r.imageCentreX - r.imageWidth / 2.0f, r.imageCentreY - drawnHeight / 2.0f, r.imageWidth, drawnHeight };
        else
            imageRect = { 0.0f, 0.0f, r.imageWidth, drawnHeight };

        int index = 0;

        if (discrete)
        {
            index = (int) s.getValue();
        }
        else
        {
            lastFrameIndex = frameIndexForPosition (sliderPos, (float) (numFrames - 1));
            index = forceFrame ? forcedFrame : lastFrameIndex;
        }

        juce::Graphics::ScopedSaveState state (g);

        if (styleId == 15 && s.getValue() == 2.0)
            g.setOpacity (valueTwoOpacity);

        drawFilmstripFrame (g, frames, index, imageRect);
    }

    void SliderLAF::attachTo (juce::Slider& s)
    {
        // a look draws one slider: a new one takes the registrations from the old
        if (auto* previous = slider.getComponent(); previous != nullptr && previous != &s)
        {
            previous->removeListener (this);
            previous->removeKeyListener (this);
            previous->removeMouseListener (this);
        }

        slider = &s;

        // each registration ignores a listener that is already there
        s.addListener (this);
        s.addMouseListener (this, true);
        s.addKeyListener (this);

        if (discrete)
        {
            // A switch is worked by the look's clicks alone. Disabled from the start, the slider
            // never begins a drag of its own, so no host gesture can hang on a drag end that a
            // slider disabled in the middle of its drag may not send.
            if (styleId != 0)
                s.setEnabled (false);

            if (valueLabel != nullptr && showValueBox)
                valueLabel->setVisible (false);
        }
        else
        {
            // the passed box size only tells the slider to rebuild its box; getSliderLayout places it
            s.setTextBoxStyle (showValueBox ? juce::Slider::TextBoxBelow : juce::Slider::NoTextBox, false,
                               (int) geometry.width, (int) (geometry.height * 0.01f));
        }

        if (valueLabel != nullptr && showValueBox)
            valueLabel->setAlpha (0.0f);

        needsAttach = false;
    }

    juce::Label* SliderLAF::createSliderTextBox (juce::Slider& s)
    {
        auto* label = juce::LookAndFeel_V2::createSliderTextBox (s);
        valueLabel = label;

        label->setJustificationType (juce::Justification::centred);
        label->setFont (valueBoxFont (s));
        label->setColour (juce::Label::textColourId, juce::Colour (0xffffffff));
        label->setColour (juce::Label::textWhenEditingColourId, juce::Colour (0xffffffff));
        label->setColour (juce::Label::backgroundColourId, juce::Colour (0x99000000));
        label->setColour (juce::Label::backgroundWhenEditingColourId, juce::Colour (0xff000000));
        label->setColour (juce::Label::outlineColourId, juce::Colour (0x00000000));
        return label;
    }

    juce::Font SliderLAF::valueBoxFont (const juce::Slider& s) const
    {
        // The slider may build its box before it has a parent: its own height stands in then
        const auto* parent = s.getParentComponent();
        const auto referenceHeight = (float) (parent != nullptr ? parent->getHeight() : s.getHeight());
        return compat::makeFont (0.04f * referenceHeight).withHorizontalScale (0.95f);
    }

    juce::Rectangle<int> SliderLAF::referenceArea (const juce::Slider& s) const
    {
        if (const auto* parent = s.getParentComponent())
            return parent->getLocalBounds();

        // no parent: the whole screen, or the slider itself where there is no screen (headless)
        if (const auto* display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay())
            return display->totalArea;

        return s.getLocalBounds();
    }

    juce::Slider::SliderLayout SliderLAF::getSliderLayout (juce::Slider& s)
    {
        const auto area = referenceArea (s).toFloat();
        const auto boxWidth = (int) (area.getWidth() * (styleId == 5 ? 0.06f : 0.1f));
        const auto boxHeight = (int) (area.getHeight() * 0.042f);

        juce::Slider::SliderLayout layout;
        layout.sliderBounds = { 0, 0, (int) geometry.width, (int) geometry.height };
        layout.textBoxBounds = { (int) (geometry.width * 0.5f) - boxWidth / 2,
                                 (int) (geometry.height - area.getHeight() * 0.02f) - boxHeight / 2,
                                 boxWidth, boxHeight };
        return layout;
    }

    void SliderLAF::fillTextEditorBackground (juce::Graphics&, int, int, juce::TextEditor& editor)
    {
        looks::styleValueEditor (editor, compat::makeFont ((float) editor.getHeight()).withHorizontalScale (0.95f));
    }

    //==============================================================================
    void SliderLAF::mouseDown (const juce::MouseEvent&)
    {
        if (slider == nullptr || styleId == 0)
            return;

        const auto mods = juce::ModifierKeys::currentModifiers;

        // the slider has handled its own press already: the settings apply to the drag that follows
        if (looks::applyVelocityDragSettings (*slider, mods) && discrete)
            stepSwitch (mods);
    }

    void SliderLAF::stepSwitch (const juce::ModifierKeys& mods)
    {
        const auto n = numPositions;
        const auto v = (int) slider->getValue();
        auto p = 0;

        if (mods.isLeftButtonDown())
            p = v + 1 < n ? v + 1 : 0;
        else
            p = v <= n ? v - 1 : 0;

        if (p < 0)
            p = n - 1;

        // Shift goes straight to the default: one change, not a step and then the default
        if (mods.isShiftDown() && defaultPosition >= 0)
            p = defaultPosition;

        if ((double) p == slider->getValue())
            return;

        // One click is one complete gesture for the host: begin, the new value, end
        const juce::Slider::ScopedDragNotification gesture (*slider);
        slider->setValue (p, juce::sendNotificationSync);
    }

    void SliderLAF::mouseEnter (const juce::MouseEvent&)
    {
        restartFadeIn();
    }

    void SliderLAF::mouseMove (const juce::MouseEvent&)
    {
        if (! isTimerRunning (fadeInTimerId))
            restartFadeIn();
    }

    void SliderLAF::restartFadeIn()
    {
        if (! showValueBox)
            return;

        stopTimer (fadeOutTimerId);
        startTimer (fadeInTimerId, fadeInIntervalMs);
    }

    void SliderLAF::mouseExit (const juce::MouseEvent&)
    {
        if (showValueBox)
            startTimer (fadeOutCheckTimerId, fadeOutCheckIntervalMs);
    }

    bool SliderLAF::keyPressed (const juce::KeyPress&, juce::Component*)
    {
        juce::ModifierKeys::getCurrentModifiersRealtime();
        return false;
    }

    void SliderLAF::timerCallback (int timerId)
    {
        auto* label = valueLabel.getComponent();

        // The fades start only from the slider's mouse events. The slider gone, or its box
        // rebuilt by another look or without one: nothing is left to fade.
        if (styleId == 0 || ! showValueBox || slider == nullptr || label == nullptr)
        {
            stopTimer (timerId);
            return;
        }

        const auto alpha = label->getAlpha();

        // editable by a single click only while it can be seen
        label->setEditable (alpha >= 0.01f, false, false);

        if (timerId == fadeInTimerId)
        {
            label->setAlpha (alpha + fadeInStep);

            if (label->getAlpha() >= 1.0f)
                stopTimer (fadeInTimerId);
        }
        else if (timerId == fadeOutCheckTimerId)
        {
            if (! slider->isMouseOverOrDragging() && ! label->isMouseOverOrDragging() && ! label->isBeingEdited())
            {
                stopTimer (fadeOutCheckTimerId);
                startTimer (fadeOutTimerId, fadeOutIntervalMs);
            }
        }
        else if (timerId == fadeOutTimerId)
        {
            label->setAlpha (alpha - fadeOutStep);

            if (label->getAlpha() <= 0.0f)
            {
                stopTimer (fadeOutTimerId);
                label->hideEditor (true);
            }
        }
    }
}
