#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// What the interface asks of the desktop: message boxes, dialogs, opening a document and the
// save dialog. Components reach these through a Notifier, the standard one unless a test puts
// its own in, so their callers can be driven without a display.
class Notifier
{
public:
    Notifier();
    virtual ~Notifier();

    // A message box with the warning icon and the framework's default button
    virtual void showAlert (const juce::String& title, const juce::String& message);

    // A small resizable window that shows the message, centred on the screen
    virtual void showWarningWindow (const juce::String& title, const juce::String& message);

    // Opens the file with the system's default application
    virtual bool openDocument (const juce::File& file);

    // The save dialog. The callback gets the chosen file, or an empty one when the user
    // cancels; it may come after the caller is gone, so it must check that its target still
    // exists.
    using FileCallback = std::function<void (const juce::File&)>;
    virtual void chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                   const juce::String& pattern, FileCallback callback);

    // The notifier every component uses by default
    static Notifier& standard();

private:
    // Each dialog is kept until it returns
    juce::OwnedArray<juce::FileChooser> openChoosers;

    JUCE_DECLARE_NON_COPYABLE (Notifier)
};
