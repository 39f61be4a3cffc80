// The image toggle look: which frame shows, where it is drawn, and the momentary and blinking
// press behaviours, driven the way the framework drives them.

#include "LookTestSupport.h"
#include "ui/controls/MToggleButton.h"
#include "ui/lookandfeel/ButtonLAF.h"

#include "BinaryData.h"

#include <gtest/gtest.h>

namespace
{
    using looktest::frameDrawnInto;
    using looktest::paintOf;
    using looktest::samePicture;

    // A toggle drawn by an image look, laid out as the panel does: image filling the button
    struct LookedButton
    {
        LookedButton (int imageId, bool blink = false, bool momentary = false, int w = 60, int h = 40)
            : look (imageId, blink, momentary)
        {
            // Without this a click would leave the toggle state alone, and the press tests depend
            // on that state changing.
            button.setClickingTogglesState (true);
            button.setLookAndFeel (&look);
            button.setSize (w, h);
            button.setVisible (true);
            // Zero for the image's size and centre asks for the defaults, so the image fills the
            // button.
            look.setImageBounds ((float) w, (float) h, 0.0f, 0.0f, 0.0f, 0.0f);
            paintOf (button); // the first paint attaches the look
        }

        // Detaches the look while both members are still alive, since JUCE does not allow a look
        // to be destroyed while a component uses it.
        ~LookedButton() { button.setLookAndFeel (nullptr); }

        // Takes the rectangle from the look itself, so a match proves the choice of frame and not
        // the placement; the image bounds test checks the placement against fixed numbers.
        juce::Image expected (int frame) const
        {
            return frameDrawnInto (button.getWidth(), button.getHeight(), look.getFrames()[frame], look.getImageRect());
        }

        // Paints the button afresh on each call, so it sees the current state without waiting for
        // a repaint.
        bool shows (int frame) { return samePicture (paintOf (button), expected (frame)); }

        LAFs::ButtonLAF look;
        MToggleButton button { "test" };
    };

    // Counts the click notifications, so that a test can tell a silent state change from an
    // announced one.
    struct ClickCounter : juce::Button::Listener
    {
        void buttonClicked (juce::Button*) override { ++clicks; }
        int clicks = 0;
    };
}

TEST (ButtonLAF, ALampButtonShowsFrameZeroOffAndFrameOneOnAndNeverItsThirdFrame)
{
    LookedButton b (22, false, false, 86, 77);
    ASSERT_EQ (b.look.getNumFrames(), 3);
    ASSERT_EQ (b.look.getFrames().size(), 3);

    // Ends on off again, so that the way back from the on image is covered too.
    for (auto on : { false, true, false })
    {
        b.button.setToggleState (on, juce::dontSendNotification);
        EXPECT_TRUE (b.shows (on ? 1 : 0));
        // If two frames looked alike, the check above would pass for either; these two prove that
        // the pictures differ.
        EXPECT_FALSE (b.shows (on ? 0 : 1));
        EXPECT_FALSE (b.shows (2));
    }
}

TEST (ButtonLAF, ImageBoundsPlaceTheImageAndDefaultToTheWholeButton)
{
    struct Case
    {
        float w, h, iw, ih, cx, cy;
        juce::Rectangle<float> drawnInto;
    };

    // The centre minus half the size gives the corner: 25 - 40 / 2 = 5 and 15 - 20 / 2 = 5 in the
    // third case. A zero centre means the button's middle, so the second case gives 30 - 40 / 2 =
    // 10. In the last one a width of -1 drops the height of 5 as well, and the image fills the
    // button.
    const Case cases[] {
        { 40, 30, 0, 0, 0, 0, { 0, 0, 40, 30 } },
        { 60, 60, 40, 40, 0, 0, { 10, 10, 40, 40 } },
        { 60, 60, 40, 20, 25, 15, { 5, 5, 40, 20 } },
        { 60, 60, -1, 5, -1, -1, { 0, 0, 60, 60 } },    // zero or less asks for the default
    };

    for (auto& c : cases)
    {
        LAFs::ButtonLAF look (8, false, false);
        juce::ToggleButton button;
        button.setLookAndFeel (&look);
        button.setSize ((int) c.w, (int) c.h);
        look.setImageBounds (c.w, c.h, c.iw, c.ih, c.cx, c.cy);

        const auto picture = paintOf (button);
        EXPECT_EQ (look.getImageRect(), c.drawnInto);
        EXPECT_TRUE (samePicture (picture, frameDrawnInto (button.getWidth(), button.getHeight(),
                                                           look.getFrames()[0], c.drawnInto)));
        button.setLookAndFeel (nullptr);
    }

    // without any image bounds the rectangle is empty and nothing shows
    LAFs::ButtonLAF look (8, false, false);
    juce::ToggleButton button;
    button.setLookAndFeel (&look);
    button.setSize (40, 30);
    EXPECT_TRUE (looktest::isBlank (paintOf (button)));
    EXPECT_TRUE (look.getImageRect().isEmpty());
    button.setLookAndFeel (nullptr);
}

TEST (ButtonLAF, AMomentaryButtonGoesOffAfterItsDelayWithoutTellingAnyone)
{
    // Two different delays show that the timer takes its interval from the look's setting and not
    // from a constant.
    for (auto delay : { 300, 100 })
    {
        LookedButton b (38, false, true);
        // Has to be set before the click, because the press starts the timer with it.
        b.look.releaseDelayMs = delay;
        ClickCounter counter;
        b.button.addListener (&counter);

        looktest::click (b.button, { &b.look }, looktest::left);
        ASSERT_TRUE (b.button.getToggleState());
        // Whatever the press itself announced is the baseline; the release must not add to it.
        const auto clicksFromThePress = counter.clicks;
        EXPECT_TRUE (b.shows (1));

        ASSERT_TRUE (b.look.isTimerRunning (LAFs::ButtonLAF::releaseTimerId));
        EXPECT_EQ (b.look.getTimerInterval (LAFs::ButtonLAF::releaseTimerId), delay);

        // The callback is called directly, so the test neither waits nor needs a running message
        // loop.
        b.look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
        EXPECT_FALSE (b.button.getToggleState());
        EXPECT_FALSE (b.look.isTimerRunning (LAFs::ButtonLAF::releaseTimerId));
        EXPECT_EQ (counter.clicks, clicksFromThePress);
        EXPECT_TRUE (b.shows (0));
        b.button.removeListener (&counter);
    }
}

TEST (ButtonLAF, ABlinkingButtonAlternatesOnlyAfterItsFirstRelease)
{
    LookedButton b (23, true, false);

    // on through automation: a steady on image, no timer
    b.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_FALSE (b.look.isTimerRunning (LAFs::ButtonLAF::blinkTimerId));
    EXPECT_TRUE (b.shows (1));

    // The button is on already, so it takes two clicks to have it on again after a release, which
    // is when blinking may start.
    looktest::click (b.button, { &b.look }, looktest::left); // off
    looktest::click (b.button, { &b.look }, looktest::left); // on again
    ASSERT_TRUE (b.button.getToggleState());
    ASSERT_TRUE (b.look.isTimerRunning (LAFs::ButtonLAF::blinkTimerId));
    EXPECT_EQ (b.look.getTimerInterval (LAFs::ButtonLAF::blinkTimerId), 500);
    // The timer runs but has not ticked yet, so the on image still shows; the first tick below
    // switches to the off image.
    EXPECT_TRUE (b.shows (1));

    for (auto expectedFrame : { 0, 1, 0, 1 })
    {
        b.look.timerCallback (LAFs::ButtonLAF::blinkTimerId);
        EXPECT_TRUE (b.shows (expectedFrame));
    }

    // switched off it shows its off image steadily, while the timer keeps running
    b.button.setToggleState (false, juce::dontSendNotification);

    // Three ticks in a row cover both phases of the blink, so an on image in either phase would be
    // caught.
    for (int i = 0; i < 3; ++i)
    {
        b.look.timerCallback (LAFs::ButtonLAF::blinkTimerId);
        EXPECT_TRUE (b.shows (0));
    }

    EXPECT_TRUE (b.look.isTimerRunning (LAFs::ButtonLAF::blinkTimerId));
}

TEST (ButtonLAF, TheClipModeSwitchTakesItsStripFromTheTheme)
{
    struct Case
    {
        int theme, width;
        const char* strip;
    };

    // The two strips differ in width by one pixel, 90 against 91, so a look that kept its old
    // strip would give itself away. The last case returns to the first theme to prove that the
    // switch works in both directions.
    const Case cases[] {
        { 0, 90, BinaryData::Q27_CLIP_RMS_PEAK_dark_png },
        { 2, 90, BinaryData::Q27_CLIP_RMS_PEAK_dark_png },
        { 1, 91, BinaryData::Q27_CLIP_RMS_PEAK_bright_png },
        { 3, 91, BinaryData::Q27_CLIP_RMS_PEAK_bright_png },
        { 0, 90, BinaryData::Q27_CLIP_RMS_PEAK_dark_png },
    };

    // One look goes through all the cases, so a theme change has to replace the two frames and not
    // add to them.
    LAFs::ButtonLAF look (29, false, false);

    for (auto& c : cases)
    {
        look.setTheme (c.theme);
        ASSERT_EQ (look.getFrames().size(), 2) << "theme " << c.theme;

        // The strip pointer is compared by address to find the size that belongs to it.
        auto strip = juce::ImageCache::getFromMemory (c.strip, c.strip == BinaryData::Q27_CLIP_RMS_PEAK_dark_png
                                                                         ? BinaryData::Q27_CLIP_RMS_PEAK_dark_pngSize
                                                                         : BinaryData::Q27_CLIP_RMS_PEAK_bright_pngSize);
        // 68 rows make two frames of 34, starting at rows 0 and 34.
        ASSERT_EQ (strip.getHeight(), 68);
        EXPECT_EQ (strip.getWidth(), c.width);

        for (int i = 0; i < 2; ++i)
        {
            EXPECT_EQ (look.getFrames()[i].getBounds(), juce::Rectangle<int> (0, 0, c.width, 34)) << "theme " << c.theme;
            // the frame shares the strip's pixels from row 34 i on
            auto frame = look.getFrames()[i];
            // Equal addresses prove that the frame is a view into the cached strip; a copy would
            // have its own memory.
            EXPECT_EQ (juce::Image::BitmapData (frame, juce::Image::BitmapData::readOnly).data,
                       juce::Image::BitmapData (strip, 0, 34 * i, 1, 1, juce::Image::BitmapData::readOnly).data);
        }
    }
}

TEST (ButtonLAF, TheCopyButtonSwitchesToItsAlternatePairAndOtherImagesDoNot)
{
    LookedButton copy (36);
    ASSERT_EQ (copy.look.getFrames().size(), 4);

    for (auto alternate : { true, false, true })
    {
        copy.look.setAlternateImages (alternate);

        for (auto on : { false, true })
        {
            copy.button.setToggleState (on, juce::dontSendNotification);
            // The frames form two pairs, 0 and 1 for normal, 2 and 3 for alternate. Alternate and
            // on gives 2 + 1 = 3.
            EXPECT_TRUE (copy.shows ((alternate ? 2 : 0) + (on ? 1 : 0)));
        }
    }

    LookedButton save (38);
    // The call is accepted for any image but has no effect on this one: on still means frame 1.
    save.look.setAlternateImages (true);
    save.button.setToggleState (true, juce::dontSendNotification);
    EXPECT_TRUE (save.shows (1));
}

TEST (ButtonLAF, AnUnknownImageDrawsNothingButStillBehaves)
{
    LookedButton b (99, true, true);
    // The list keeps its two entries, both null images, so indexing it by the toggle state stays
    // within range.
    EXPECT_EQ (b.look.getFrames().size(), 2);
    EXPECT_FALSE (b.look.getFrames()[0].isValid());

    looktest::click (b.button, { &b.look }, looktest::left);
    EXPECT_TRUE (looktest::isBlank (paintOf (b.button)));
    // The button is both momentary and blinking, so one click leaves two timers running,
    // independent of whether there is an image to draw.
    EXPECT_TRUE (b.look.isTimerRunning (LAFs::ButtonLAF::releaseTimerId));
    EXPECT_TRUE (b.look.isTimerRunning (LAFs::ButtonLAF::blinkTimerId));

    b.look.timerCallback (LAFs::ButtonLAF::releaseTimerId);
    EXPECT_FALSE (b.button.getToggleState());
}
