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

    // The pixels the X server shows over the window; null when there is no display
    juce::Image capture() const;

    // Real input through the X server, as a person's hand gives it: a left click at a point of
    // the window
    void click (juce::Point<int> at) const;
    void moveMouse (juce::Point<int> to) const;
    void holdButton (bool down) const;

    // The windows the X server shows besides this one (pop-up menus, dialogs), in screen pixels,
    // in the order the server stacks them, the topmost last
    std::vector<juce::Rectangle<int>> otherWindows() const;

private:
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
