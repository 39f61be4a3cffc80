/*
 * Draws a toggle button from a filmstrip and reacts to its mouse releases by switching it off or
 * blinking it. loadImages picks the strip by image number and theme and keeps one off and one on
 * frame, and drawToggleButton draws the one that fits the toggle state. The look learns which
 * button it serves only when it paints, where attachTo registers it as a listener; the timers
 * depend on that. Two timer IDs keep the switching off and the blinking apart.
 */
#include "ButtonLAF.h"

#include "BinaryData.h"
#include "LookSupport.h"

namespace LAFs
{
    namespace
    {
        // The themed images take the dark image for theme 0, the grey one for 2, else the bright one
        EmbeddedImage themed (int theme, EmbeddedImage dark, EmbeddedImage grey, EmbeddedImage bright)
        {
            return theme == 0 ? dark : (theme == 2 ? grey : bright);
        }

        EmbeddedImage stripFor (int imageId, int theme)
        {
            switch (imageId)
            {
                case 2:  return Q27_EMBEDDED_IMAGE (ICON_15_bypass_png);
                case 5:  return themed (theme, Q27_EMBEDDED_IMAGE (Q27_LED_EQ_dark_GRN_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_grey_GRN_png),
                                        Q27_EMBEDDED_IMAGE (Q27_LED_EQ_bright_GRN_png));
                case 8:  return Q27_EMBEDDED_IMAGE (ICON_01_phase_png);
                case 9:  return Q27_EMBEDDED_IMAGE (ICON_01_phase_W_png);
                case 11: return Q27_EMBEDDED_IMAGE (ICON_03_sidechain_png);
                case 13: return Q27_EMBEDDED_IMAGE (ICON_14_menu_png);
                case 17: return Q27_EMBEDDED_IMAGE (ICON_04_mod_switch_png);
                case 20: return Q27_EMBEDDED_IMAGE (ICON_15_meter_mode_png);
                case 22: return themed (theme, Q27_EMBEDDED_IMAGE (Q27_BTN_dark_png),
                                        Q27_EMBEDDED_IMAGE (Q27_BTN_grey_png),
                                        Q27_EMBEDDED_IMAGE (Q27_BTN_bright_png));
                case 23: return Q27_EMBEDDED_IMAGE (ICON_18_delta_png);
                case 29: return themed (theme, Q27_EMBEDDED_IMAGE (Q27_CLIP_RMS_PEAK_dark_png),
                                        Q27_EMBEDDED_IMAGE (Q27_CLIP_RMS_PEAK_dark_png),
                                        Q27_EMBEDDED_IMAGE (Q27_CLIP_RMS_PEAK_bright_png));
                case 30: return Q27_EMBEDDED_IMAGE (ICON_19_LMTR_png);
                case 31: return Q27_EMBEDDED_IMAGE (ICON_23_MS_solo_png);
                case 32: return Q27_EMBEDDED_IMAGE (Q27_LED_IO_switch_L_png);
                case 33: return Q27_EMBEDDED_IMAGE (Q27_LED_IO_switch_R_png);
                // Theme 2 shares the dark image here, as it does for image 29.
                case 34: return themed (theme, Q27_EMBEDDED_IMAGE (S_button_DRK_png),
                                        Q27_EMBEDDED_IMAGE (S_button_DRK_png),
                                        Q27_EMBEDDED_IMAGE (S_button_png));
                case 35: return Q27_EMBEDDED_IMAGE (ICON_04_OS_png);
                case 36: return Q27_EMBEDDED_IMAGE (ICON_14_state_copy_png);
                case 37: return Q27_EMBEDDED_IMAGE (ICON_13_state_switch_png);
                case 38: return Q27_EMBEDDED_IMAGE (ICON_08_save_png);
                case 39: return Q27_EMBEDDED_IMAGE (ICON_12_save_as_png);
                case 40: return Q27_EMBEDDED_IMAGE (ICON_09_arrow_LEFT_png);
                case 41: return Q27_EMBEDDED_IMAGE (ICON_11_arrow_RIGHT_png);
                // The empty image becomes a list of null frames, so the look draws nothing.
                default: return {};
            }
        }

        int frameCountFor (int imageId)
        {
            // The count must match the strip, since the frame height is the strip's height divided
            // by it: a wrong count cuts across the frames.
            return imageId == 22 ? 3 : (imageId == 36 ? 4 : 2);
        }
    }

    ButtonLAF::ButtonLAF (int id, bool blink, bool isMomentary)
        : imageId (id), blinkOnRelease (blink), momentary (isMomentary)
    {
        // The theme is still its initial 1 here, so a themed image starts with its bright strip
        // until setTheme is called.
        loadImages (imageId);
    }

    ButtonLAF::~ButtonLAF()
    {
        // The pointer is null when no paint has attached a button or when the button was deleted
        // first; there is then nothing to unregister.
        if (auto* b = button.getComponent())
        {
            b->removeListener (this);
            looks::releaseControl (*b, *this, *this);
        }
    }

    void ButtonLAF::loadImages (int id)
    {
        numFrames = frameCountFor (id);
        loadFilmstripFrames (stripFor (id, theme), numFrames, frames);
        offImage = frame (0);
        onImage = frame (1);
    }

    void ButtonLAF::setTheme (int newTheme)
    {
        theme = newTheme;
        // This puts frames 0 and 1 back, so an alternate pair has to be chosen again after a theme
        // change.
        loadImages (imageId);
    }

    void ButtonLAF::setImageBounds (float w, float h, float iw, float ih, float cx, float cy)
    {
        geometry.set (w, h, iw, ih, cx, cy, true);
        needsAttach = true;
    }

    void ButtonLAF::setAlternateImages (bool alternate)
    {
        // Only this image is cut into four frames, so only it has a second off and on pair.
        if (imageId != 36)
            return;

        loadFilmstripFrames (stripFor (imageId, theme), numFrames, frames);
        offImage = frame (alternate ? 2 : 0);
        onImage = frame (alternate ? 3 : 1);
    }

    void ButtonLAF::drawToggleButton (juce::Graphics& g, juce::ToggleButton& b, bool, bool)
    {
        if (needsAttach)
            attachTo (b);

        const auto& r = geometry;
        // The corner is the centre minus half the size: centre 20 and width 30 give x = 5. The
        // member keeps the rectangle of the last paint for getImageRect.
        imageRect = { r.imageCentreX - r.imageWidth / 2.0f, r.imageCentreY - r.imageHeight / 2.0f, r.imageWidth, r.imageHeight };

        const auto& image = b.getToggleState() ? onImage : offImage;

        if (image.isValid())
            g.drawImage (image, imageRect, juce::RectanglePlacement::stretchToFit);
    }

    void ButtonLAF::mouseUp (const juce::MouseEvent&)
    {
        // A further release before the delay has passed restarts it, so the button goes off 300 ms
        // after the last one by default.
        if (momentary)
            startTimer (releaseTimerId, releaseDelayMs);

        if (blinkOnRelease)
        {
            // True means that onImage holds the on frame, so the first tick swaps in frame 0.
            // Starting from a known phase makes each release show the on look for a full interval.
            blinkPhase = true;
            onImage = frame (1);
            startTimer (blinkTimerId, blinkIntervalMs);
        }
    }

    void ButtonLAF::timerCallback (int timerId)
    {
        // Both timers start only from a release on an attached button: no button now means it is gone
        if ((timerId == releaseTimerId || timerId == blinkTimerId) && button == nullptr)
        {
            stopTimer (timerId);
            return;
        }

        if (timerId == releaseTimerId)
        {
            button->setToggleState (false, juce::dontSendNotification);
            // These timers repeat until stopped; this one has to fire once per release.
            stopTimer (releaseTimerId);
        }
        else if (timerId == blinkTimerId)
        {
            // Only onImage alternates, so the blinking shows only while the button is toggled on;
            // the timer itself keeps running when it is off.
            onImage = frame (blinkPhase ? 0 : 1);
            blinkPhase = ! blinkPhase;

            if (imageId != 0)
                button->repaint();
        }
    }

    void ButtonLAF::attachTo (juce::Button& b)
    {
        // a look draws one button: a new one takes the registrations from the old
        if (auto* previous = button.getComponent(); previous != nullptr && previous != &b)
        {
            previous->removeListener (this);
            previous->removeMouseListener (this);
        }

        button = &b;

        // both registrations ignore a listener that is already there
        b.addMouseListener (this, true);
        b.addListener (this);
        needsAttach = false;
    }

    juce::Image ButtonLAF::frame (int index) const
    {
        // The array returns a default-constructed, null image for an index outside it, so a short
        // list needs no check here.
        return frames[index];
    }
}
