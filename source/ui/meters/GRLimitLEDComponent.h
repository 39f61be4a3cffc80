#pragma once

#include "MeterSupport.h"
#include "ValueSource.h"

#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_gui_basics/juce_gui_basics.h>

// The lamp that lights while the compressor's gain reduction is held at its limit: it lights at
// once and fades out over five ticks (about 200 ms) when the limiting stops.
class GRLimitLEDComponent : public juce::Component,
                            public juce::MultiTimer
{
public:
    // The source returns 1 while the gain reduction is held at its limit, else 0
    explicit GRLimitLEDComponent (ValueSource limitSource);

    // 0 dark, 1 bright, 2 grey; any other index leaves the lamp blank
    void setTheme (int themeIndex);

    void paint (juce::Graphics& g) override;
    void timerCallback (int timerID) override;

    // The opacity with which paint lays the lit frame over the dark one
    float brightness() const;

    static constexpr int intervalMs = 40;

protected:
    virtual void requestRepaint();

private:
    ValueSource limitSource;
    int numFrames = 2;
    int rampRate = meters::nominalRampRate;
    juce::Array<juce::Image> ledFrames;
    juce::SmoothedValue<float> ledLevel;

    // The brightness the last repaint showed: at rest the lamp asks for none
    float shownBrightness = 0.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GRLimitLEDComponent)
};
