#include "Notifier.h"

namespace
{
    // Shared by every plug-in instance of the process; the framework deletes it when it shuts
    // down, after the last editor is gone.
    class StandardNotifier final : public Notifier,
                                   private juce::DeletedAtShutdown
    {
    public:
        StandardNotifier() = default;
        ~StandardNotifier() override { clearSingletonInstance(); }

        JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (StandardNotifier)
    };

    constexpr int saveDialogFlags = juce::FileBrowserComponent::saveMode
                                  | juce::FileBrowserComponent::canSelectFiles
                                  | juce::FileBrowserComponent::warnAboutOverwriting;
}

JUCE_IMPLEMENT_SINGLETON (StandardNotifier)

Notifier::Notifier() = default;
Notifier::~Notifier() = default;

Notifier& Notifier::standard()
{
    return *StandardNotifier::getInstance();
}

void Notifier::showAlert (const juce::String& title, const juce::String& message)
{
    juce::AlertWindow::showMessageBoxAsync (juce::MessageBoxIconType::WarningIcon, title, message);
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
    options.launchAsync();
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

// The dialog deletes itself from within its own callback: the framework has taken the callback
// out of the dialog before calling it and touches the dialog no more afterwards.
void Notifier::chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                 const juce::String& pattern, FileCallback callback)
{
    auto* chooser = openChoosers.add (std::make_unique<juce::FileChooser> (title, startFolder, pattern));

    chooser->launchAsync (saveDialogFlags, [this, callback = std::move (callback)] (const juce::FileChooser& finished)
    {
        const auto result = finished.getResult();
        openChoosers.removeObject (&finished);

        if (callback != nullptr)
            callback (result);
    });
}
