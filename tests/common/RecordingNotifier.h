#pragma once

#include "ui/Notifier.h"

#include <vector>

// Stands in for the desktop: records every message, window, question and opened document, and
// holds the save dialog's and the question's callbacks until the test answers them.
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

    void askToConfirm (const juce::String& title, const juce::String& message, const juce::String& confirmButtonText,
                       AnswerCallback callback) override
    {
        questions.push_back ({ title, message, confirmButtonText });
        pendingAnswer = std::move (callback);
    }

    std::unique_ptr<juce::FileChooser> chooseFileToSave (const juce::String& title, const juce::File& startFolder,
                                                         const juce::String& pattern, FileCallback callback) override
    {
        saveRequests.push_back ({ title, startFolder, pattern });
        pendingSave = std::move (callback);
        return {};
    }

    // Answers the open question as the user would
    void answer (bool confirmed)
    {
        auto callback = std::exchange (pendingAnswer, nullptr);

        if (callback != nullptr)
            callback (confirmed);
    }

    // Answers the open save dialog as the user would: with a file, or an empty one to cancel
    void answerSave (const juce::File& chosen)
    {
        auto callback = std::exchange (pendingSave, nullptr);

        if (callback != nullptr)
            callback (chosen);
    }

    struct Question
    {
        juce::String title, text, confirmButtonText;
    };

    std::vector<Message> alerts, warnings;
    std::vector<Question> questions;
    AnswerCallback pendingAnswer;
    std::vector<juce::File> openedDocuments;
    std::vector<SaveRequest> saveRequests;
    FileCallback pendingSave;
};
