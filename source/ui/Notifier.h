#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <memory>

// What the interface asks of the desktop: message boxes, dialogs, opening a document and the
// save dialog. Components reach these through a Notifier, their owner's own unless a test puts
// its own in, so their callers can be driven without a display.
//
// Every window a notifier opens closes when the notifier goes, so a window never outlives the
// editor that opened it: nothing is left on screen whose buttons would act on what is gone.
class Notifier
{
public:
    Notifier();
    virtual ~Notifier();

    // A message box with the warning icon and the framework's default button
    virtual void showAlert (const juce::String& title, const juce::String& message);

    // A small resizable window that shows the message, centred on the screen
    virtual void showWarningWindow (const juce::String& title, const juce::String& message);

    // A question with a button that agrees and one that cancels; the callback learns which was
    // pressed, and hears false when the window closes any other way, its notifier's end included
    using AnswerCallback = std::function<void (bool confirmed)>;
    virtual void askToConfirm (const juce::String& title, const juce::String& message,
                               const juce::String& confirmButtonText, AnswerCallback callback);

    // The question a save dialog asks before it replaces a file, with the dialog's own words
    void askToReplace (const juce::File& file, AnswerCallback callback);

    // Opens the file with the system's default application
    virtual bool openDocument (const juce::File& file);

    // Opens the save dialog. It stays open while the caller holds what comes back; letting that
    // go closes the dialog without calling back. The callback gets the chosen file as the user
    // named it, or an empty one when the user cancels. The dialog asks nothing about replacing a
    // file: the caller knows which file it will write, and asks (askToReplace). A stand-in for
    // the desktop may return nothing.
    using FileCallback = std::function<void (const juce::File&)>;
    virtual std::unique_ptr<juce::FileChooser> chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                                                 const juce::String& pattern, FileCallback callback);

private:
    void keepUntilClosed (juce::Component& window);

    juce::Array<juce::Component::SafePointer<juce::Component>> openWindows;

    JUCE_DECLARE_NON_COPYABLE (Notifier)
};
