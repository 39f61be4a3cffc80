// Renders every gallery page for each theme into PNG files, for review by eye.
//
//   q27-gallery [--out DIR] [--only NAME,NAME...]

#include "GallerySheet.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdio>

namespace
{
    // The value is the argument right after the first match. An option that is missing or comes
    // last gives an empty string, which main() treats as not given.
    juce::String optionValue (const juce::StringArray& args, const juce::String& option)
    {
        const auto i = args.indexOf (option);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : juce::String();
    }

    // The PNG is built in memory first, so an image that fails to encode leaves a file already on
    // disk untouched.
    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream out;

        if (! image.isValid() || ! juce::PNGImageFormat().writeImageToStream (image, out)
            || ! file.replaceWithData (out.getData(), out.getDataSize()))
        {
            std::fprintf (stderr, "gallery: cannot write %s\n", file.getFullPathName().toRawUTF8());
            return false;
        }

        std::printf ("%s\n", file.getFullPathName().toRawUTF8());
        return true;
    }
}

int main (int argc, char** argv)
{
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // getChildFile() also accepts an absolute path, so --out may be absolute or relative to the
    // working directory.
    const auto outOption = optionValue (args, "--out");
    const auto folder = outOption.isNotEmpty() ? juce::File::getCurrentWorkingDirectory().getChildFile (outOption)
                                               : juce::File (Q27_SOURCE_DIR).getChildFile ("tools/gallery/sheets");
    const auto only = juce::StringArray::fromTokens (optionValue (args, "--only"), ",", {});

    juce::ScopedJuceInitialiser_GUI juceRunning;
    folder.createDirectory();

    const char* themeNames[] { "dark", "bright", "grey" };
    int written = 0;

    for (auto* sheet : GallerySheet::all())
    {
        // Names must match exactly, case included; without --only the list is empty and nothing is
        // filtered out.
        if (! only.isEmpty() && ! only.contains (sheet->name))
            continue;

        // theme is both the number given to render() and the index into themeNames, so the two
        // orders must agree.
        for (int theme = 0; theme < 3; ++theme)
        {
            if (! writePng (sheet->render (theme),
                            folder.getChildFile (juce::String (sheet->name) + "-" + themeNames[theme] + ".png")))
                return 1;

            ++written;
        }
    }

    // Zero here means that no page passed the filter, since a failed write has already returned.
    if (written == 0)
        std::fprintf (stderr, "gallery: no page to draw\n");

    return written > 0 ? 0 : 1;
}
