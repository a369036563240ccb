#pragma once

#include <memory>
#include <string>
#include <vector>

#include <QObject>
#include <QString>
#include <QStringList>

#include "app/document/CommandStates.h"
#include "app/document/ContentOperations.h"
#include "app/document/DocumentPeers.h"
#include "app/document/UndoHistory.h"
#include "app/document/UndoableAction.h"
#include "ink/AreaSettings.h"
#include "ink/Geometry.h"
#include "ink/PageCollection.h"
#include "ink/RichTextStreamer.h"

class Canvas;
class QWidget;
class RecentFileList;
class UserPrompts;

// The open note: its pages, the undo history, the current page, the fit-page
// switch and the tools the views read, and loading, saving and closing. Every
// change of the pages goes through PushAction. Views follow the document
// through viewsUpdate, connected directly in the order the views were made.
class CQuilloraTavloDoc final : public QObject, public UndoTarget {
    Q_OBJECT

public:
    // Pages hold contents made by `makeContent` (the default content without
    // one); `operations` corrects and selects in them (the defaults without).
    explicit CQuilloraTavloDoc(UserPrompts& prompts, PageContentFactory makeContent = {},
                               std::unique_ptr<ContentOperations> operations = {}, QObject* parent = nullptr);
    ~CQuilloraTavloDoc() override;

    // The parts of the program the document talks to; each may be null.
    void SetJobOwner(RecognitionJobOwner* owner) { jobOwner_ = owner; }
    void SetEditor(EditorText* editor) { editor_ = editor; }
    void SetConversionDialogs(ConversionDialogsSetup* dialogs) { conversionDialogs_ = dialogs; }
    void SetRecentFiles(RecentFileList* recentFiles) { recentFiles_ = recentFiles; }
    // Which recognition languages the readers may keep in a file's areas.
    void SetLanguageInstalledTest(LanguageInstalledTest test) { isLanguageInstalled_ = std::move(test); }
    // The parent of the document's message boxes and file dialogs.
    void SetDialogParent(QWidget* parent) { dialogParent_ = parent; }

    // Pages and content.
    PageCollection& Pages() { return pages_; }
    const PageCollection& Pages() const { return pages_; }
    ContentOperations& Operations() { return *operations_; }
    int GetPageCount() const { return static_cast<int>(pages_.PageCount()); }
    int GetPageWidth() const { return pages_.Width(); }
    int GetPageHeight() const { return pages_.Height(); }
    int GetCurrentPageIndex() const { return currentPage_; }
    // Does not update the views.
    void SetCurrentPageIndex(int page) { currentPage_ = page; }
    InkPage& GetCurrentPage();
    double GetFontSize();
    bool HasShapeGroups();
    bool HasTextLines();
    bool SelectAllLines();
    bool ClearSelection();
    bool InvertSelection();
    bool IsSelectionEmpty();
    // The current page's areas and strokes (PageAreaList::Draw).
    void DrawAreas(Canvas& canvas);
    // A recognition job exists.
    bool IsConverting() const;

    bool IsFitPage() const { return fitPage_; }
    int AreaTool() const { return areaTool_; }
    int CorrectionTool() const { return correctionTool_; }
    void SetCorrectionTool(int tool) { correctionTool_ = tool; }
    // Keeps the correction tool usable for the current page's content.
    void EnsureValidCorrectionTool();
    std::vector<int>& PagesToConvert() { return pagesToConvert_; }
    int PageToRestore() const { return pageToRestore_; }
    void SetPageToRestore(int page) { pageToRestore_ = page; }

    // The history. PushAction records the action, performs it and marks the
    // document modified; it sends no view update (the caller redraws).
    void PushAction(std::unique_ptr<UndoableAction> action);
    const UndoHistory& History() const { return undoHistory_; }

    // The operations that make actions; each returns true when one was pushed.
    bool RemoveCurrentPage();
    bool InsertPageAfterCurrent();
    // Left, top, right, bottom in page units, as normalised by the caller.
    bool AddArea(const IntRect& rectangle, const AreaSettings& settings);
    bool RemoveAreaAt(const Point& point);
    bool ChooseShape(int group, int candidate);
    bool ChangeLineText(int line, const std::u16string& text);
    bool SetFontSize(double size);
    // Takes the content over; `content` is left holding a fresh empty one.
    bool StoreConversionResult(std::unique_ptr<PageContent>& content);
    bool ChangeAreaSettings(int areaIndex, const AreaSettings& settings);

    // Commands.
    void OnUndo();
    void OnRedo();
    void OnFirstPage();
    void OnPreviousPage();
    void OnNextPage();
    void OnLastPage();
    void OnFitPage();
    void OnEnlarge();
    void OnReduce();
    void OnAddAreaTool() { areaTool_ = 0; }
    void OnRemoveAreaTool() { areaTool_ = 1; }
    void OnAlternativeShape();
    void OnEditText();
    void OnTextSelector() { correctionTool_ = 2; }
    void OnSelectAll();
    void OnInvertSelection();
    void OnRemovePage();
    void OnInsertPage();
    void OnRotate();

    // The state of every document command (see CommandStates).
    std::map<int, CommandState> CommandStatesNow(bool lowerPaneShowsCorrection,
                                                 const QString& conversionSettingsText);

    // Files. The path is empty for a never saved document.
    const QString& Path() const { return path_; }
    QString Title() const;
    bool IsModified() const;

    // A new untitled document with one empty page.
    bool OnNewDocument();
    // The new command: asks about unsaved changes first.
    bool NewDocumentCommand();
    // Reads the file into the document: replacing it, or appended when `append`
    // is set and the document holds content. On failure the user is told and
    // the open document stays as it was.
    bool ReadDocument(const QString& path, bool append);
    // A row of opens (command line, File Open, drops): asks about unsaved changes
    // once, before the first file; the first file that opens replaces the
    // document and every later one is appended. The number of files opened.
    int OpenDocuments(const QStringList& paths);
    // The framework's save worker: an empty path asks for a name.
    bool DoSave(const QString& path, bool replace);
    bool OnSave();
    bool OnSaveAs() { return DoSave(QString(), true); }
    // True when the document may be closed or replaced.
    bool SaveModified();
    // Before the document goes: a running recognition is stopped.
    void OnCloseDocument();

    // Called by the editor when its text's modified state changes.
    void EditorModificationChanged();

    // UndoTarget.
    int PageCountForUndo() const override { return GetPageCount(); }
    int CurrentPageForUndo() const override { return currentPage_; }
    void SetCurrentPageForUndo(int page) override { currentPage_ = page; }
    void UpdateViewsForUndo(int hint, int value) override { UpdateAllViews(hint, value); }

    void UpdateAllViews(int hint, int value = 0);

signals:
    void viewsUpdate(int hint, int value);
    void modifiedChanged(bool modified);
    void titleChanged(const QString& title);

private:
    RichTextStreamer& RichText();
    void StopRecognition();
    bool WriteDocument(const QString& name);
    // Asks for a name (proposed: `proposal`); empty when cancelled.
    QString AskSaveName(const QString& proposal, bool replace);
    void SetPath(const QString& path);
    void MarkSaved();
    void NoteModified();
    void ShowError(int textId);

    PageCollection pages_;
    UndoHistory undoHistory_;
    int currentPage_ = 0;
    bool fitPage_ = true;
    int areaTool_ = 0;
    int correctionTool_ = 2;
    std::vector<int> pagesToConvert_;
    int pageToRestore_ = 0;

    UserPrompts& prompts_;
    std::unique_ptr<ContentOperations> operations_;
    RtfPassThrough keptRichText_;
    RecognitionJobOwner* jobOwner_ = nullptr;
    EditorText* editor_ = nullptr;
    ConversionDialogsSetup* conversionDialogs_ = nullptr;
    RecentFileList* recentFiles_ = nullptr;
    LanguageInstalledTest isLanguageInstalled_;
    QWidget* dialogParent_ = nullptr;
    QString path_;
    bool lastModified_ = false;
};
