/*
 * Owns the document, the frame and the parts between them, and carries out the application-level
 * commands. InitInstance handles the command line first, then creates the document, the
 * conversion, the frame and the exports, connects them, shows the window and opens the files
 * named. Commands come back from the frame through HandlesCommand and OnCommand. One printer,
 * created on first use, is shared by the page setup and the views that print, and the destructor
 * undoes the connections in a fixed order.
 */
#include "app/frame/QuilloraTavloApp.h"

#include <algorithm>

#include <QPageSetupDialog>
#include <QPrinter>
#include <QTimer>

#include "app/dialogs/AboutDialog.h"
#include "app/dialogs/PersonalDictionaryDialog.h"
#include "app/dialogs/Preferences.h"
#include "app/dialogs/SplashScreen.h"
#include "app/document/CommandIds.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/RecentFileList.h"
#include "app/files/OpenFilter.h"
#include "app/files/PathText.h"
#include "app/frame/CommandTables.h"
#include "app/dialogs/ConversionDialogs.h"
#include "app/editor/CEditorView.h"
#include "app/frame/EditorDocumentText.h"
#include "app/frame/ProgramConversion.h"
#include "app/frame/ProgramExports.h"
#include "app/frame/WordListImport.h"
#include "app/platform/ProcessLauncher.h"
#include "app/platform/ShellTexts.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "app/views/CorrectionView.h"
#include "app/views/InkView.h"
#include "ink/FileUtilities.h"
#include "ink/formats/InkFileReaders.h"
#include "recognition/Languages.h"

CQuilloraTavloApp::CQuilloraTavloApp(AppPeers peers, RightPaneViews views, PageContentFactory makeContent,
                                     std::unique_ptr<ContentOperations> operations)
    : peers_(peers), views_(std::move(views)), makeContent_(std::move(makeContent)),
      operations_(std::move(operations))
{
}

CQuilloraTavloApp::~CQuilloraTavloApp()
{
    // The worker reads the document's page and the frame's views refer to the
    // document: the worker ends first, then the views go.
    if (conversion_) {
        conversion_->Detach();
    }
    // The editor adapter refers to a widget inside the frame, so the document lets go of it before
    // the frame is destroyed.
    if (document_) {
        document_->SetEditor(nullptr);
    }
    frame_.reset();
}

bool CQuilloraTavloApp::InitInstance(const QStringList& arguments)
{
    // No argument hides the start-up picture.
    EnableSplash(true);
    // Made before the document and the frame, which both receive a plain pointer to it.
    recentFiles_ = std::make_unique<RecentFileList>(peers_.settings);

    options_ = WalkCommandLine(arguments);
    for (const QString& wordList : options_.wordLists) {
        ImportWordList(ToPath(wordList));
    }
    // Written before the document, dialogs and frame are made, so whatever they read from the
    // store already includes the command line's settings.
    WriteCommandLineSettings(options_, peers_.settings);

    importableExtensions_.clear();
    for (const std::string& extension : ImportableInkFileExtensions()) {
        importableExtensions_.append(QString::fromStdString(extension));
    }

    // operations_ is moved out here and is null afterwards, so InitInstance can serve only one
    // start.
    document_ = std::make_unique<CQuilloraTavloDoc>(peers_.prompts, makeContent_, std::move(operations_));
    document_->SetRecentFiles(recentFiles_.get());
    document_->SetLanguageInstalledTest(IsLanguageInstalled);
    // On this exit neither the conversion nor the frame exists yet; the destructor's null tests
    // allow for that.
    if (!document_->OnNewDocument()) {
        return false;
    }
    conversion_ = std::make_unique<ProgramConversion>(peers_.settings, peers_.prompts, peers_.launcher);
    frame_ = std::make_unique<CMainFrame>(
        *document_,
        FramePeers{peers_.prompts, peers_.settings, peers_.machine, conversion_->Dialogs(), recentFiles_.get()},
        views_);
    SharePrinter();
    // A right half with another kind of editor, or a placeholder, has no CEditorView, and the
    // document then gets no editor.
    if (auto* editor = frame_->findChild<CEditorView*>()) {
        editorText_ = std::make_unique<EditorDocumentText>(*editor, *document_);
        document_->SetEditor(editorText_.get());
    }
    conversion_->Attach(*document_, *frame_);
    exports_ = std::make_unique<ProgramExports>(*document_, *frame_, peers_.prompts, peers_.launcher, peers_.machine,
                                                peers_.settings);
    // The conversion is asked first, then the exports. The chain takes the place of the target
    // that Attach registered, since the frame has one slot for plugged-in commands; this line must
    // therefore come after Attach. A Cancel command that the conversion declines while nothing can
    // be cancelled goes on to the exports.
    pluggedCommands_ = std::make_unique<CommandChain>(*conversion_, *exports_);
    frame_->SetConversionCommands(pluggedCommands_.get());
    frame_->SetApplicationCommands(this);
    // The text is built at each call, so the status bar can follow changes in the global settings.
    frame_->SetConversionSettingsText([dialogs = &conversion_->Dialogs()] {
        return QString::fromStdU16String(dialogs->Global().GetSettings().Description());
    });
    frame_->RestoreWindowPlacement();

    // The window is already restored and shown here. The count decides the automatic start: with
    // the option set but no file opened, nothing is started.
    const int opened = document_->OpenDocuments(options_.files);
    frame_->UpdateCommandStates();
    if (options_.autoStart && opened > 0) {
        // Starts once the event loop runs, after the window has shown the pages.
        QTimer::singleShot(0, frame_.get(), [frame = frame_.get()] { frame->RouteCommand(command::kStart); });
    }
    return true;
}

bool CQuilloraTavloApp::HandlesCommand(int id) const
{
    switch (id) {
    case frame_id::kAbout:
    case command::kOpen:
    case command::kNew:
    case command::kPrintSetup:
    case command::kPersonalDictionary:
    case frame_id::kHelpContents:
    case command::kPreferences:
        return true;
    default:
        return false;
    }
}

void CQuilloraTavloApp::OnCommand(int id)
{
    // The frame is the parent of the dialogs below. Each one lives on the stack for its case, so
    // it is gone once Exec returns.
    QWidget* owner = frame_.get();
    switch (id) {
    case frame_id::kAbout: {
        AboutDialog about(owner);
        peers_.prompts.Exec(about);
        break;
    }
    case command::kOpen:
        OnFileOpen();
        break;
    case command::kNew:
        document_->NewDocumentCommand();
        break;
    case command::kPrintSetup: {
        // Edits the shared printer itself, so the chosen paper and margins apply to the views'
        // later printing.
        QPageSetupDialog setup(&Printer(), owner);
        peers_.prompts.Exec(setup);
        break;
    }
    case command::kPersonalDictionary: {
        PersonalDictionaryDialog dictionary(owner, peers_.prompts);
        peers_.prompts.Exec(dictionary);
        break;
    }
    case frame_id::kHelpContents:
        // Not waited for; nothing is shown when the help file is missing.
        peers_.launcher.StartDetached(QStringLiteral("xdg-open"), {FromPath(GetModuleFolder() / "QLTavlo.chm")});
        break;
    case command::kPreferences: {
        PreferencesDialog preferences(owner, peers_.settings, peers_.prompts);
        peers_.prompts.Exec(preferences);
        break;
    }
    default:
        break;
    }
}

QPrinter& CQuilloraTavloApp::Printer() const
{
    // Creation waits for the first request, so a session that never prints or opens the page setup
    // makes no printer. The member is filled from a const method, and later calls return the same
    // object.
    if (!printer_) {
        printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    }
    return *printer_;
}

void CQuilloraTavloApp::SharePrinter()
{
    // The views receive a getter instead of the printer, which keeps its creation delayed. It
    // captures this object, so the views must not call it once the application is gone.
    const auto printer = [this]() -> QPrinter& { return Printer(); };
    frame_->InkView().SetPrinter(printer);
    // The cast gives null for a placeholder or a view of another class, which is then left without
    // the shared printer.
    if (auto* correction = qobject_cast<CCorrectionView*>(frame_->CorrectionView())) {
        correction->SetPrinter(printer);
    }
    if (auto* editor = qobject_cast<CEditorView*>(frame_->EditorView())) {
        editor->SetPrinter(printer);
    }
}

void CQuilloraTavloApp::OnFileOpen()
{
    const QString filter = BuildOpenFilter(UiText(kTextOpenFilterDescriptions), importableExtensions_);
    QStringList paths = peers_.prompts.OpenFiles(frame_.get(), QStringLiteral("열기"), filter, QString());
    // An empty list means there is nothing to open, and the present document stays as it is.
    if (paths.isEmpty()) {
        return;
    }
    // QString's own order is by UTF-16 code units.
    std::sort(paths.begin(), paths.end());
    // Opened in the sorted order, whatever order the dialog returned. Digits are compared one by
    // one, so page10 comes before page2, and capital Latin letters come before small ones.
    document_->OpenDocuments(paths);
}
