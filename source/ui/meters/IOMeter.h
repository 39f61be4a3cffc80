#pragma once

#include "MeterSupport.h"
#include "ValueSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace meters
{
    // One LED column of the level display: the channel's RMS level as a lit column and its held
    // peak as one lit segment. A rise shows at once; a fall sinks to the -60 dB floor over 220
    // ramp steps, so each display shows the larger of the live value and a linear decay from its
    // last maximum. At rest on the floor it asks for no repaint.
    class IOMeter : public juce::Component,
                    public juce::MultiTimer
    {
    public:
        // Both sources return decibels: the channel's RMS level and its held peak
        IOMeter (ValueSource rmsSource, ValueSource peakSource);

        void paint (juce::Graphics& g) override;
        void timerCallback (int timerID) override;

        // Drops the peak marker to the floor at once; a peak the source still reports shows again
        // on the next tick
        void resetPeak();

        // The frames that paint draws
        int levelFrame() const;
        int peakFrame() const;

        static constexpr int intervalMs = 40;
        static constexpr float floorDb = -60.0f;

    protected:
        virtual void requestRepaint();

    private:
        float readLevel (const ValueSource& source) const;

        ValueSource rmsSource;
        ValueSource peakSource;
        int numFrames = 65;
        int rampRate = meters::nominalRampRate;
        juce::Array<juce::Image> levelFrames;
        juce::Array<juce::Image> peakFrames;

    public:
        // The displayed values in dB, which the owner also prints as its level readouts
        juce::SmoothedValue<float> rmsLevel;
        juce::SmoothedValue<float> peakLevel;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (IOMeter)
    };
}
