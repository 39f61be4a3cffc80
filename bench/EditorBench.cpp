// Opening the editor and painting the whole panel, headless. A first opening decodes every
// image; a later one finds them in the image cache. The rest benchmark runs every timer of the
// open editor once, as a second at rest calls them, with no audio.

#include "editor/PluginEditor.h"
#include "engine/PluginProcessor.h"

#include <benchmark/benchmark.h>

namespace
{
    // Keeps this machine's mouse check and notifier but fixes the display area, so the editor's
    // size limits do not depend on a monitor. At nine tenths of the area they come to 3456 x 1944.
    EditorSurroundings headlessSurroundings()
    {
        auto surroundings = EditorSurroundings::ofThisMachine();
        surroundings.displayArea = [] { return juce::Rectangle<int> (0, 0, 3840, 2160); };
        return surroundings;
    }

    void openEditor (benchmark::State& state, bool imagesCached)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        PluginProcessor processor;
        // In the "later" case this editor stays open through the loop and keeps its images in use,
        // hence cached. In the "first" case it closes again before timing, and only work done once
        // per process remains paid for.
        auto kept = std::make_unique<PluginEditor> (processor, headlessSurroundings());

        if (! imagesCached)
            kept.reset();

        for (auto _ : state)
        {
            if (! imagesCached)
            {
                // The flush is not part of an opening, so the clock stops for it. It can drop the
                // images because the previous iteration's editor was destroyed at the end of its
                // scope.
                state.PauseTiming();
                juce::ImageCache::releaseUnusedImages();
                state.ResumeTiming();
            }

            // Destroyed at the end of the loop body, so the time covers closing the editor as well
            // as opening it.
            PluginEditor editor (processor, headlessSurroundings());
            benchmark::DoNotOptimize (editor.getWidth());
        }
    }

    void paintPanel (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        PluginProcessor processor;
        PluginEditor editor (processor, headlessSurroundings());
        editor.setSize ((int) state.range (0), (int) state.range (1));

        // Sized from the editor and not from the arguments, so the canvas fits even if the resize
        // limits changed the requested size.
        juce::Image canvas (juce::Image::ARGB, editor.getWidth(), editor.getHeight(), true);

        for (auto _ : state)
        {
            juce::Graphics g (canvas);
            // Draws the editor and its child components; paint() alone would give little more than
            // the background.
            editor.paintEntireComponent (g, false);
            benchmark::DoNotOptimize (canvas.getPixelData());
        }
    }

    // One second at rest: every timer of the editor's components as often as it fires in a second
    void secondAtRest (benchmark::State& state)
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        PluginProcessor processor;
        PluginEditor editor (processor, headlessSurroundings());

        for (auto _ : state)
        {
            // Ten rounds match the 100 ms interval the editor gives this timer. The one-shot
            // hand-over timer is left out, as it stops itself after its first call.
            for (int i = 0; i < 10; ++i)
                editor.timerCallback (PluginEditor::housekeepingTimer);

            // 33 rounds a second stand for an interval of about 30 ms, the 25 below for 40 ms.
            for (int i = 0; i < 33; ++i)
            {
                editor.mainPanel.timerCallback (Q27GUI::refreshTimer);

                for (auto* c : std::initializer_list<juce::MultiTimer*> { &editor.mainPanel.grMeter, &editor.mainPanel.thresholdRing,
                                                                          &editor.mainPanel.o2Ring })
                    c->timerCallback (0);
            }

            for (int i = 0; i < 25; ++i)
                for (auto* c : std::initializer_list<juce::MultiTimer*> { &editor.mainPanel.inputMeterLeft, &editor.mainPanel.inputMeterRight,
                                                                          &editor.mainPanel.outputMeterLeft, &editor.mainPanel.outputMeterRight,
                                                                          &editor.mainPanel.clipMeter, &editor.mainPanel.brickwallMeter,
                                                                          &editor.mainPanel.grLimitLed })
                    c->timerCallback (0);
        }
    }
}

BENCHMARK_CAPTURE (openEditor, first, false)->Unit (benchmark::kMillisecond)->Iterations (3);
BENCHMARK_CAPTURE (openEditor, later, true)->Unit (benchmark::kMillisecond);
// The second size doubles both sides, so it has four times the pixels: 1,615,128 against 403,782.
BENCHMARK (paintPanel)->Args ({ 1167, 346 })->Args ({ 2334, 692 })->Unit (benchmark::kMillisecond);
BENCHMARK (secondAtRest)->Unit (benchmark::kMicrosecond);
