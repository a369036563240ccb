#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QMainWindow>

#include "app/frame/CommandTarget.h"
#include "app/views/FrameServices.h"

class CQuilloraTavloDoc;
class CQuilloraTavloView;
class InkViewDialogs;
class MachineStore;
class PaneCaption;
class QAction;
class QComboBox;
class QLabel;
class QMenu;
class QSplitter;
class QToolBar;
class RecentFileList;
class RecognitionJobOwner;
class SettingsStore;
class UserPrompts;
class ViewSwitchSplitter;

// How the right half's views are made. A missing factory, or one that makes
// nothing, leaves a plain placeholder in the view's place.
struct RightPaneViews {
    std::function<QWidget*(QWidget* parent)> makeCorrectionView;
    std::function<QWidget*(QWidget* parent)> makeEditorView;
};

// What the frame uses of the rest of the program.
struct FramePeers {
    UserPrompts& prompts;
    SettingsStore& settings;
    const MachineStore& machine;
    InkViewDialogs& inkDialogs;
    const RecentFileList* recentFiles = nullptr;
};

// The main window: menu bar, standard toolbar, status bar and the two halves,
// the ink view on the left and the correction view or the editor on the right,
// each under a caption and a pane toolbar. Commands are actions, one per id,
// routed to the active view, the document, the frame and the application.
class CMainFrame final : public QMainWindow, public FrameServices, public CommandTarget {
    Q_OBJECT

public:
    static constexpr int kCaptionHeight = 24;
    static constexpr int kPaneToolbarHeight = 25;

    // Opens a popup menu at the screen point; the picked item, or null when
    // the menu was dismissed.
    using MenuRunner = std::function<QAction*(QMenu& menu, const QPoint& screenPoint)>;

    CMainFrame(CQuilloraTavloDoc& document, FramePeers peers, RightPaneViews views = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;

    // The application's own commands (About, Open, ...), tried last.
    void SetApplicationCommands(CommandTarget* target) { application_ = target; }
    // Commands of parts plugged in beside the document (the conversion
    // commands), tried after the document.
    void SetConversionCommands(CommandTarget* target) { conversion_ = target; }
    // The running recognition's owner, stopped before drops and closing.
    void SetJobOwner(RecognitionJobOwner* owner) { jobOwner_ = owner; }
    // True while a rich-text conversion runs; closing is refused then.
    void SetRichTextRunning(std::function<bool()> running) { richTextRunning_ = std::move(running); }
    // The global conversion settings as the status bar describes them.
    void SetConversionSettingsText(std::function<QString()> text) { settingsText_ = std::move(text); }
    // How the text-colour menu opens (QMenu::exec unless replaced).
    void SetMenuRunner(MenuRunner runner) { runMenu_ = std::move(runner); }

    // The action of a command id; null for an id the frame does not know.
    QAction* Action(int id) const;
    // Offers the command to the targets; false when nobody took it.
    bool RouteCommand(int id);
    // Gives every action the state of its first handler: the handler's own
    // rule, else the document's table; an action without a handler is off.
    // The font-size boxes follow the views they belong to.
    void UpdateCommandStates();

    CQuilloraTavloView& InkView() const { return *inkView_; }
    QWidget* ShownRightView() const;
    QWidget* CorrectionView() const;
    QWidget* EditorView() const;
    QToolBar* CorrectionToolbar() const { return correctionToolbar_; }
    QToolBar* EditorToolbar() const { return editorToolbar_; }
    QToolBar* InkToolbar() const { return inkToolbar_; }
    QSplitter* Columns() const { return columns_; }
    QComboBox* CorrectionFontBox() const { return correctionFontBox_; }
    QComboBox* EditorFontBox() const { return editorFontBox_; }
    QLabel* SettingsPane() const { return settingsPane_; }
    QLabel* PagePane() const { return pagePane_; }
    // The view of the three that had the focus last.
    QWidget* ActiveView() const { return activeView_; }

    // The right half shows its other view, with that view's toolbar.
    void SwapLowerView();
    void ShowCorrectionFontSize(double pageUnits);
    void ShowEditorFontSize(int points);
    // The boxes' sizes: page units and whole points; none when refused.
    std::optional<double> CorrectionFontSizeChoice() const;
    std::optional<int> EditorFontSizeChoice() const;
    // Applies a box's size through the view shown in the right half.
    void ApplyFontSizeBox(int boxId);

    // Opens the files as a row (sorted by code units), as for a drop.
    void OpenDroppedFiles(QStringList paths);
    // The saved placement, then shows the window.
    void RestoreWindowPlacement();
    void SaveWindowPlacement();
    // Hides the menu bar and the standard toolbar during the print preview.
    void SetPreviewMode(bool on);

    // FrameServices.
    void ScrollPanesTogether(ScrollDirection direction, int sliderAction) override;
    void ShowFontSize(double size) override { ShowCorrectionFontSize(size); }
    bool IsEditorShown() const override;
    void ShowConversionRunning(bool running) override;

    // CommandTarget: the frame's own commands.
    bool HandlesCommand(int id) const override;
    void OnCommand(int id) override;
    std::optional<CommandState> StateOf(int id) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    QAction* MakeAction(int id, const QString& text);
    void BuildMenus();
    void BuildStandardToolbar();
    QToolBar* BuildPaneToolbar(const std::vector<int>& buttons);
    QComboBox* BuildFontBox(QToolBar* toolbar, int id);
    void AddRunTimeButtons(QToolBar* toolbar);
    void BuildStatusBar();
    void BuildClient(const RightPaneViews& views);
    void ShareColumns();
    void FocusChanged(QWidget* now);
    void MoveFocusBetweenPanes();
    void UpdateRecentFilesMenu();
    void UpdateFontSizeBoxes();
    // The colour menu under the text-colour button; the choice goes to the editor.
    void ChooseTextColour();
    // The targets in routing order; entries may be null.
    std::vector<CommandTarget*> Targets() const;

    CQuilloraTavloDoc& document_;
    FramePeers peers_;
    CommandTarget* application_ = nullptr;
    CommandTarget* conversion_ = nullptr;
    RecognitionJobOwner* jobOwner_ = nullptr;
    std::function<bool()> richTextRunning_;
    MenuRunner runMenu_;
    std::function<QString()> settingsText_;
    bool tearingDown_ = false;
    std::unique_ptr<CommandTarget> documentCommands_;
    std::unique_ptr<CommandTarget> inkViewCommands_;

    std::map<int, QAction*> actions_;
    QMenu* recentFilesMenu_ = nullptr;
    QToolBar* standardToolbar_ = nullptr;
    QToolBar* inkToolbar_ = nullptr;
    QToolBar* correctionToolbar_ = nullptr;
    QToolBar* editorToolbar_ = nullptr;
    QComboBox* correctionFontBox_ = nullptr;
    QComboBox* editorFontBox_ = nullptr;
    QLabel* settingsPane_ = nullptr;
    QLabel* pagePane_ = nullptr;
    QSplitter* columns_ = nullptr;
    PaneCaption* leftCaption_ = nullptr;
    PaneCaption* rightCaption_ = nullptr;
    CQuilloraTavloView* inkView_ = nullptr;
    ViewSwitchSplitter* rightViews_ = nullptr;
    int correctionIndex_ = -1;
    int editorIndex_ = -1;
    int shownIndex_ = -1;
    QWidget* activeView_ = nullptr;
    QMetaObject::Connection focusConnection_;
    QByteArray commandBarsState_;
};
