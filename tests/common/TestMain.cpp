// Every test binary starts here: HOME points at a fresh temporary folder, so nothing a test
// does (presets, documents) lands outside it, and JUCE runs headless with this thread as its
// message thread.

#include "EditorWindow.h"

#include <juce_gui_basics/juce_gui_basics.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <unistd.h>

int main (int argc, char** argv)
{
    std::string home = "/tmp/q27-test-home-XXXXXX";

    if (::mkdtemp (home.data()) == nullptr)
        return 1;

    ::setenv ("HOME", home.c_str(), 1);
    ::setenv ("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
    ::unsetenv ("XDG_DOCUMENTS_DIR");

    ::testing::InitGoogleTest (&argc, argv);
    prepareDisplayConnection();

    int result = 0;
    {
        juce::ScopedJuceInitialiser_GUI juceRunning;
        result = RUN_ALL_TESTS();
    }

    juce::File (home).deleteRecursively();
    return result;
}
