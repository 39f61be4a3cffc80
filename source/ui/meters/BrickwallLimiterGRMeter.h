#pragma once

#include "MeterSupport.h"
#include "ValueSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

namespace meters
{
    // The brick-wall limiter's gain-reduction bar, 0 to 12 dB, with the value printed over it in
    // lime green. It follows a new reading within three ticks and repaints when the bar or the
    // number changes.
    class BrickwallLimiterGRMeter : public juce::Component,
                                    public juce::MultiTimer
    {
    public:
        // The source returns the limiter's gain reduction in dB, 0 when it does not act
        explicit BrickwallLimiterGRMeter (ValueSource grSource);

        void paint (juce::Graphics& g) override;
        void resized() override;
        void timerCallback (int timerID) override;

        // The frame and the text that paint draws
        int currentFrame() const;
        juce::String valueText() const;

        static constexpr int intervalMs = 40;

    protected:
        virtual void requestRepaint();

    private:
        ValueSource grSource;
        int numFrames = 99;
        int rampRate = meters::nominalRampRate;
        juce::Array<juce::Image> barFrames;
        juce::SmoothedValue<float> grLevel;
        float lastValue = -99.0f;

        // What the last repaint showed: at rest the meter asks for none
        int shownFrame = 0;
        juce::String shownText { "0.0" };
        juce::Font valueFont;
        juce::Rectangle<float> textBounds;
        juce::Rectangle<float> barBounds;

        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrickwallLimiterGRMeter)
    };
}
