#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>

#include <QObject>

#include "app/conversion/RecognitionJob.h"
#include "app/document/DocumentPeers.h"
#include "ink/AreaSettings.h"

class CQuilloraTavloDoc;
class CQuilloraTavloView;
class ConversionSettingsSource;
class FrameServices;
class ProgressCallback;
class QWidget;
class UserPrompts;

// The parts of the main window a conversion uses besides the frame services.
struct ConversionShell {
    QWidget* mainWindow = nullptr;
    // Starts the trainer program (shows nothing when it cannot).
    std::function<void()> launchTrainer;
    // The lower pane changes between the correction view and the editor.
    std::function<void()> swapLowerView;
    std::function<bool()> keepLineReturns;
    // Replaces the editor's whole text by the RTF and marks it modified.
    std::function<void(std::istream& rtf)> replaceEditorText;
    // Runs the rich-text recognition of one page behind a progress display;
    // null uses a ProgressDialog owned by the main window.
    std::function<bool(int pageIndex, const std::function<bool(ProgressCallback*)>& recognize)> runWithProgress;
};

// The start, start-or-cancel and cancel commands and the road of one
// conversion: the page list, one recognition job per page on a worker thread,
// each result stored as an undoable action, then the formatted-text areas as
// rich text into the editor. Owns the job; the document asks it to stop and
// wait before pages change.
class ConversionCommands final : public QObject, public RecognitionJobOwner, private RecognitionJobEvents {
public:
    ConversionCommands(CQuilloraTavloDoc& document, CQuilloraTavloView& view, UserPrompts& prompts,
                       ConversionSettingsSource& dialog, FrameServices* frame, ConversionShell shell,
                       PageRecognizer recognize, LanguageInstalledTest isLanguageInstalled);
    ~ConversionCommands() override;

    // 32879: starts only (disabled while a job runs).
    void OnStart();
    bool IsStartEnabled() const { return !job_; }
    // 32812 (F5 and the toolbar): starts, or cancels a running job.
    void OnStartOrCancel();
    // 32878 (Esc): cancels without waiting.
    void OnCancel();
    bool IsCancelEnabled() const { return job_ != nullptr; }
    // True while the rich-text loop runs (the main window refuses to close).
    bool IsConvertingRichText() const { return richTextRunning_; }

    bool IsConverting() const override { return job_ != nullptr; }
    void StopAndWait() override;

    bool PopNextPageToConvert();
    bool HasStrokesToConvert(const AreaSettings& settings) const;
    bool HasFormattedTextStrokes(const AreaSettings& settings) const;
    void ConvertPagesToRichText(const AreaSettings& settings);

private:
    void StartOrCancelConversion();
    void StartJob();
    void DiscardJob();

    void RepaintRequested(std::uint64_t jobSerial) override;
    void Finished(std::uint64_t jobSerial, bool ok) override;
    void OnRepaintRequested(std::uint64_t jobSerial);
    void OnFinished(std::uint64_t jobSerial, bool ok);
    void OnDone();
    void OnFailed();

    CQuilloraTavloDoc& document_;
    CQuilloraTavloView& view_;
    UserPrompts& prompts_;
    ConversionSettingsSource& dialog_;
    FrameServices* frame_;
    ConversionShell shell_;
    PageRecognizer recognize_;
    LanguageInstalledTest isLanguageInstalled_;

    std::unique_ptr<RecognitionJob> job_;
    int jobPage_ = -1;
    bool richTextRunning_ = false;
};
