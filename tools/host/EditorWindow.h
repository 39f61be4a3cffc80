#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>
#include <vector>

// A plug-in's editor in a top-level window of its own at the screen's top-left corner, as a host
// shows it, and what the X server shows there. A hosted VST3 editor is a native child window,
// so only a capture of the screen sees its pixels; a snapshot of the component would not.
class EditorWindow
{
public:
    // Opens the plug-in's editor; editor() is null when the plug-in has none
    explicit EditorWindow (juce::AudioProcessor& plugin);
    ~EditorWindow();

    juce::AudioProcessorEditor* editor() const noexcept { return hostedEditor.get(); }

    // Asks for a size as a user dragging the window's corner would; the editor may constrain it
    void setEditorSize (int width, int height);
    juce::Rectangle<int> screenBounds() const;

    // The pixels the X server shows over the window, or over the whole screen; null when there
    // is no display
    juce::Image capture() const;
    static juce::Image captureScreen();

    // Real input through the X server, as a person's hand gives it: a click at a point of the
    // window, with the left button (1), the middle one (2) or the right one (3)
    void click (juce::Point<int> at, int button = 1) const;
    void moveMouse (juce::Point<int> to) const;
    void holdButton (bool down, int button = 1) const;

    // A key by its X name ("a", "Return", "Escape", "Shift_L", "Control_L"), pressed or released
    void holdKey (const char* keyName, bool down) const;
    void pressKey (const char* keyName) const;

    // Types letters, digits and spaces as a person would, with Shift for capitals
    void typeText (const juce::String& text) const;

    // The windows the X server shows besides this one (pop-up menus, dialogs), in screen pixels,
    // in the order the server stacks them, the topmost last
    std::vector<juce::Rectangle<int>> otherWindows() const;

    // Every window the X server shows, in screen pixels, the topmost last
    static std::vector<juce::Rectangle<int>> windowsOnScreen();

private:
    static juce::Image captureArea (juce::Rectangle<int> area);

    class Holder;
    std::unique_ptr<juce::AudioProcessorEditor> hostedEditor;
    std::unique_ptr<Holder> holder;
};

// To call first in a program that opens windows: Xlib's threads and an error handler that logs
// instead of ending the process. With no window manager the server lacks atoms the framework
// asks for, and Xlib's default handler would end the program at the first error.
void prepareDisplayConnection();

// Whether an X display can be opened
bool hasDisplay();
