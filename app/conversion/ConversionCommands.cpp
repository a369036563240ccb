/*
 * Runs handwriting conversion from the user's command to the finished document. Pages wait in a
 * list held by the document; each is made current in turn and recognised by a job on a worker
 * thread, whose messages are queued back to the user-interface thread. A finished job becomes a
 * document action and starts the next page. After the last one the list is filled again for
 * formatted text, which is recognised without such a job and collected as RTF for the editor.
 */
#include "app/conversion/ConversionCommands.h"

#include <sstream>
#include <vector>
#include <utility>

#include <QMetaObject>
#include <QPointer>

#include "app/conversion/ConversionSettingsSource.h"
#include "app/dialogs/ProgressDialog.h"
#include "app/document/PageActions.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "app/views/FrameServices.h"
#include "app/views/InkView.h"
#include "export/RtfWriter.h"
#include "ink/InkPage.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/TextAreaAnalyzer.h"
#include "recognition/content/ContentLayer.h"

namespace {

constexpr int kOutdatedProfileQuestion = 33011;
constexpr int kConvertingPageTitle = 59395;
constexpr int kEditTextTool = 1;

}  // namespace

ConversionCommands::ConversionCommands(CQuilloraTavloDoc& document, CQuilloraTavloView& view, UserPrompts& prompts,
                                       ConversionSettingsSource& dialog, FrameServices* frame, ConversionShell shell,
                                       PageRecognizer recognize, LanguageInstalledTest isLanguageInstalled)
    : document_(document),
      view_(view),
      prompts_(prompts),
      dialog_(dialog),
      frame_(frame),
      shell_(std::move(shell)),
      recognize_(std::move(recognize)),
      isLanguageInstalled_(std::move(isLanguageInstalled))
{
    document_.SetJobOwner(this);
}

// The job holds a reference to this object for its events, so the worker has to be stopped before
// anything here is destroyed.
ConversionCommands::~ConversionCommands()
{
    StopAndWait();
    document_.SetJobOwner(nullptr);
}

// Unlike OnStartOrCancel, a repeated start leaves a running job alone.
void ConversionCommands::OnStart()
{
    if (job_)
        return;
    OnStartOrCancel();
}

void ConversionCommands::OnStartOrCancel()
{
    // Formatted text conversion runs without job_, so this flag is what keeps a second conversion
    // from starting inside it.
    if (richTextRunning_)
        return;
    // Saved before pages are made current one by one; PopNextPageToConvert returns here when the
    // list is empty.
    document_.SetPageToRestore(document_.GetCurrentPageIndex());
    StartOrCancelConversion();
}

// Only asks the job to stop. job_ stays set until OnFinished or StopAndWait clears it.
void ConversionCommands::OnCancel()
{
    if (job_)
        job_->Cancel();
}

// Waits on the calling thread and drops the result. A finish message still in the queue is ignored
// later, because job_ is then empty or has another serial.
void ConversionCommands::StopAndWait()
{
    if (!job_)
        return;
    job_->StopAndWait();
    DiscardJob();
    if (frame_)
        frame_->ShowConversionRunning(false);
}

void ConversionCommands::DiscardJob()
{
    // The view holds a plain pointer to the job, so it must let go before the job is destroyed.
    view_.SetJob(nullptr);
    job_.reset();
    jobPage_ = -1;
}

void ConversionCommands::StartOrCancelConversion()
{
    if (job_) {
        job_->Cancel();
        return;
    }
    dialog_.SetPages(document_.GetCurrentPageIndex(), document_.GetPageCount());
    if (!dialog_.RunIfWanted())
        return;
    if (!dialog_.IsActiveProfileUsable()) {
        const QString question = FormatUiText(UiText(kOutdatedProfileQuestion),
                                               {dialog_.LanguageName(), dialog_.ActiveProfileName()});
        switch (prompts_.Message(shell_.mainWindow, question, UserPrompts::Buttons::YesNoCancel,
                                 UserPrompts::Icon::Question)) {
        // Yes opens the trainer and gives up this conversion; No drops the profile and carries on;
        // any other answer stops.
        case UserPrompts::Answer::Yes:
            if (shell_.launchTrainer)
                shell_.launchTrainer();
            return;
        case UserPrompts::Answer::No:
            dialog_.ForgetActiveProfile();
            break;
        default:
            return;
        }
    }
    // Read after the question, since forgetting the profile may change the settings.
    const AreaSettings settings = dialog_.GetSettings();
    view_.viewport()->update();
    document_.PagesToConvert() = dialog_.GetPageList();

    // Ordinary strokes go first. If formatted text is wanted as well, OnDone starts it after the
    // last job.
    if (HasStrokesToConvert(settings)) {
        if (PopNextPageToConvert())
            StartJob();
        // The call swaps the two lower views, so the current state is checked first: ordinary
        // results need the editor hidden, formatted text needs it shown.
        if (frame_ && frame_->IsEditorShown() && shell_.swapLowerView)
            shell_.swapLowerView();
    } else if (HasFormattedTextStrokes(settings)) {
        if (frame_ && !frame_->IsEditorShown() && shell_.swapLowerView)
            shell_.swapLowerView();
        ConvertPagesToRichText(settings);
    }
}

void ConversionCommands::StartJob()
{
    if (frame_)
        frame_->ShowConversionRunning(true);
    // Remembered so that the result goes to this page even if another one is current by then.
    jobPage_ = document_.GetCurrentPageIndex();
    job_ = std::make_unique<RecognitionJob>(document_.GetCurrentPage(), dialog_.GetSettings(), recognize_,
                                            static_cast<RecognitionJobEvents&>(*this));
    // The view learns of the job before the worker starts, so it is already in place for the first
    // repaint request.
    view_.SetJob(job_.get());
    job_->Start();
}

// With {3, 5} in the list, index 2 becomes current and {5} remains. An empty list returns to the
// remembered page and gives false.
bool ConversionCommands::PopNextPageToConvert()
{
    std::vector<int>& pages = document_.PagesToConvert();
    // A number the document has no page for is skipped rather than made current.
    std::erase_if(pages, [this](int number) { return number < 1 || number > document_.GetPageCount(); });
    const bool more = !pages.empty();
    if (more) {
        document_.SetCurrentPageIndex(pages.front() - 1);
        pages.erase(pages.begin());
    } else {
        document_.SetCurrentPageIndex(document_.PageToRestore());
    }
    document_.UpdateAllViews(0);
    return more;
}

bool ConversionCommands::HasStrokesToConvert(const AreaSettings& settings) const
{
    for (int number : document_.PagesToConvert()) {
        // The list may still hold numbers that PopNextPageToConvert would remove, hence the check
        // for a null page.
        const InkPage* page = document_.Pages().Page(static_cast<std::size_t>(number - 1));
        if (page && page->areas.HasStrokesToConvert(page->strokes, settings, isLanguageInstalled_))
            return true;
    }
    return false;
}

bool ConversionCommands::HasFormattedTextStrokes(const AreaSettings& settings) const
{
    for (int number : document_.PagesToConvert()) {
        const InkPage* page = document_.Pages().Page(static_cast<std::size_t>(number - 1));
        if (page && page->areas.HasFormattedTextStrokes(page->strokes, settings, isLanguageInstalled_))
            return true;
    }
    return false;
}

// Worker thread: only post, so a user-interface thread that joins the worker
// never waits on itself.
void ConversionCommands::RepaintRequested(std::uint64_t jobSerial)
{
    // The serial travels with the message, so the receiver can tell whether it belongs to the
    // present job.
    QMetaObject::invokeMethod(this, [this, jobSerial] { OnRepaintRequested(jobSerial); }, Qt::QueuedConnection);
}

void ConversionCommands::Finished(std::uint64_t jobSerial, bool ok)
{
    QMetaObject::invokeMethod(this, [this, jobSerial, ok] { OnFinished(jobSerial, ok); }, Qt::QueuedConnection);
}

void ConversionCommands::OnRepaintRequested(std::uint64_t jobSerial)
{
    if (!job_ || job_->Serial() != jobSerial)
        return;  // a discarded job's late message
    // Uses repaint, not update, so that the painting is done before ServeRepaint's callback
    // returns.
    job_->ServeRepaint([this] { view_.viewport()->repaint(); });
}

void ConversionCommands::OnFinished(std::uint64_t jobSerial, bool ok)
{
    if (!job_ || job_->Serial() != jobSerial)
        return;
    // The worker must have ended before its result is read or the job is destroyed.
    job_->Join();
    if (ok)
        OnDone();
    else
        OnFailed();
}

// The order matters: the result is swapped out and the page number copied before DiscardJob
// destroys the job and resets jobPage_, and the font size is read before the content is moved into
// the action.
void ConversionCommands::OnDone()
{
    auto content = std::make_unique<ContentLayer>();
    content->Swap(job_->Result());
    const double fontSize = content->FontSize();
    const int page = jobPage_;
    DiscardJob();
    document_.PushAction(std::make_unique<ConversionResultAction>(document_, page, std::move(content)));
    document_.SetCorrectionTool(kEditTextTool);
    if (frame_) {
        frame_->ShowConversionRunning(false);
        frame_->ShowFontSize(fontSize);
    }
    document_.UpdateAllViews(0);

    if (PopNextPageToConvert()) {
        StartJob();
        return;
    }
    const AreaSettings settings = dialog_.GetSettings();
    // The jobs have used up the list, so it is filled again for the formatted text pass.
    document_.PagesToConvert() = dialog_.GetPageList();
    if (HasFormattedTextStrokes(settings)) {
        if (frame_ && !frame_->IsEditorShown() && shell_.swapLowerView)
            shell_.swapLowerView();
        ConvertPagesToRichText(settings);
    }
}

// Ends the whole run: neither the next page nor the formatted text pass is started.
void ConversionCommands::OnFailed()
{
    DiscardJob();
    if (frame_)
        frame_->ShowConversionRunning(false);
    view_.viewport()->update();
}

void ConversionCommands::ConvertPagesToRichText(const AreaSettings& settings)
{
    richTextRunning_ = true;
    std::stringstream rtf(std::ios::in | std::ios::out | std::ios::binary);
    {
        // The writer and builder live only in this block, so they are gone before the stream is
        // read back.
        RtfWriter writer(rtf);
        FormattedTextBuilder builder(writer);
        TextAreaAnalyzer analyzer;
        const bool keepLineReturns = shell_.keepLineReturns ? shell_.keepLineReturns() : false;
        while (PopNextPageToConvert()) {
            const int pageIndex = document_.GetCurrentPageIndex();
            const InkPage& page = document_.GetCurrentPage();
            analyzer.SetStrokes(page.strokes);
            analyzer.AssignStrokeAreas(page.areas, settings);
            auto recognize = [&analyzer](ProgressCallback* progress) { return analyzer.Recognize(progress); };
            bool finished = false;
            if (shell_.runWithProgress) {
                finished = shell_.runWithProgress(pageIndex, recognize);
            } else {
                ProgressDialog progress(shell_.mainWindow);
                progress.setWindowTitle(FormatUiText(UiText(kConvertingPageTitle), {pageIndex + 1}));
                progress.Show();
                finished = recognize(&progress);
            }
            // An unfinished page ends the loop, but the text of the pages before it still reaches
            // the editor.
            if (!finished)
                break;
            analyzer.WriteFormattedText(builder, keepLineReturns);
            // Puts two line breaks between pages and none after the last. Numbers without a page
            // were already removed when this page was taken, so a remaining entry means another
            // page follows.
            if (!document_.PagesToConvert().empty()) {
                builder.NewLine();
                builder.NewLine();
            }
        }
    }
    rtf.seekg(0);
    if (shell_.replaceEditorText)
        shell_.replaceEditorText(rtf);
    richTextRunning_ = false;
}
