// Draws every interface image into resources/images, or the contact sheets for review.
//
//   q27-imagegen [--out DIR] [--only FILE,FILE...]
//   q27-imagegen --contact-sheets [DIR] [--only FILE,FILE...]

#include "Artwork.h"

#include <juce_events/juce_events.h>

namespace
{
    // Anchors the default output folders, so a run without a folder argument writes to the same
    // place whatever the current directory is.
    const juce::File sourceRoot { Q27_SOURCE_DIR };

    // Returns the token after the first occurrence of the option, or an empty string if the option
    // is absent, comes last or is followed by another option. With `--contact-sheets --only
    // a.png`, the value of `--contact-sheets` is therefore empty and main picks the default
    // folder.
    juce::String optionValue (const juce::StringArray& args, const juce::String& option)
    {
        const auto i = args.indexOf (option);
        return i >= 0 && i + 1 < args.size() && ! args[i + 1].startsWith ("--") ? args[i + 1] : juce::String();
    }

    bool writeFile (const juce::File& file, const juce::MemoryBlock& data)
    {
        // JUCE writes to a temporary file and then swaps it in, so a failed write leaves the
        // previous image in place.
        if (file.replaceWithData (data.getData(), data.getSize()))
            return true;

        std::fprintf (stderr, "imagegen: cannot write %s\n", file.getFullPathName().toRawUTF8());
        return false;
    }

    // Returns the process exit code. The first failed write ends the run with 1, and sheets
    // already written stay on disk.
    int writeContactSheets (const juce::File& folder, const juce::StringArray& only)
    {
        folder.createDirectory();
        const std::pair<imagegen::Theme, const char*> themes[] { { imagegen::dark, "dark" },
                                                                 { imagegen::grey, "grey" },
                                                                 { imagegen::bright, "bright" } };

        for (auto& [theme, name] : themes)
        {
            const auto file = folder.getChildFile (juce::String ("contact-sheet-") + name + ".png");

            if (! writeFile (file, imagegen::encodePng (imagegen::renderContactSheet (theme, only))))
                return 1;

            std::printf ("%s\n", file.getFullPathName().toRawUTF8());

            const auto preview = folder.getChildFile (juce::String ("panel-") + name + ".png");

            // The preview takes only the theme, so `--only` narrows the contact sheet but not this
            // image.
            if (! writeFile (preview, imagegen::encodePng (imagegen::renderPanelPreview (theme))))
                return 1;

            std::printf ("%s\n", preview.getFullPathName().toRawUTF8());
        }

        return 0;
    }

    int writeImages (const juce::File& folder, const juce::StringArray& only)
    {
        folder.createDirectory();
        juce::int64 total = 0;

        for (auto& spec : imagegen::allImages())
        {
            // An empty list selects every image; otherwise the name must match exactly, including
            // case.
            if (! only.isEmpty() && ! only.contains (spec.fileName))
                continue;

            const auto png = imagegen::encodePng (spec);

            if (! writeFile (folder.getChildFile (spec.fileName), png))
                return 1;

            // Skipped images never get here, so the total covers just the files written in this
            // run.
            total += (juce::int64) png.getSize();
            std::printf ("%-34s %5d x %-6d %8d bytes\n", spec.fileName.toRawUTF8(), spec.width, spec.height,
                         (int) png.getSize());
        }

        std::printf ("total %lld bytes\n", (long long) total);
        return 0;
    }
}

int main (int argc, char** argv)
{
    // Declared first so that it is destroyed last, keeping JUCE initialised during all the drawing
    // below.
    juce::ScopedJuceInitialiser_GUI juceRunning;
    juce::StringArray args;

    for (int i = 1; i < argc; ++i)
        args.add (argv[i]);

    // A mistyped option must not overwrite the committed images
    for (const auto& arg : args)
        if (arg.startsWith ("--") && arg != "--only" && arg != "--out" && arg != "--contact-sheets")
        {
            std::fprintf (stderr, "usage: q27-imagegen [--out DIR] [--only FILE,FILE...]\n"
                                  "       q27-imagegen --contact-sheets [DIR] [--only FILE,FILE...]\n");
            return 2;
        }

    // Splits on commas alone and keeps spaces: `a.png,b.png` gives two names, while a missing
    // `--only` gives an empty list.
    const auto only = juce::StringArray::fromTokens (optionValue (args, "--only"), ",", "");

    // Contact sheets take precedence: this branch returns before `--out` is read.
    if (args.contains ("--contact-sheets"))
    {
        const auto dir = optionValue (args, "--contact-sheets");
        return writeContactSheets (dir.isEmpty() ? sourceRoot.getChildFile ("tools/imagegen/contact-sheets")
                                                 : juce::File::getCurrentWorkingDirectory().getChildFile (dir),
                                   only);
    }

    const auto out = optionValue (args, "--out");
    // A relative folder is resolved against the current directory, and an absolute one is used as
    // it is.
    return writeImages (out.isEmpty() ? sourceRoot.getChildFile ("resources/images")
                                      : juce::File::getCurrentWorkingDirectory().getChildFile (out),
                        only);
}
