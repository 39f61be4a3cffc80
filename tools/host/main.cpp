// brume-host: loads a VST3 bundle, lists what a host sees of it, and renders audio through it.

#include "EditorWindow.h"
#include "Playback.h"
#include "PluginHost.h"

#include <iostream>

namespace
{
    const char* usage =
        "usage: brume-host BUNDLE --list\n"
        "       brume-host BUNDLE (--input IN.wav | --demo SECONDS) --output OUT.wav\n"
        "                  [--rate HZ] [--block SAMPLES] [--state FILE] [--set ID=TEXT]...\n"
        "       brume-host BUNDLE --editor [--size WxH] [--snapshot OUT.png] [--input IN.wav | --demo SECONDS]\n"
        "                  [--rate HZ] [--block SAMPLES] [--state FILE] [--set ID=TEXT]...\n"
        "  --list     buses and parameters (host ID, name, default, text)\n"
        "  --editor   opens the plug-in's editor in a window at the screen's top-left corner, playing\n"
        "             the input or demo signal round and round while it is open\n"
        "  --snapshot writes what the screen shows of the window once it has painted, then quits\n"
        "  --demo     renders a generated test signal (drum hits over a tone, stereo)\n"
        "  --set      a parameter by its plug-in ID, host ID or name, from text as typed in a host\n"
        "  --state    plug-in state bytes to load before rendering\n";

    // Drum-like hits over a low tone, deterministic so that renders can be compared
    juce::AudioBuffer<float> makeDemoSignal (double sampleRate, double seconds)
    {
        const auto length = (int) (seconds * sampleRate);
        juce::AudioBuffer<float> signal (2, length);
        // The fixed seed, with one draw per sample, makes the noise the same in each run.
        juce::Random random (27);
        // A hit every half second, which is 24000 samples at 48 kHz.
        const auto hitEvery = (int) (sampleRate * 0.5);

        for (int i = 0; i < length; ++i)
        {
            const auto t = (double) i / sampleRate;
            const auto sinceHit = (double) (i % hitEvery) / sampleRate;
            // A decaying sine whose pitch starts at 60 * (1 + 2) = 180 Hz and settles at 60 Hz. By
            // the next hit the envelope is down to exp (-9), about 0.0001, so the restart makes no
            // audible jump.
            const auto hit = std::exp (-sinceHit * 18.0) * std::sin (juce::MathConstants<double>::twoPi * 60.0 * sinceHit * (1.0 + 2.0 * std::exp (-sinceHit * 40.0)));
            // The noise fades faster than the body of the hit and gives it a short attack.
            const auto noise = std::exp (-sinceHit * 60.0) * (random.nextDouble() * 2.0 - 1.0);
            const auto tone = 0.15 * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t);

            // The noise has opposite signs in the two channels, so they differ and it cancels in a
            // mono sum. The weights add up to 0.6 + 0.15 + 0.15 = 0.9 at most, which stays below
            // full scale.
            signal.setSample (0, i, (float) (0.6 * hit + 0.15 * noise + tone));
            signal.setSample (1, i, (float) (0.6 * hit - 0.15 * noise + 0.9 * tone));
        }

        return signal;
    }

    void printBuses (juce::AudioProcessor& plugin)
    {
        // Inputs are listed before outputs, each with its index on its own side, so both lists
        // count from 0.
        for (auto isInput : { true, false })
            for (int i = 0; i < plugin.getBusCount (isInput); ++i)
                if (auto* bus = plugin.getBus (isInput, i))
                    std::cout << (isInput ? "input  " : "output ") << i << " \"" << bus->getName()
                              << "\" " << bus->getCurrentLayout().getDescription()
                              << (bus->isEnabled() ? "" : " (disabled)") << "\n";
    }

    void printParameters (const PluginHost& host)
    {
        std::cout << "parameters: " << host.describeParameters().size() << "\n";

        // Tabs separate the fields. The default appears twice, as the normalised number and as the
        // plug-in's text for it.
        for (const auto& parameter : host.describeParameters())
            std::cout << parameter.id << "\t" << parameter.name << "\tdefault " << parameter.defaultValue
                      << " \"" << parameter.defaultText << "\"\tnow \"" << parameter.text << "\"\n";
    }

    void printLevels (const char* what, const juce::AudioBuffer<float>& signal)
    {
        const auto levels = measureLevels (signal);
        std::cout << what << " peak " << juce::String (levels.peakDb, 2) << " dBFS, RMS "
                  << juce::String (levels.rmsDb, 2) << " dBFS\n";
    }

    // Default values stand for options not given: an empty File, 0 demo seconds, and a size of (0,
    // 0). A size of (-1, -1) means that one was given but could not be read.
    struct Options
    {
        juce::File bundle, input, output, state, snapshot;
        double demoSeconds = 0.0, rate = 48000.0;
        int block = 512;
        bool list = false, editor = false;
        juce::Point<int> size;
        juce::StringArray settings;
    };

    // "WxH"; (-1, -1) when the text is no size
    juce::Point<int> parseSize (const juce::String& text)
    {
        // The x is found in either case, so "1200X800" works. Without an x the height is empty,
        // and with a second one it holds a letter; both fail the digit test.
        const auto width = text.upToFirstOccurrenceOf ("x", false, true);
        const auto height = text.fromFirstOccurrenceOf ("x", false, true);
        // Five digits at most, so the largest value is 99999 and getIntValue() cannot overflow.
        const auto isNumber = [] (const juce::String& t) { return t.isNotEmpty() && t.length() < 6 && t.containsOnly ("0123456789"); };

        if (! isNumber (width) || ! isNumber (height) || width.getIntValue() <= 0 || height.getIntValue() <= 0)
            return { -1, -1 };

        return { width.getIntValue(), height.getIntValue() };
    }

    // The first argument is the bundle whatever it looks like. False makes main() print the usage,
    // which also happens for an unknown option.
    bool parse (const juce::StringArray& args, Options& options)
    {
        if (args.isEmpty())
            return false;

        options.bundle = juce::File::getCurrentWorkingDirectory().getChildFile (args[0]);

        for (int i = 1; i < args.size(); ++i)
        {
            const auto& arg = args[i];
            // Steps i onto the value, so the loop's own increment then reaches the next option. It
            // must be called once per option.
            const auto next = [&] { return args[++i]; };

            // The two flags without a value are tested before the check for a following argument.
            // That way they may come last, while an option that lacks its value is refused.
            if (arg == "--list")              options.list = true;
            else if (arg == "--editor")       options.editor = true;
            else if (i + 1 >= args.size())    return false;
            else if (arg == "--input")        options.input = juce::File::getCurrentWorkingDirectory().getChildFile (next());
            else if (arg == "--output")       options.output = juce::File::getCurrentWorkingDirectory().getChildFile (next());
            else if (arg == "--state")        options.state = juce::File::getCurrentWorkingDirectory().getChildFile (next());
            else if (arg == "--demo")         options.demoSeconds = next().getDoubleValue();
            else if (arg == "--rate")         options.rate = next().getDoubleValue();
            else if (arg == "--block")        options.block = next().getIntValue();
            else if (arg == "--set")          options.settings.add (next());
            else if (arg == "--snapshot")     options.snapshot = juce::File::getCurrentWorkingDirectory().getChildFile (next());
            else if (arg == "--size")         options.size = parseSize (next());
            else                              return false;
        }

        // The editor mode excludes --output and needs no signal. A size must be absent or valid:
        // "--size 800" was read as (-1, -1) and fails here.
        if (options.editor)
            return options.output == juce::File() && (options.size == juce::Point<int>() || options.size.x > 0);

        // --list needs nothing more; a render needs an output and a source, either a file or a
        // demo longer than 0 seconds.
        return options.list || (options.output != juce::File() && (options.input != juce::File() || options.demoSeconds > 0.0));
    }

    bool loadState (PluginHost& host, const juce::File& file)
    {
        juce::MemoryBlock state;

        // The file holds the processor's own bytes; setPluginState() adds the wrapping the host
        // format needs.
        if (! file.loadFileAsData (state))
        {
            std::cerr << "brume-host: cannot read " << file.getFullPathName() << "\n";
            return false;
        }

        host.setPluginState (state);
        return true;
    }

    bool applySettings (PluginHost& host, const juce::StringArray& settings)
    {
        for (const auto& setting : settings)
        {
            // Splits at the first "=", so the text may contain more of them: "trshld=-12" sets
            // trshld from "-12". Without any "=" the whole setting is the ID and the text is
            // empty.
            const auto id = setting.upToFirstOccurrenceOf ("=", false, false);

            // Settings apply in the order given, so a later one for the same parameter wins. The
            // first unknown ID stops the run.
            if (! host.setParameterFromText (id, setting.fromFirstOccurrenceOf ("=", false, false)))
            {
                std::cerr << "brume-host: no parameter " << id << "\n";
                return false;
            }
        }

        return true;
    }

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        juce::MemoryOutputStream png;

        // A null image, as capture() returns when it fails, ends here as false before the file is
        // touched.
        return image.isValid() && juce::PNGImageFormat().writeImageToStream (image, png)
               && file.replaceWithData (png.getData(), png.getDataSize());
    }

    // Shows the editor while the signal plays; with a snapshot file, quits once it is written
    int showEditor (PluginHost& host, const Options& options, juce::AudioBuffer<float> signal)
    {
        // Checked before the audio thread and the window are created, so that a missing display
        // ends in a clear message.
        if (! hasDisplay())
        {
            std::cerr << "brume-host: no X display to open the editor on (try xvfb-run)\n";
            return 1;
        }

        // Declared before the window, so the window is destroyed first, while the audio still
        // runs, as when a user closes an editor during playback. An empty signal makes the thread
        // end at once.
        Playback playback (host.plugin(), std::move (signal), true);
        EditorWindow window (host.plugin());

        if (window.editor() == nullptr)
        {
            std::cerr << "brume-host: the plug-in has no editor\n";
            return 1;
        }

        // x is 0 when no size was given, and the editor then keeps the size it opened with.
        if (options.size.x > 0)
            window.setEditorSize (options.size.x, options.size.y);

        // Long enough for the native window to map and for the meters to take up the signal
        PluginHost::pumpMessages (1500);
        // Read after the messages have run, so this is the size the editor settled on, which may
        // differ from the one asked for.
        std::cout << "editor " << window.screenBounds().getWidth() << " x " << window.screenBounds().getHeight() << "\n";

        if (options.snapshot == juce::File())
        {
            // Blocks here, with the signal playing, until the message loop is told to quit.
            juce::MessageManager::getInstance()->runDispatchLoop();
            return 0;
        }

        if (! writePng (window.capture(), options.snapshot))
        {
            std::cerr << "brume-host: cannot write " << options.snapshot.getFullPathName() << "\n";
            return 1;
        }

        std::cout << "wrote " << options.snapshot.getFullPathName() << "\n";
        return 0;
    }

    // The order matters: load, choose the signal and its rate, then state, then settings, and only
    // then the editor or the render. Failures return 1, which tells them apart from the 2 that
    // main() returns for a wrong command line.
    int run (const Options& options)
    {
        juce::String error;
        auto host = PluginHost::load (options.bundle, options.rate, options.block, error);

        if (host == nullptr)
        {
            std::cerr << "brume-host: " << error << "\n";
            return 1;
        }

        // Listing comes before state and settings, so it shows the plug-in as loaded. It also wins
        // when --editor is given too.
        if (options.list)
        {
            printBuses (host->plugin());
            printParameters (*host);
            return 0;
        }

        juce::AudioBuffer<float> input;
        // Starts as the rate asked for and becomes the file's own rate when a WAV is read.
        auto rate = options.rate;

        if (options.input != juce::File())
        {
            if (! readWavFile (options.input, input, rate))
            {
                std::cerr << "brume-host: cannot read " << options.input.getFullPathName() << "\n";
                return 1;
            }

            // The host was prepared at --rate when it loaded. A 44.1 kHz file under the default of
            // 48 kHz would otherwise be processed at the wrong rate.
            host->prepare (rate, options.block);
        }
        else if (options.demoSeconds > 0.0)
        {
            input = makeDemoSignal (rate, options.demoSeconds);
        }

        // State goes first so that --set can change single values on top of it; the other way
        // round the state would overwrite them.
        if ((options.state != juce::File() && ! loadState (*host, options.state)) || ! applySettings (*host, options.settings))
            return 1;

        // Lets messages caused by the new state and values arrive before audio runs or the editor
        // opens.
        PluginHost::pumpMessages();

        if (options.editor)
            return showEditor (*host, options, std::move (input));

        juce::AudioBuffer<float> output;
        host->render (input, output);
        // A latency change may be reported through a message, so the queue is run before the
        // latency is read.
        PluginHost::pumpMessages();

        std::cout << "latency " << host->plugin().getLatencySamples() << " samples\n";
        printLevels ("input ", input);
        printLevels ("output", output);

        // rate is the one the audio was rendered at, so the output keeps the input file's rate.
        if (! writeWavFile (options.output, output, rate))
        {
            std::cerr << "brume-host: cannot write " << options.output.getFullPathName() << "\n";
            return 1;
        }

        std::cout << "wrote " << options.output.getFullPathName() << "\n";
        return 0;
    }
}

int main (int argc, char* argv[])
{
    // Comes before JUCE starts, because XInitThreads() has to precede the other Xlib calls in the
    // process.
    prepareDisplayConnection();
    // The variable has the namespace's name, but a name in front of :: is not looked up among
    // variables, so juce:: still works below. It lives until main() returns, after run() has
    // destroyed the host and its window.
    juce::ScopedJuceInitialiser_GUI juce;
    juce::StringArray args;

    // Skips the program's name and reads the rest as UTF-8, so file names and parameter texts may
    // hold other than ASCII characters.
    for (int i = 1; i < argc; ++i)
        args.add (juce::CharPointer_UTF8 (argv[i]));

    Options options;

    if (! parse (args, options))
    {
        std::cerr << usage;
        return 2;
    }

    return run (options);
}
