#include "Notifier.h"

namespace
{
    // Without the dialog's own overwrite question. It would name the file as typed, which need
    // not be the file the caller writes, and the framework's dialog asks it in a message box that
    // stays on screen, acting on nothing, when the dialog is closed under it.
    constexpr int saveDialogFlags = juce::FileBrowserComponent::saveMode
                                  | juce::FileBrowserComponent::canSelectFiles;
}

Notifier::Notifier() = default;

Notifier::~Notifier()
{
    for (auto& window : openWindows)
        delete window.getComponent();
}

void Notifier::keepUntilClosed (juce::Component& window)
{
    openWindows.removeIf ([] (const auto& w) { return w == nullptr; });
    openWindows.add (&window);
}

//==============================================================================
void Notifier::showAlert (const juce::String& title, const juce::String& message)
{
    auto* alert = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (title, message, TRANS ("OK"), {}, {},
                                                                                juce::MessageBoxIconType::WarningIcon,
                                                                                1, nullptr);
    keepUntilClosed (*alert);
    alert->enterModalState (true, nullptr, true);
}

void Notifier::askToConfirm (const juce::String& title, const juce::String& message,
                             const juce::String& confirmButtonText, AnswerCallback callback)
{
    auto* question = juce::LookAndFeel::getDefaultLookAndFeel().createAlertWindow (title, message, confirmButtonText,
                                                                                   TRANS ("Cancel"), {},
                                                                                   juce::MessageBoxIconType::WarningIcon,
                                                                                   2, nullptr);
    keepUntilClosed (*question);
    question->enterModalState (true, juce::ModalCallbackFunction::create ([callback = std::move (callback)] (int result)
    {
        if (callback != nullptr)
            callback (result != 0);
    }), true);
}

void Notifier::askToReplace (const juce::File& file, AnswerCallback callback)
{
    askToConfirm (TRANS ("File already exists"),
                  TRANS ("There's already a file called: FLNM").replace ("FLNM", file.getFullPathName())
                      + "\n\n" + TRANS ("Are you sure you want to overwrite it?"),
                  TRANS ("Overwrite"), std::move (callback));
}

void Notifier::showWarningWindow (const juce::String& title, const juce::String& message)
{
    auto label = std::make_unique<juce::Label>();
    label->setText (message, juce::dontSendNotification);
    label->setJustificationType (juce::Justification::centred);
    label->setColour (juce::Label::textColourId, juce::Colour (0xfff5f5f5));
    label->setSize (300, 200);

    juce::DialogWindow::LaunchOptions options;
    options.dialogTitle = title;
    options.dialogBackgroundColour = juce::Colour (0xff555555);
    options.content.setOwned (label.release());
    options.componentToCentreAround = nullptr;
    options.escapeKeyTriggersCloseButton = true;
    options.useNativeTitleBar = true;
    options.resizable = true;
    options.useBottomRightCornerResizer = false;

    if (auto* window = options.launchAsync())
        keepUntilClosed (*window);
}

bool Notifier::openDocument (const juce::File& file)
{
   #if JUCE_LINUX || JUCE_BSD
    // The framework would run a file that has its execute bit: a document is handed to the
    // desktop's opener instead, as one argument, so whatever the file is it is only opened
    juce::ChildProcess opener;
    return opener.start (juce::StringArray { "xdg-open", file.getFullPathName() }, 0);
   #else
    return file.startAsProcess();
   #endif
}

//==============================================================================
// The chooser's callback runs only while the chooser lives: destroying it clears the callback,
// and the framework's dialog closes with it.
std::unique_ptr<juce::FileChooser> Notifier::chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                                               const juce::String& pattern, FileCallback callback)
{
    auto chooser = std::make_unique<juce::FileChooser> (title, startFolder, pattern);

    chooser->launchAsync (saveDialogFlags, [callback = std::move (callback)] (const juce::FileChooser& finished)
    {
        if (callback != nullptr)
            callback (finished.getResult());
    });

    return chooser;
}
