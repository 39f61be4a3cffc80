#pragma once

#include "MeterSupport.h"
#include "ValueSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace meters
{
    // The needle of the gain-reduction meter, drawn over the housing that the panel paints. It
    // glides to each new reading over 440 ramp steps, 101 a tick, so a new value is reached on
    // the fifth tick. While the plug-in is bypassed and the reading stops changing, the needle
    // sinks to rest; below 0.005 dB it asks for no repaint.
    class GainReductionMeter : public juce::Component,
                               public juce::MultiTimer
    {
    public:
        // The source returns the compressor's gain reduction in dB, 0 for none
        explicit GainReductionMeter (ValueSource grSource);

        // The black needle suits the blue and yellow faces, the white one the black face; the
        // needle keeps its position.
        void loadNeedleFrames (bool blackNeedle);

        void paint (juce::Graphics& g) override;
        void resized() override;
        void timerCallback (int timerID) override;

        // The frame that paint draws, computed by the timer
        int currentFrame() const { return frameIndex; }

        static constexpr int intervalMs = 30;

        // Set by the owner: non-zero while the plug-in's bypass switch is on
        int bypassed = 0;

        // The displayed gain reduction in dB, which the owner also prints as its readout
        juce::SmoothedValue<float> needleLevel;

    protected:
        virtual void requestRepaint();

    private:
        ValueSource grSource;
        int numFrames = 180;
        int rampRate = meters::nominalRampRate;
        juce::Array<juce::Image> needleFrames;
        float lastValue = -99.0f;   // the first reading always counts as a change
        int frameIndex = 0;
        juce::Rectangle<float> needleBounds;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GainReductionMeter)
    };
}
