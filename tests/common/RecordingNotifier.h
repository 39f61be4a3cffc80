#pragma once

#include "ui/Notifier.h"

#include <vector>

// Stands in for the desktop: records every message, window and opened document, and holds the
// save dialog's callback until the test answers it.
class RecordingNotifier : public Notifier
{
public:
    struct Message
    {
        juce::String title, text;
    };

    struct SaveRequest
    {
        juce::String title;
        juce::File startFolder;
        juce::String pattern;
    };

    void showAlert (const juce::String& title, const juce::String& message) override
    {
        alerts.push_back ({ title, message });
    }

    void showWarningWindow (const juce::String& title, const juce::String& message) override
    {
        warnings.push_back ({ title, message });
    }

    bool openDocument (const juce::File& file) override
    {
        openedDocuments.push_back (file);
        return true;
    }

    void chooseFileToSave (const juce::String& title, const juce::File& startFolder, const juce::String& pattern,
                           FileCallback callback) override
    {
        saveRequests.push_back ({ title, startFolder, pattern });
        pendingSave = std::move (callback);
    }

    // Answers the open save dialog as the user would: with a file, or an empty one to cancel
    void answerSave (const juce::File& chosen)
    {
        auto callback = std::exchange (pendingSave, nullptr);

        if (callback != nullptr)
            callback (chosen);
    }

    std::vector<Message> alerts, warnings;
    std::vector<juce::File> openedDocuments;
    std::vector<SaveRequest> saveRequests;
    FileCallback pendingSave;
};
