// The built bundle's editor in a real window on an X display, opened and closed as a host does
// while its audio thread and automation keep running. These tests need a display: scripts/test
// runs them under Xvfb, and they skip where there is none.

#include "common/HostedBundle.h"
#include "EditorWindow.h"
#include "Playback.h"

#include <atomic>
#include <thread>

namespace
{
    juce::AudioBuffer<float> noise (int channels, int length)
    {
        juce::AudioBuffer<float> buffer (channels, length);
        juce::Random random (5);

        for (int ch = 0; ch < channels; ++ch)
            for (int i = 0; i < length; ++i)
                buffer.setSample (ch, i, random.nextFloat() - 0.5f);

        return buffer;
    }

    // Moves every parameter to random values from a thread of its own, as host automation does
    class Automation
    {
    public:
        explicit Automation (juce::AudioProcessor& plugin)
            : thread ([this, &plugin]
                      {
                          juce::Random random (11);
                          const auto parameters = plugin.getParameters();

                          while (! stop.load())
                          {
                              for (auto* parameter : parameters)
                                  parameter->setValueNotifyingHost (random.nextFloat());

                              ++rounds;
                              std::this_thread::yield();
                          }
                      })
        {
        }

        ~Automation()
        {
            stop = true;
            thread.join();
        }

        std::atomic<int> rounds { 0 };

    private:
        std::atomic<bool> stop { false };
        std::thread thread;
    };
}

TEST (EditorWindow, opensAndClosesTwentyTimesWhileAudioAndAutomationRun)
{
    if (! hasDisplay())
        GTEST_SKIP() << "no X display";

    auto host = loadBuiltBundle();
    ASSERT_NE (host, nullptr);

    Playback playback (host->plugin(), noise (2, 48000), false);
    Automation automation (host->plugin());

    for (int i = 0; i < 20; ++i)
    {
        EditorWindow window (host->plugin());
        ASSERT_NE (window.editor(), nullptr);
        PluginHost::pumpMessages (60);
        EXPECT_FALSE (window.screenBounds().isEmpty());
    }

    EXPECT_GT (playback.blocksProcessed(), 0);
    EXPECT_GT (automation.rounds.load(), 0);
}
