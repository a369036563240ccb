/*
 * Joins the conversion dialogs and the recognition commands to a document and a frame, and answers
 * for four command ids. The constructor makes only the dialogs; Attach builds the commands and
 * registers them with both sides, and Detach ends them. Until Attach has run, and again after
 * Detach, every id is declined. While attached, two of the ids are accepted or declined by the
 * current state of the commands, so availability is decided in HandlesCommand.
 */
#include "app/frame/ProgramConversion.h"

#include <QTextDocument>

#include "app/conversion/ConversionCommands.h"
#include "app/dialogs/ConversionDialogs.h"
#include "app/dialogs/Preferences.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"
#include "app/files/ShellFolders.h"
#include "app/frame/MainFrame.h"
#include "recognition/Languages.h"
#include "recognition/content/ContentLayer.h"
#include "recognition/page/PageRecognition.h"

namespace {

constexpr int kStart = 32879;
constexpr int kStartOrCancel = 32812;
constexpr int kCancel = 32878;
constexpr int kGlobalSettings = 32909;

}  // namespace

// The dialogs start without a parent because the frame is made later; Attach supplies it.
ProgramConversion::ProgramConversion(SettingsStore& settings, UserPrompts& prompts, ProcessLauncher& launcher)
    : settings_(settings), prompts_(prompts), launcher_(launcher),
      dialogs_(std::make_unique<ConversionDialogs>(nullptr, settings, prompts, IsLanguageInstalled))
{
}

ProgramConversion::~ProgramConversion() { Detach(); }

void ProgramConversion::Detach()
{
    // The commands' destructor stops and waits for the worker.
    commands_.reset();
    // Null when Attach never ran. The pointer is kept afterwards, so the destructor's own call
    // reaches the document again, which therefore has to outlive this object.
    if (document_ != nullptr) {
        document_->SetJobOwner(nullptr);
        document_->SetConversionDialogs(nullptr);
    }
    // The frame would delete child dialogs this object owns.
    dialogs_->SetParentWindow(nullptr);
}

void ProgramConversion::Attach(CQuilloraTavloDoc& document, CMainFrame& frame)
{
    document_ = &document;
    // The dialogs open over the program's window, as its own.
    dialogs_->SetParentWindow(&frame);
    document.SetConversionDialogs(dialogs_.get());
    // The shell holds callbacks, not values: the keep-line-returns setting, for one, is read from
    // the store at each call, so a changed preference counts without attaching again.
    ConversionShell shell;
    shell.mainWindow = &frame;
    shell.launchTrainer = [this] { LaunchTrainer(launcher_); };
    shell.swapLowerView = [&frame] { frame.SwapLowerView(); };
    shell.keepLineReturns = [this] { return GetKeepLineReturns(settings_) != 0; };
    // With a placeholder in the editor's place nothing is found, and replaceEditorText stays
    // empty.
    if (auto* editor = frame.findChild<CEditorView*>()) {
        shell.replaceEditorText = [editor](std::istream& rtf) {
            editor->ReadRtf(rtf);
            // Set after the read, so that the new text counts as an unsaved change whatever the
            // read left in the flag.
            editor->document()->setModified(true);
        };
    }
    PageRecognizer recognize = [](const PageAreaList& areas, const StrokeList& strokes, SegmentedInk& ink,
                                  ContentLayer& out, StepCallback& step, const AreaSettings& defaults) {
        return RecognizePage(areas, strokes, ink, out, step, defaults);
    };
    commands_ = std::make_unique<ConversionCommands>(document, frame.InkView(), prompts_, dialogs_->Global(), &frame,
                                                     std::move(shell), std::move(recognize), IsLanguageInstalled);
    frame.SetConversionCommands(this);
    frame.SetJobOwner(commands_.get());
    document.SetJobOwner(commands_.get());
    // The frame keeps this callback after Detach has emptied commands_, hence the null test before
    // the question.
    frame.SetRichTextRunning([this] { return commands_ && commands_->IsConvertingRichText(); });
}

// A disabled Start or Cancel is declined, not merely greyed: the caller then moves on to its next
// target. The combined command 32812 and the global settings are accepted whenever the commands
// exist.
bool ProgramConversion::HandlesCommand(int id) const
{
    if (!commands_) {
        return false;
    }
    switch (id) {
    case kStart:
        return commands_->IsStartEnabled();
    case kCancel:
        return commands_->IsCancelEnabled();
    case kStartOrCancel:
    case kGlobalSettings:
        return true;
    default:
        return false;
    }
}

void ProgramConversion::OnCommand(int id)
{
    // The same condition guards the settings dialog, which needs the document for its current page
    // and page count.
    if (!commands_ || document_ == nullptr) {
        return;
    }
    switch (id) {
    case kStart:
        commands_->OnStart();
        break;
    case kStartOrCancel:
        commands_->OnStartOrCancel();
        break;
    case kCancel:
        commands_->OnCancel();
        break;
    case kGlobalSettings:
        dialogs_->RunGlobalSettings(prompts_, document_->GetCurrentPageIndex(), document_->GetPageCount());
        break;
    default:
        break;
    }
}
