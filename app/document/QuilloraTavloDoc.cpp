/*
 * Keeps the open note and turns user commands into changes of its pages. A command that edits
 * pages builds an action and gives it to PushAction, which records it, performs it and refreshes
 * the modified flag; the command handler then sends the view hint. The modified state combines the
 * history's saved position with the editor's own flag. New, open and save stop a running
 * recognition before they touch the pages, and settle the path and the save point afterwards,
 * except when only a copy is written.
 */
#include "app/document/QuilloraTavloDoc.h"

#include <cstdint>
#include <filesystem>
#include <system_error>
#include <utility>

#include <QFileInfo>

#include "app/document/CommandIds.h"
#include "app/document/DocumentFileNames.h"
#include "app/document/PageActions.h"
#include "app/document/RecentFileList.h"
#include "app/document/ViewHints.h"
#include "app/files/FileNames.h"
#include "app/files/PathText.h"
#include "app/platform/BusyCursor.h"
#include "app/platform/UiText.h"
#include "app/platform/UserPrompts.h"
#include "ink/formats/InkFileReaders.h"

namespace {

constexpr int kTextOpenFailed = 61697;
constexpr int kTextSaveFailed = 61698;
constexpr int kTextSaveChangesQuestion = 61699;
constexpr int kTextSaveAsCaption = 61441;
constexpr int kTextUntitled = 60300;
constexpr int kTextReplaceExistingQuestion = 60301;
constexpr int kTextSaveCopyCaption = 60302;
constexpr int kTextFileDescriptions = 32964;

// Smallest height times width AddArea accepts, in square page units; exactly 50 still passes.
constexpr std::int64_t kSmallestArea = 50;

// The save dialog's one filter: the native document, under the first
// description of the open filter.
QString NativeSaveFilter()
{
    // The description text is a list separated by '|', so field 0 is the first description. A text
    // "A|*.a|B|*.b||" would give the filter "A|*.tavlo||".
    const QString description = UiText(kTextFileDescriptions).section(u'|', 0, 0);
    return description + QStringLiteral("|*.tavlo||");
}

bool IsNonEmptyFile(const QString& path)
{
    std::error_code error;
    const std::filesystem::path file = ToPath(path);
    // The overloads taking an error code report failure without throwing, so a missing path or a
    // folder simply gives false.
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    const auto size = std::filesystem::file_size(file, error);
    // On failure file_size returns the largest unsigned value, which would pass the size test
    // alone; the error has to be checked as well.
    return !error && size > 0;
}

}  // namespace

// A null `operations` is replaced by the default object, so operations_ can be dereferenced
// everywhere without a test.
CQuilloraTavloDoc::CQuilloraTavloDoc(UserPrompts& prompts, PageContentFactory makeContent,
                                     std::unique_ptr<ContentOperations> operations, QObject* parent)
    : QObject(parent),
      pages_(std::move(makeContent)),
      prompts_(prompts),
      operations_(operations ? std::move(operations) : std::make_unique<ContentOperations>())
{
}

CQuilloraTavloDoc::~CQuilloraTavloDoc()
{
    pagesToConvert_.clear();
    undoHistory_.Clear();
}

// ---- pages and content ---------------------------------------------------

InkPage& CQuilloraTavloDoc::GetCurrentPage()
{
    // The index is clamped for this lookup only and currentPage_ keeps its value. With 3 pages, an
    // index of 3 gives page 2 and an index of -1 gives page 0.
    const int last = GetPageCount() - 1;
    const int page = currentPage_ < 0 ? 0 : (currentPage_ > last ? last : currentPage_);
    return *pages_.Page(static_cast<std::size_t>(page));
}

double CQuilloraTavloDoc::GetFontSize()
{
    return operations_->FontSize(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::HasShapeGroups()
{
    return operations_->HasLayoutShapes(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::HasTextLines()
{
    return operations_->HasTextLines(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::SelectAllLines()
{
    return operations_->SelectAllLines(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::ClearSelection()
{
    return operations_->ClearSelection(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::InvertSelection()
{
    return operations_->InvertSelection(GetCurrentPage().Content());
}

bool CQuilloraTavloDoc::IsSelectionEmpty()
{
    return operations_->IsSelectionEmpty(GetCurrentPage().Content());
}

void CQuilloraTavloDoc::DrawAreas(Canvas& canvas)
{
    const InkPage& page = GetCurrentPage();
    page.areas.Draw(canvas, page);
}

bool CQuilloraTavloDoc::IsConverting() const
{
    return jobOwner_ && jobOwner_->IsConverting();
}

// Tool 0 needs shape groups, tool 1 needs text lines, and tool 2 is the fallback when the page has
// neither. A tool whose content is missing gives way to the other one if that has content: tool 1
// on a page with shapes but no lines becomes 0.
void CQuilloraTavloDoc::EnsureValidCorrectionTool()
{
    const bool lines = HasTextLines();
    const bool shapes = HasShapeGroups();
    switch (correctionTool_) {
    case 0:
        if (!shapes) {
            correctionTool_ = lines ? 1 : 2;
        }
        break;
    case 1:
        if (!lines) {
            correctionTool_ = shapes ? 0 : 2;
        }
        break;
    // Tool 2 stays as long as there are lines, or when there is nothing at all; only a page with
    // shapes alone moves it to 0.
    default:
        if (!lines && shapes) {
            correctionTool_ = 0;
        }
        break;
    }
}

// ---- history and actions -------------------------------------------------

void CQuilloraTavloDoc::PushAction(std::unique_ptr<UndoableAction> action)
{
    if (!action) {
        return;
    }
    // The reference is taken before the move, because `action` is null afterwards while the object
    // lives on in the history.
    UndoableAction& pushed = *action;
    // Recording comes first, so the redo tail is deleted before the new change alters the pages.
    undoHistory_.Push(std::move(action));
    // DoRedo is used instead of Redo, which would also set the current page and update the views;
    // here both are left to the caller.
    pushed.DoRedo();
    NoteModified();
}

// The last remaining page cannot be removed. currentPage_ is not adjusted here, so after removing
// the final page it is one past the end until the caller corrects it, as OnRemovePage does.
bool CQuilloraTavloDoc::RemoveCurrentPage()
{
    if (GetPageCount() < 2) {
        return false;
    }
    PushAction(std::make_unique<RemovePageAction>(*this, currentPage_));
    return true;
}

bool CQuilloraTavloDoc::InsertPageAfterCurrent()
{
    PushAction(std::make_unique<InsertPageAction>(*this, currentPage_));
    return true;
}

bool CQuilloraTavloDoc::AddArea(const IntRect& rectangle, const AreaSettings& settings)
{
    // Width is tested on its own because two negative sides would multiply to a positive area: -10
    // by -10 gives 100. A negative height alone gives a product of zero or less and fails the size
    // test.
    if (rectangle.right < rectangle.left) {
        return false;
    }
    // The sides are widened to 64 bits before subtracting, so large coordinates cannot overflow
    // int. A 10 by 5 rectangle gives 50 and is accepted, 7 by 7 gives 49 and is refused.
    const std::int64_t area = (static_cast<std::int64_t>(rectangle.bottom) - rectangle.top) *
                              (static_cast<std::int64_t>(rectangle.right) - rectangle.left);
    if (area < kSmallestArea) {
        return false;
    }
    PushAction(std::make_unique<AddAreaAction>(*this, currentPage_, PageArea(rectangle, settings)));
    return true;
}

bool CQuilloraTavloDoc::RemoveAreaAt(const Point& point)
{
    const PageAreaList& areas = GetCurrentPage().areas;
    const int index = areas.FindAreaAt(point);
    if (index < 0) {
        return false;
    }
    // The action receives the area itself besides its index, read while the area is still in the
    // list.
    PushAction(std::make_unique<RemoveAreaAction>(*this, currentPage_, index,
                                                  areas.GetArea(static_cast<std::size_t>(index))));
    return true;
}

// Group and candidate are passed on unchecked, and an action is pushed even if the candidate is
// the one already chosen.
bool CQuilloraTavloDoc::ChooseShape(int group, int candidate)
{
    PushAction(std::make_unique<ShapeChoiceAction>(*this, currentPage_, group, candidate));
    return true;
}

bool CQuilloraTavloDoc::ChangeLineText(int line, const std::u16string& text)
{
    PushAction(std::make_unique<EditTextAction>(*this, currentPage_, line, text));
    return true;
}

bool CQuilloraTavloDoc::SetFontSize(double size)
{
    // Choosing the size already in use adds no undo step and leaves the redo tail intact.
    if (size == GetFontSize()) {
        return false;
    }
    PushAction(std::make_unique<FontSizeAction>(*this, currentPage_, size));
    return true;
}

bool CQuilloraTavloDoc::StoreConversionResult(std::unique_ptr<PageContent>& content)
{
    // The action must take the content before the caller's pointer is refilled from the factory;
    // the caller therefore gets back an object it can use for the next conversion.
    auto action = std::make_unique<ConversionResultAction>(*this, currentPage_, std::move(content));
    content = pages_.ContentFactory()();
    PushAction(std::move(action));
    // The tool for text lines is selected without looking at the result; EnsureValidCorrectionTool
    // can move it if the page has no lines.
    correctionTool_ = 1;
    return true;
}

bool CQuilloraTavloDoc::ChangeAreaSettings(int areaIndex, const AreaSettings& settings)
{
    const PageAreaList& areas = GetCurrentPage().areas;
    // The range tests come first so that GetArea is reached only with a valid index. Settings
    // equal to the present ones push nothing.
    if (areaIndex < 0 || static_cast<std::size_t>(areaIndex) >= areas.Count() ||
        areas.GetArea(static_cast<std::size_t>(areaIndex)).settings.Equals(settings)) {
        return false;
    }
    PushAction(std::make_unique<AreaSettingsAction>(*this, currentPage_, areaIndex, settings));
    return true;
}

// ---- commands ------------------------------------------------------------

void CQuilloraTavloDoc::UpdateAllViews(int hint, int value)
{
    emit viewsUpdate(hint, value);
}

void CQuilloraTavloDoc::OnUndo()
{
    if (!undoHistory_.CanUndo()) {
        return;
    }
    // The action sends its own view update from inside Undo, so views hear that hint first, then
    // the modified signal may follow, and the page size hint comes last.
    undoHistory_.Undo();
    NoteModified();
    UpdateAllViews(kHintPageSizeChanged);
}

void CQuilloraTavloDoc::OnRedo()
{
    if (!undoHistory_.CanRedo()) {
        return;
    }
    undoHistory_.Redo();
    NoteModified();
    UpdateAllViews(kHintPageSizeChanged);
}

void CQuilloraTavloDoc::OnFirstPage()
{
    if (currentPage_ != 0) {
        currentPage_ = 0;
        UpdateAllViews(kHintRedraw);
    }
}

void CQuilloraTavloDoc::OnPreviousPage()
{
    if (currentPage_ != 0) {
        --currentPage_;
        UpdateAllViews(kHintRedraw);
    }
}

void CQuilloraTavloDoc::OnNextPage()
{
    if (currentPage_ + 1 != GetPageCount()) {
        ++currentPage_;
        UpdateAllViews(kHintRedraw);
    }
}

void CQuilloraTavloDoc::OnLastPage()
{
    if (currentPage_ + 1 != GetPageCount()) {
        currentPage_ = GetPageCount() - 1;
        UpdateAllViews(kHintRedraw);
    }
}

void CQuilloraTavloDoc::OnFitPage()
{
    // Switching the fit off sends the scale hint, so the views are told about both directions of
    // the toggle.
    fitPage_ = !fitPage_;
    UpdateAllViews(fitPage_ ? kHintFitPage : kHintSetScale);
}

void CQuilloraTavloDoc::OnEnlarge()
{
    // An explicit zoom step ends fit-page mode, and the switch is cleared before the views are
    // told, so they read the new state.
    fitPage_ = false;
    UpdateAllViews(kHintEnlarge);
}

void CQuilloraTavloDoc::OnReduce()
{
    fitPage_ = false;
    UpdateAllViews(kHintReduce);
}

void CQuilloraTavloDoc::OnAlternativeShape()
{
    correctionTool_ = 0;
    // The tool changes in any case, but the views are updated only when ClearSelection returns
    // true.
    if (ClearSelection()) {
        UpdateAllViews(kHintDocumentChanged);
    }
}

void CQuilloraTavloDoc::OnEditText()
{
    correctionTool_ = 1;
    if (ClearSelection()) {
        UpdateAllViews(kHintDocumentChanged);
    }
}

void CQuilloraTavloDoc::OnSelectAll()
{
    correctionTool_ = 2;
    if (SelectAllLines()) {
        UpdateAllViews(kHintDocumentChanged);
    }
}

void CQuilloraTavloDoc::OnInvertSelection()
{
    correctionTool_ = 2;
    // Unlike in OnSelectAll, the result is ignored and the views are updated every time.
    InvertSelection();
    UpdateAllViews(kHintDocumentChanged);
}

void CQuilloraTavloDoc::OnRemovePage()
{
    if (!RemoveCurrentPage()) {
        return;
    }
    // Removing the final page leaves the index past the end. With 3 pages and index 2, the count
    // drops to 2 and the index becomes 1; after removing an earlier page the index stays and names
    // the page that followed.
    if (currentPage_ >= GetPageCount()) {
        currentPage_ = GetPageCount() - 1;
    }
    UpdateAllViews(kHintRedraw);
}

void CQuilloraTavloDoc::OnInsertPage()
{
    // The action is built from the old index, so the step to the new page has to come after it.
    // Inserting after page 1 makes page 2 current.
    InsertPageAfterCurrent();
    ++currentPage_;
    UpdateAllViews(kHintRedraw);
}

void CQuilloraTavloDoc::OnRotate()
{
    PushAction(std::make_unique<RotatePagesAction>(*this));
    UpdateAllViews(kHintDocumentChanged);
}

std::map<int, CommandState> CQuilloraTavloDoc::CommandStatesNow(bool lowerPaneShowsCorrection,
                                                                const QString& conversionSettingsText)
{
    // Gathers a snapshot of the document for CommandStates, which works from this input alone. The
    // labels are empty when there is nothing to undo or redo.
    CommandInput input;
    input.converting = IsConverting();
    input.currentPage = currentPage_;
    input.pageCount = GetPageCount();
    input.areaTool = areaTool_;
    input.correctionTool = correctionTool_;
    input.fitPage = fitPage_;
    input.hasShapeGroups = HasShapeGroups();
    input.hasTextLines = HasTextLines();
    input.selectionEmpty = IsSelectionEmpty();
    input.lowerPaneShowsCorrection = lowerPaneShowsCorrection;
    input.canUndo = undoHistory_.CanUndo();
    input.canRedo = undoHistory_.CanRedo();
    input.undoLabel = QString::fromStdU16String(undoHistory_.UndoLabel());
    input.redoLabel = QString::fromStdU16String(undoHistory_.RedoLabel());
    input.conversionSettingsText = conversionSettingsText;
    return CommandStates(input);
}

// ---- files ---------------------------------------------------------------

QString CQuilloraTavloDoc::Title() const
{
    return path_.isEmpty() ? UiText(kTextUntitled) : QFileInfo(path_).fileName();
}

bool CQuilloraTavloDoc::IsModified() const
{
    // Undoing back to the save point makes the pages count as unmodified again, but an edited text
    // in the editor still keeps the document modified.
    return !undoHistory_.IsAtSavedPosition() || (editor_ && editor_->IsModified());
}

// With an editor attached its text is what gets loaded and saved; without one, keptRichText_ holds
// the text between reading and writing.
RichTextStreamer& CQuilloraTavloDoc::RichText()
{
    return editor_ ? editor_->Streamer() : keptRichText_;
}

void CQuilloraTavloDoc::StopRecognition()
{
    if (jobOwner_) {
        jobOwner_->StopAndWait();
    }
}

void CQuilloraTavloDoc::SetPath(const QString& path)
{
    // The old title is taken before the path changes, and the signal is sent only if the file name
    // differs. Going from a/x.tavlo to b/x.tavlo changes the path silently.
    const QString oldTitle = Title();
    path_ = path;
    if (Title() != oldTitle) {
        emit titleChanged(Title());
    }
}

void CQuilloraTavloDoc::MarkSaved()
{
    // Both sources of IsModified are reset before NoteModified evaluates them; otherwise it could
    // report a half-reset state.
    undoHistory_.MarkSaved();
    if (editor_) {
        editor_->ClearModified();
    }
    NoteModified();
}

void CQuilloraTavloDoc::NoteModified()
{
    // lastModified_ is the state announced last, so listeners get one signal for each real change,
    // however often this is called.
    const bool modified = IsModified();
    if (modified != lastModified_) {
        lastModified_ = modified;
        emit modifiedChanged(modified);
    }
}

void CQuilloraTavloDoc::EditorModificationChanged()
{
    NoteModified();
}

void CQuilloraTavloDoc::ShowError(int textId)
{
    prompts_.Message(dialogParent_, UiText(textId), UserPrompts::Buttons::Ok, UserPrompts::Icon::Error);
}

bool CQuilloraTavloDoc::OnNewDocument()
{
    // Recognition ends before the pages it may be working on are cleared.
    StopRecognition();
    if (editor_) {
        editor_->ClearText();
    } else {
        keptRichText_.SetBytes({});
    }
    undoHistory_.Clear();
    pages_.Clear();
    pagesToConvert_.clear();
    correctionTool_ = 1;
    areaTool_ = 0;
    currentPage_ = 0;
    // The empty path brings back the untitled title, and MarkSaved then makes the fresh document
    // count as unmodified.
    SetPath(QString());
    MarkSaved();
    UpdateAllViews(kHintDocumentChanged);
    return true;
}

bool CQuilloraTavloDoc::NewDocumentCommand()
{
    return SaveModified() && OnNewDocument();
}

bool CQuilloraTavloDoc::ReadDocument(const QString& path, bool append)
{
    StopRecognition();
    // Must be determined before loading, since the pages hold content afterwards in either case.
    // Appending to a document without content counts as a plain load and stays unmodified.
    const bool appends = append && pages_.HoldsContent();
    // An empty file holds no document; reading it must not leave the open
    // pages under the new path.
    if (!IsNonEmptyFile(path) ||
        !pages_.LoadInkFile(ToPath(path), append, &RichText(), ImportableInkFileExtensions(), isLanguageInstalled_)) {
        ShowError(kTextOpenFailed);
        return false;
    }
    // Reached only after a successful load, so a failed one keeps history, path and current page.
    // Earlier actions are dropped even when appending, which means the append cannot be undone.
    undoHistory_.Clear();
    pagesToConvert_.clear();
    currentPage_ = 0;
    correctionTool_ = 1;
    areaTool_ = 0;
    if (conversionDialogs_) {
        conversionDialogs_->PrepareForLoadedDocument(0, GetPageCount(), pages_.LanguageIndex());
    }
    SetPath(path);
    if (recentFiles_) {
        recentFiles_->Add(path);
    }
    // Comes before the saved position is forgotten below, because it would set that position
    // again.
    MarkSaved();
    if (appends) {
        // The combined note exists in no file yet.
        undoHistory_.ForgetSavedPosition();
        NoteModified();
    }
    UpdateAllViews(kHintDocumentChanged);
    return true;
}

int CQuilloraTavloDoc::OpenDocuments(const QStringList& paths)
{
    if (paths.isEmpty() || !SaveModified()) {
        return 0;
    }
    int opened = 0;
    for (const QString& path : paths) {
        // The count of successes, not the position in the list, decides about appending. If the
        // first of three files fails, the second replaces the document, the third is appended and
        // the result is 2.
        if (ReadDocument(path, opened > 0)) {
            ++opened;
        }
    }
    return opened;
}

QString CQuilloraTavloDoc::AskSaveName(const QString& proposal, bool replace)
{
    const QString caption = UiText(replace ? kTextSaveAsCaption : kTextSaveCopyCaption);
    return prompts_.SaveFile(dialogParent_, caption, NativeSaveFilter(), proposal, QStringLiteral("tavlo"));
}

bool CQuilloraTavloDoc::WriteDocument(const QString& name)
{
    StopRecognition();
    return pages_.SaveInkFile(ToPath(name), &RichText());
}

bool CQuilloraTavloDoc::DoSave(const QString& path, bool replace)
{
    QString name = path;
    if (name.isEmpty()) {
        QString proposal = path_;
        // A copy of a never saved document gets no proposed name; Save As derives one from the
        // title.
        if (proposal.isEmpty() && replace) {
            proposal = SaveNameFromTitle(Title());
        }
        name = AskSaveName(proposal, replace);
        if (name.isEmpty()) {
            return false;
        }
    }
    // The name the user (or the caller) settled on; the dialog already asked
    // before replacing that one, not the one the extension makes of it.
    const QString confirmed = name;
    BusyCursor busy;
    name = WithNativeExtension(name);
    // A second question is needed only if adding the extension led to another file. If "plan"
    // became "plan.tavlo", the dialog has asked about "plan" at most.
    if (name != confirmed && QFileInfo::exists(name)) {
        const QString question = FormatUiText(UiText(kTextReplaceExistingQuestion), {name});
        if (prompts_.Message(dialogParent_, question, UserPrompts::Buttons::YesNo, UserPrompts::Icon::Warning) !=
            UserPrompts::Answer::Yes) {
            return false;
        }
    }
    if (!WriteDocument(name)) {
        ShowError(kTextSaveFailed);
        return false;
    }
    // A saved copy leaves the path, the recent files and the modified state as they were, so the
    // document still belongs to its old file.
    if (replace) {
        SetPath(name);
        if (recentFiles_) {
            recentFiles_->Add(name);
        }
        MarkSaved();
    }
    return true;
}

bool CQuilloraTavloDoc::OnSave()
{
    if (IsNativeDocumentPath(path_)) {
        return DoSave(path_, true);
    }
    // Any other file is saved as a native document of the same name.
    QString proposal = path_;
    if (!proposal.isEmpty()) {
        StripExtension(proposal);
    } else {
        proposal = SaveNameFromTitle(Title());
    }
    const QString name = AskSaveName(proposal, true);
    // The test for an empty name matters: DoSave would take it as a request to ask and show the
    // dialog again after a cancel.
    return !name.isEmpty() && DoSave(name, true);
}

bool CQuilloraTavloDoc::SaveModified()
{
    if (!IsModified()) {
        return true;
    }
    const QString question = FormatUiText(UiText(kTextSaveChangesQuestion), {Title()});
    switch (prompts_.Message(dialogParent_, question, UserPrompts::Buttons::YesNoCancel,
                             UserPrompts::Icon::Question)) {
    case UserPrompts::Answer::Yes:
        // The result of the save is passed on, so cancelling the file dialog or a failed write
        // also stops the closing or replacing.
        return OnSave();
    case UserPrompts::Answer::No:
        return true;
    default:
        return false;
    }
}

void CQuilloraTavloDoc::OnCloseDocument()
{
    StopRecognition();
}
