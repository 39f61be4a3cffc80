#pragma once

#include "MeterSupport.h"
#include "ValueSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace meters
{
    // The red light bar of the clip window: how hard the clipper works, 0 to 9 dB. It follows a
    // new reading within three ticks and holds it while audio runs; only after the reading has
    // stayed the same for more than ten ticks and no new audio block has arrived does it fall to
    // rest, where it asks for no repaint.
    class ClipMeter : public juce::Component,
                      public juce::MultiTimer
    {
    public:
        // The sources return the clip amount in dB and the processor's count of audio blocks
        ClipMeter (ValueSource clipSource, ValueSource blockCounterSource);

        // 0 dark, 1 bright, 2 grey; the dark and grey themes share one strip. The meter holds no
        // frames until this is first called.
        void setTheme (int themeIndex);

        void paint (juce::Graphics& g) override;
        void timerCallback (int timerID) override;

        // The frame that paint draws
        int currentFrame() const;

        static constexpr int intervalMs = 40;
        static constexpr int holdTicks = 10;

        // The reading of the latest tick (at least 0.001), which the owner prints as its readout
        float clipValue = -100.0f;

    protected:
        virtual void requestRepaint();

    private:
        ValueSource clipSource;
        ValueSource blockCounterSource;
        int numFrames = 100;
        int rampRate = meters::nominalRampRate;
        juce::Array<juce::Image> clipFrames;
        juce::SmoothedValue<float> clipLevel;
        float lastValue = -99.0f;
        int unchangedTicks = 0;
        int blockCount = 0;
        int lastBlockCount = 0;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ClipMeter)
    };
}
