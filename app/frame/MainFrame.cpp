/*
 * Builds the main window and routes its commands. Menus, toolbar buttons and table keys share one
 * QAction per id, and all of them end in RouteCommand, which refreshes the states, refuses a
 * disabled action and hands the id to the first target that takes it. UpdateCommandStates is the
 * central refresh: document signals, focus changes, view switches and finished commands lead to
 * it. Two members steer the rest: activeView_ decides which view is offered commands first, and
 * shownIndex_ decides which right-hand view, toolbar and font box count. Actions must exist before
 * the toolbars that look them up are built.
 */
#include "app/frame/MainFrame.h"

#include <algorithm>

#include <QAbstractScrollArea>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCursor>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStatusBar>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include "app/dialogs/SplashScreen.h"
#include "app/document/CommandIds.h"
#include "app/document/DocumentPeers.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/document/RecentFileList.h"
#include "app/files/RegistryValues.h"
#include "app/frame/CommandTables.h"
#include "app/frame/DocumentCommands.h"
#include "app/frame/FrameLayout.h"
#include "app/platform/MachineStore.h"
#include "app/platform/SettingsStore.h"
#include "app/platform/UiText.h"
#include "app/views/ColourMenu.h"
#include "app/views/InkView.h"
#include "app/views/PaneCaption.h"
#include "app/views/ViewSwitchSplitter.h"
#include "ink/NumericConversions.h"

namespace {

constexpr int kStartImage = 6;
constexpr int kRunningImage = 7;
const char* const kImageProperty = "imageIndex";
const char16_t* const kNetaKey = u"Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta";

// Stands in the right half for a view that is not part of the program (yet).
QWidget* MakePlaceholderView(QWidget* parent)
{
    auto* view = new QLabel(parent);
    view->setAutoFillBackground(true);
    view->setBackgroundRole(QPalette::Base);
    view->setFocusPolicy(Qt::StrongFocus);
    return view;
}

QStyle::StandardPixmap StandardIcon(int id)
{
    switch (id) {
    case command::kNew: return QStyle::SP_FileIcon;
    case command::kOpen: return QStyle::SP_DialogOpenButton;
    case command::kSave: return QStyle::SP_DialogSaveButton;
    case command::kUndo: return QStyle::SP_ArrowBack;
    case command::kRedo: return QStyle::SP_ArrowForward;
    case command::kFirstPage: return QStyle::SP_MediaSkipBackward;
    case command::kPreviousPage: return QStyle::SP_MediaSeekBackward;
    case command::kNextPage: return QStyle::SP_MediaSeekForward;
    case command::kLastPage: return QStyle::SP_MediaSkipForward;
    case command::kRotate: return QStyle::SP_BrowserReload;
    case command::kStartOrCancel: return QStyle::SP_MediaPlay;
    // SP_CustomBase means "no standard icon" here; the toolbar builders test for it and leave such
    // an action as it is.
    default: return QStyle::SP_CustomBase;
    }
}

// Every key of the table with the keypad bit ignored.
QKeySequence KeyOf(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    int key = event.key();
    // Qt reports Shift+Tab as Key_Backtab with Shift still set; turning it back into Tab lets it
    // equal a Shift+Tab entry of the key table.
    if (key == Qt::Key_Backtab) {
        key = Qt::Key_Tab;
    }
    return QKeySequence(QKeyCombination(modifiers, static_cast<Qt::Key>(key)));
}

}  // namespace

CMainFrame::CMainFrame(CQuilloraTavloDoc& document, FramePeers peers, RightPaneViews views, QWidget* parent)
    : QMainWindow(parent), document_(document), peers_(peers),
      documentCommands_(std::make_unique<DocumentCommands>(document))
{
    // Held as a function so that the way a menu is run can be replaced; exec blocks and returns
    // null when the menu is dismissed.
    runMenu_ = [](QMenu& menu, const QPoint& screenPoint) { return menu.exec(screenPoint); };
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->geometry()
                                                          : QRect(0, 0, 1024, 768);
    setGeometry(InitialFrameRect(screen));
    setAcceptDrops(true);
    setWindowTitle(document_.Title() + QStringLiteral(" - ") + UiText(57344));
    ShowSplashScreen(this);

    // The order matters: BuildMenus makes the actions, and the two steps after it fetch them by id
    // and use them at once. Each button id needs its action by then.
    BuildStatusBar();
    BuildMenus();
    BuildStandardToolbar();
    BuildClient(views);
    document_.SetDialogParent(this);

    // Connected only after the widgets exist, because UpdateCommandStates writes to the status
    // panes and both font boxes.
    connect(&document_, &CQuilloraTavloDoc::viewsUpdate, this, [this] { UpdateCommandStates(); });
    connect(&document_, &CQuilloraTavloDoc::modifiedChanged, this, [this] { UpdateCommandStates(); });
    connect(&document_, &CQuilloraTavloDoc::titleChanged, this, [this](const QString& title) {
        setWindowTitle(title + QStringLiteral(" - ") + UiText(57344));
        UpdateCommandStates();
    });
    focusConnection_ =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { FocusChanged(now); });
    // Installed on the application rather than on the frame, so that key presses are seen before
    // the focused child widget gets them. The filter reads the font boxes, so it follows
    // BuildClient.
    qApp->installEventFilter(this);
    UpdateCommandStates();
}

CMainFrame::~CMainFrame()
{
    // Hiding the window while it goes moves the focus, and the views going
    // with it may signal; nothing may follow that.
    tearingDown_ = true;
    disconnect(focusConnection_);
    qApp->removeEventFilter(this);
}

QAction* CMainFrame::MakeAction(int id, const QString& text)
{
    // The first call for an id fixes its text, and later calls return the same action. As the
    // menus are built first, their text with mnemonic and key wins over the plain text passed for
    // keys and buttons.
    if (QAction* existing = Action(id)) {
        return existing;
    }
    auto* action = new QAction(text, this);
    action->setData(id);
    action->setStatusTip(PlainCommandText(id));
    action->setToolTip(PlainCommandText(id));
    action->setIconText(PlainCommandText(id));
    connect(action, &QAction::triggered, this, [this, id] { RouteCommand(id); });
    actions_[id] = action;
    return action;
}

QAction* CMainFrame::Action(int id) const
{
    const auto found = actions_.find(id);
    return found == actions_.end() ? nullptr : found->second;
}

void CMainFrame::BuildMenus()
{
    QMenuBar* bar = menuBar();
    bar->setWindowTitle(QStringLiteral("메뉴 모음"));
    for (const Menu& table : MainMenuTable()) {
        QMenu* menu = bar->addMenu(QString::fromUtf16(table.title));
        // Refreshing just before a menu opens covers state changes that sent no signal.
        connect(menu, &QMenu::aboutToShow, this, [this] { UpdateCommandStates(); });
        for (const MenuItem& item : table.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else if (item.id == frame_id::kRecentFiles) {
                recentFilesMenu_ = menu->addMenu(QString::fromUtf16(item.text));
                connect(recentFilesMenu_, &QMenu::aboutToShow, this, [this] { UpdateRecentFilesMenu(); });
            } else {
                menu->addAction(MakeAction(item.id, QString::fromUtf16(item.text)));
            }
        }
    }
    // Commands reached only by keys or buttons.
    for (const KeyBinding& binding : KeyTable()) {
        MakeAction(binding.command, PlainCommandText(binding.command));
    }
    for (const auto* buttons : {&InkToolbarButtons(), &CorrectionToolbarButtons(), &EditorToolbarButtons()}) {
        for (int id : *buttons) {
            // Font boxes are widgets made by BuildFontBox, so they get no action.
            if (id != 0 && id != frame_id::kCorrectionFontBox && id != frame_id::kEditorFontBox) {
                MakeAction(id, PlainCommandText(id));
            }
        }
    }
    // Start and cancel share this one action; ShowConversionRunning changes its icon and label. If
    // a table above has already made it, only the property is set here and the existing text
    // stays.
    MakeAction(command::kStartOrCancel, PlainCommandText(command::kStart))->setProperty(kImageProperty, kStartImage);
}

void CMainFrame::UpdateRecentFilesMenu()
{
    recentFilesMenu_->clear();
    const QStringList entries = peers_.recentFiles ? peers_.recentFiles->Entries() : QStringList();
    for (int i = 0; i < entries.size(); ++i) {
        // Copied for the closure below, since `entries` is gone by the time the user picks one.
        const QString path = entries[i];
        // The first entry reads "&1 " and its path, so its digit is the mnemonic. The number is
        // filled in before the path, so a "%1" inside a path is not replaced.
        QAction* entry = recentFilesMenu_->addAction(QStringLiteral("&%1 %2").arg(i + 1).arg(path));
        connect(entry, &QAction::triggered, this, [this, path] { document_.OpenDocuments({path}); });
    }
    recentFilesMenu_->setEnabled(!entries.isEmpty() && !document_.IsConverting());
}

void CMainFrame::BuildStandardToolbar()
{
    standardToolbar_ = addToolBar(QStringLiteral("표준 도구 모음"));
    standardToolbar_->setObjectName(QStringLiteral("StandardToolbar"));
    standardToolbar_->setMovable(false);
    for (int id : StandardToolbarButtons()) {
        if (id == 0) {
            standardToolbar_->addSeparator();
            continue;
        }
        QAction* action = Action(id);
        const QStyle::StandardPixmap icon = StandardIcon(id);
        // An action can sit on several toolbars; the icon it got first is kept.
        if (icon != QStyle::SP_CustomBase && action->icon().isNull()) {
            action->setIcon(style()->standardIcon(icon));
        }
        standardToolbar_->addAction(action);
    }
}

QToolBar* CMainFrame::BuildPaneToolbar(const std::vector<int>& buttons)
{
    auto* toolbar = new QToolBar;
    toolbar->setFixedHeight(kPaneToolbarHeight);
    toolbar->setIconSize(QSize(16, 16));
    for (int id : buttons) {
        if (id == 0) {
            toolbar->addSeparator();
        } else if (id == frame_id::kCorrectionFontBox || id == frame_id::kEditorFontBox) {
            // The box is stored in the member for its id. Both members are filled only once the
            // editor and correction toolbars have been built, and the size methods and the key
            // filter rely on both.
            QComboBox* box = BuildFontBox(toolbar, id);
            (id == frame_id::kCorrectionFontBox ? correctionFontBox_ : editorFontBox_) = box;
        } else {
            QAction* action = Action(id);
            const QStyle::StandardPixmap icon = StandardIcon(id);
            if (icon != QStyle::SP_CustomBase && action->icon().isNull()) {
                action->setIcon(style()->standardIcon(icon));
            }
            toolbar->addAction(action);
        }
    }
    AddRunTimeButtons(toolbar);
    return toolbar;
}

QComboBox* CMainFrame::BuildFontBox(QToolBar* toolbar, int id)
{
    auto* box = new QComboBox(toolbar);
    box->setObjectName(QStringLiteral("FontSizeBox%1").arg(id));
    box->setEditable(true);
    // A typed size that is not in the list applies without being added to it.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setFont(toolbar->font());
    box->setFixedWidth(48);
    for (int size : FontSizeChoices()) {
        box->addItem(QString::number(size));
    }
    toolbar->addWidget(box);
    // `activated` comes from a user's choice, not from setCurrentText, so showing a size in the
    // box does not apply it to the view.
    connect(box, &QComboBox::activated, this, [this, id] { ApplyFontSizeBox(id); });
    return box;
}

void CMainFrame::AddRunTimeButtons(QToolBar* toolbar)
{
    QString wordProcessor;
    // Looked up while the toolbars are being built, so a program installed later gets its button
    // at the next start. The lookup alone is not enough: the file it names must also exist. Each
    // pane toolbar runs this, and MakeAction hands all of them the same action.
    if (FindWordProcessorExecutable(peers_.machine, wordProcessor) && QFileInfo::exists(wordProcessor)) {
        QAction* action = MakeAction(command::kIchitaroExport, PlainCommandText(command::kIchitaroExport));
        action->setIcon(style()->standardIcon(QStyle::SP_ComputerIcon));
        toolbar->addAction(action);
    }
    if (!ReadRegistryString(peers_.machine, QString::fromUtf16(kNetaKey), QStringLiteral("RUN")).isEmpty()) {
        QAction* action = MakeAction(command::kNetaExport, PlainCommandText(command::kNetaExport));
        action->setIcon(style()->standardIcon(QStyle::SP_DriveNetIcon));
        toolbar->addAction(action);
    }
}

void CMainFrame::BuildStatusBar()
{
    settingsPane_ = new QLabel(QStringLiteral("-"));
    settingsPane_->setMinimumWidth(300);
    pagePane_ = new QLabel;
    statusBar()->addPermanentWidget(settingsPane_, 1);
    statusBar()->addPermanentWidget(pagePane_);
}

void CMainFrame::BuildClient(const RightPaneViews& views)
{
    columns_ = new QSplitter(Qt::Horizontal, this);
    columns_->setHandleWidth(10);
    columns_->setChildrenCollapsible(false);

    auto* left = new QWidget(columns_);
    auto* leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->setSpacing(0);
    leftCaption_ = new PaneCaption(UiText(32962), left);
    leftCaption_->setFixedHeight(kCaptionHeight);
    inkToolbar_ = BuildPaneToolbar(InkToolbarButtons());
    inkView_ = new CQuilloraTavloView(document_, peers_.prompts, peers_.inkDialogs, this, left);
    // Made before the constructor connects its own handler to the same signal. Qt calls slots in
    // connection order, so the ink view updates first and the command states are read afterwards.
    connect(&document_, &CQuilloraTavloDoc::viewsUpdate, inkView_, &CQuilloraTavloView::OnUpdate);
    // The ink view's print commands reach the frame through this adapter, which Targets uses
    // whenever the ink view is active.
    inkViewCommands_ = std::make_unique<InkViewCommands>(*inkView_);
    leftLayout->addWidget(leftCaption_);
    leftLayout->addWidget(inkToolbar_);
    leftLayout->addWidget(inkView_, 1);

    auto* right = new QWidget(columns_);
    auto* rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->setSpacing(0);
    rightCaption_ = new PaneCaption(UiText(32963), *this, right);
    rightCaption_->setFixedHeight(kCaptionHeight);
    connect(rightCaption_, &PaneCaption::command, this, [this](int id) { RouteCommand(id); });
    editorToolbar_ = BuildPaneToolbar(EditorToolbarButtons());
    correctionToolbar_ = BuildPaneToolbar(CorrectionToolbarButtons());
    // Hidden because the frame starts with the editor as the shown view; shownIndex_ below has to
    // agree with this.
    correctionToolbar_->hide();
    rightViews_ = new ViewSwitchSplitter(1, 1, right);
    // Wraps a factory so that the result is not null: an empty factory, or one that returns null,
    // gives a placeholder instead. The factory is copied into the closure, which therefore does
    // not depend on `views`.
    const auto make = [](const std::function<QWidget*(QWidget*)>& factory) {
        return [factory](QWidget* parent) {
            QWidget* view = factory ? factory(parent) : nullptr;
            return view ? view : MakePlaceholderView(parent);
        };
    };
    correctionIndex_ = rightViews_->AddView(0, 0, make(views.makeCorrectionView));
    editorIndex_ = rightViews_->AddView(0, 0, make(views.makeEditorView));
    shownIndex_ = editorIndex_;
    rightLayout->addWidget(rightCaption_);
    rightLayout->addWidget(editorToolbar_);
    rightLayout->addWidget(correctionToolbar_);
    rightLayout->addWidget(rightViews_, 1);
    for (QWidget* view : {CorrectionView(), EditorView()}) {
        // A placeholder fails this cast and is skipped. Views that are command targets get a
        // callback for changes the frame cannot notice itself.
        if (auto* target = dynamic_cast<CommandTarget*>(view)) {
            target->WatchCommandStates([this] { UpdateCommandStates(); });
        }
    }

    columns_->addWidget(left);
    columns_->addWidget(right);
    // With the frame 850 wide, the columns get 634 and 850 - 634 - 10 = 206; the 10 is the
    // handle's width. A narrower frame leaves the second column at least kMinimumColumnWidth.
    columns_->setSizes({kFirstColumnWidth, std::max(kMinimumColumnWidth, width() - kFirstColumnWidth - 10)});
    setCentralWidget(columns_);

    // Both boxes exist only now. These values stand until a view reports its own size or the user
    // enters one.
    ShowCorrectionFontSize(70.0);
    editorFontBox_->setCurrentText(QStringLiteral("12"));
    activeView_ = inkView_;
}

void CMainFrame::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    // The first size is the one the columns were made with; every later one
    // shares the client width equally (the layout has already placed them).
    if (event->oldSize().isValid() && event->oldSize() != event->size()) {
        ShareColumns();
    }
}

void CMainFrame::SetPreviewMode(bool on)
{
    // The bars' layout is kept as it was and comes back after the preview.
    if (on) {
        // Must run before the bars are hidden, or the hidden state would be what comes back. For
        // the same reason, calls have to come in pairs, on and then off.
        commandBarsState_ = saveState();
        menuBar()->hide();
        standardToolbar_->hide();
    } else {
        // saveState covers toolbars but not the menu bar, so the menu bar is shown explicitly. A
        // standard toolbar that was already hidden before the preview stays hidden.
        menuBar()->show();
        restoreState(commandBarsState_);
    }
}

void CMainFrame::ShareColumns()
{
    const int clientWidth = columns_->width();
    // A minimized or not yet laid out window has no useful width, and sharing it would overwrite
    // the real column sizes.
    if (clientWidth <= 0 || columns_->height() <= 0 || isMinimized()) {
        return;
    }
    const int half = HalfColumnWidth(clientWidth);
    columns_->setSizes({half, half});
}

QWidget* CMainFrame::ShownRightView() const
{
    return rightViews_->GetView(shownIndex_);
}

QWidget* CMainFrame::CorrectionView() const
{
    return rightViews_->GetView(correctionIndex_);
}

QWidget* CMainFrame::EditorView() const
{
    return rightViews_->GetView(editorIndex_);
}

bool CMainFrame::IsEditorShown() const
{
    return shownIndex_ == editorIndex_;
}

void CMainFrame::SwapLowerView()
{
    const bool toEditor = !IsEditorShown();
    // Set before anything else because ShownRightView, IsEditorShown and the state refresh at the
    // end all read it.
    shownIndex_ = toEditor ? editorIndex_ : correctionIndex_;
    rightViews_->ShowView(shownIndex_);
    (toEditor ? correctionToolbar_ : editorToolbar_)->hide();
    (toEditor ? editorToolbar_ : correctionToolbar_)->show();
    if (!toEditor) {
        // The correction view takes over the ink view's zoom each time it appears, so both show
        // the page at the same scale. A placeholder is no zoom view and is skipped.
        if (auto* zoomView = dynamic_cast<CZoomView*>(CorrectionView())) {
            zoomView->CopyZoom(*inkView_);
        }
    }
    // If the right pane was active, the newly shown view becomes active; otherwise commands would
    // go on to the view just hidden. An active ink view stays active.
    if (activeView_ != inkView_) {
        activeView_ = ShownRightView();
    }
    rightCaption_->RedrawButtons();
    UpdateCommandStates();
}

void CMainFrame::ShowCorrectionFontSize(double pageUnits)
{
    correctionFontBox_->setCurrentText(CorrectionFontSizeText(pageUnits));
}

void CMainFrame::ShowEditorFontSize(int points)
{
    editorFontBox_->setCurrentText(QString::number(points));
}

std::optional<double> CMainFrame::CorrectionFontSizeChoice() const
{
    return CorrectionFontSizeFromText(correctionFontBox_->currentText());
}

std::optional<int> CMainFrame::EditorFontSizeChoice() const
{
    return EditorFontSizeFromText(editorFontBox_->currentText());
}

void CMainFrame::ApplyFontSizeBox(int boxId)
{
    const bool editorBox = boxId == frame_id::kEditorFontBox;
    if (editorBox != IsEditorShown()) {
        return;  // the box of the hidden view is not on screen
    }
    auto* target = dynamic_cast<FontSizeTarget*>(ShownRightView());
    // Asked again here because the view's answer may have changed since the box was last enabled.
    if (target == nullptr || !target->CanApplyFontSize()) {
        return;
    }
    if (editorBox) {
        // Text that gives no size, such as "0", leaves the view unchanged. The units differ: "12"
        // reaches the editor as 12 points but the correction view as about 42.33 page units.
        if (const auto points = EditorFontSizeChoice()) {
            target->ApplyFontSize(*points);
        }
    } else if (const auto size = CorrectionFontSizeChoice()) {
        target->ApplyFontSize(*size);
    }
    UpdateCommandStates();
}

void CMainFrame::ShowConversionRunning(bool running)
{
    // The id stays the same while the conversion runs, so one button both starts and cancels; only
    // its icon and label tell the two apart.
    QAction* action = Action(command::kStartOrCancel);
    action->setProperty(kImageProperty, running ? kRunningImage : kStartImage);
    action->setIcon(style()->standardIcon(running ? QStyle::SP_MediaStop : QStyle::SP_MediaPlay));
    action->setIconText(PlainCommandText(running ? command::kCancelConversion : command::kStart));
    UpdateCommandStates();
}

void CMainFrame::ScrollPanesTogether(ScrollDirection direction, int sliderAction)
{
    const auto action = static_cast<QAbstractSlider::SliderAction>(sliderAction);
    for (QWidget* pane : {static_cast<QWidget*>(inkView_), ShownRightView()}) {
        auto* area = qobject_cast<QAbstractScrollArea*>(pane);
        // A placeholder is not a scroll area, so the other pane scrolls alone.
        if (area == nullptr) {
            continue;
        }
        QScrollBar* bar = direction == ScrollDirection::Horizontal ? area->horizontalScrollBar()
                                                                   : area->verticalScrollBar();
        // The bar whose action is under way has moved its position but not yet
        // its value; it scrolls its view itself.
        if (bar->sliderPosition() != bar->value()) {
            continue;
        }
        bar->triggerAction(action);
    }
}

std::vector<CommandTarget*> CMainFrame::Targets() const
{
    // The ink view is represented by its adapter, while a right-hand view has to be a command
    // target itself. A placeholder yields null.
    CommandTarget* activeTarget = activeView_ == inkView_ ? inkViewCommands_.get()
                                                          : dynamic_cast<CommandTarget*>(activeView_);
    // The order is the priority: the first target that accepts an id takes it. The conversion sits
    // between the document and the frame. Entries can be null, so callers test each one. The
    // const_cast is needed because this const method lists the frame as a target that can run
    // commands.
    return {activeTarget, documentCommands_.get(), conversion_, const_cast<CMainFrame*>(this), application_};
}

// Returns true when a target took the command, and false when it was disabled or no target handles
// it. Menus, buttons, keys, caption buttons and the colour menu all come through here.
bool CMainFrame::RouteCommand(int id)
{
    // A state from before a job started must not let a command touch its pages.
    UpdateCommandStates();
    QAction* action = Action(id);
    if (action != nullptr && !action->isEnabled()) {
        return false;
    }
    if (action == nullptr) {
        // A command no menu, button or key sends still keeps the document's rule.
        const std::map<int, CommandState> states =
            document_.CommandStatesNow(!IsEditorShown(), settingsText_ ? settingsText_() : QString());
        // An id without a rule goes through; only a rule that says disabled stops it.
        if (const auto rule = states.find(id); rule != states.end() && !rule->second.enabled) {
            return false;
        }
    }
    for (CommandTarget* target : Targets()) {
        if (target != nullptr && target->HandlesCommand(id)) {
            // Whichever view previews, the bars make room for it.
            const bool preview = id == command::kPrintPreview;
            if (preview) {
                // The bars return as soon as OnCommand does, so a target's preview has to block
                // until it is closed.
                SetPreviewMode(true);
            }
            target->OnCommand(id);
            if (preview) {
                SetPreviewMode(false);
            }
            // The command may have changed pages, selection or history, so the states are read
            // again before returning.
            UpdateCommandStates();
            return true;
        }
    }
    return false;
}

void CMainFrame::UpdateCommandStates()
{
    // While the frame is being destroyed, late focus changes and view signals could still arrive
    // here, when the targets and widgets may already be gone.
    if (tearingDown_) {
        return;
    }
    // Targets and rules are fetched once and used for all actions, so one refresh works from a
    // single snapshot.
    const std::vector<CommandTarget*> targets = Targets();
    const std::map<int, CommandState> states =
        document_.CommandStatesNow(!IsEditorShown(), settingsText_ ? settingsText_() : QString());
    for (const auto& [id, action] : actions_) {
        CommandTarget* handler = nullptr;
        for (CommandTarget* target : targets) {
            if (target != nullptr && target->HandlesCommand(id)) {
                handler = target;
                break;
            }
        }
        // The handler's own state comes first, and the document's table fills in when it has none.
        // The editor's undo can thus follow the editor's history although the document has a rule
        // for the same id.
        std::optional<CommandState> state = handler != nullptr ? handler->StateOf(id) : std::nullopt;
        if (!state) {
            if (const auto rule = states.find(id); rule != states.end()) {
                state = rule->second;
            }
        }
        // Without a handler the action is off even if the table enables it; with a handler but no
        // state from either source it is on.
        bool enabled = handler != nullptr;
        if (state) {
            enabled = enabled && state->enabled;
            // Once an action has been checked it stays checkable. A click flips its mark, and the
            // next line puts back the state that the rule gives. setChecked emits `toggled`, not
            // `triggered`, so a refresh does not run the command.
            action->setCheckable(state->checked || action->isCheckable());
            action->setChecked(state->checked);
            // An empty text means "no change", so the action keeps its last label.
            if (!state->text.isEmpty()) {
                action->setText(state->text);
            }
        }
        action->setEnabled(enabled);
    }
    UpdateFontSizeBoxes();
    if (const auto page = states.find(command::kPagePane); page != states.end()) {
        pagePane_->setText(page->second.text);
    }
    // Unlike the page pane, which may become empty, this pane keeps its last text when the new one
    // is empty.
    if (const auto settings = states.find(command::kSettingsPane);
        settings != states.end() && !settings->second.text.isEmpty()) {
        settingsPane_->setText(settings->second.text);
    }
}

void CMainFrame::UpdateFontSizeBoxes()
{
    // Each box is usable while its view can take a size.
    const auto sizeTarget = [](QWidget* view) { return dynamic_cast<FontSizeTarget*>(view); };
    FontSizeTarget* correction = sizeTarget(CorrectionView());
    FontSizeTarget* editor = sizeTarget(EditorView());
    correctionFontBox_->setEnabled(correction != nullptr && correction->CanApplyFontSize());
    editorFontBox_->setEnabled(editor != nullptr && editor->CanApplyFontSize());
    // The editor box follows the caret, unless the user is typing in it.
    if (editor != nullptr && IsEditorShown() && !editorFontBox_->lineEdit()->hasFocus()) {
        // None leaves the box as it is. Writing the text does not emit `activated`, so following
        // the caret does not apply the size back to the editor.
        if (const auto points = editor->FontSizeToShow()) {
            ShowEditorFontSize(SaturatingToInt(*points));
        }
    }
}

void CMainFrame::ChooseTextColour()
{
    QAction* button = Action(frame_id::kTextColour);
    QWidget* widget = button != nullptr ? editorToolbar_->widgetForAction(button) : nullptr;
    // A button moved into the toolbar's overflow has no place on screen.
    const QPoint at = widget != nullptr && widget->isVisible() ? widget->mapToGlobal(QPoint(0, widget->height()))
                                                               : QCursor::pos();
    ColourMenu menu(this);
    // Blocks until a colour is picked or the menu is dismissed, which gives null and changes
    // nothing.
    QAction* picked = runMenu_(menu, at);
    if (picked != nullptr) {
        // The picked entry carries a command id, which goes back through the router so that the
        // active view is offered it first.
        RouteCommand(picked->data().toInt());
    }
}

std::optional<CommandState> CMainFrame::StateOf(int id) const
{
    if (id == frame_id::kTextColour) {
        // Needs the editor to be both shown and active: with the ink view active, a picked colour
        // would not be offered to the editor.
        return CommandState{IsEditorShown() && activeView_ != nullptr && activeView_ == EditorView(), false, {}};
    }
    return std::nullopt;
}

bool CMainFrame::HandlesCommand(int id) const
{
    // Keep this list in step with OnCommand below. Ids missing here pass on to the application
    // target.
    switch (id) {
    case frame_id::kTextColour:
    case frame_id::kExit:
    case frame_id::kToggleToolbar:
    case frame_id::kToggleStatusBar:
    case frame_id::kNextPane:
    case frame_id::kPreviousPane:
        return true;
    default:
        return false;
    }
}

void CMainFrame::OnCommand(int id)
{
    switch (id) {
    case frame_id::kTextColour:
        ChooseTextColour();
        break;
    case frame_id::kExit:
        // Ends in closeEvent, which can still refuse, so the window may stay open.
        close();
        break;
    case frame_id::kToggleToolbar:
        standardToolbar_->setVisible(!standardToolbar_->isVisible());
        break;
    case frame_id::kToggleStatusBar:
        statusBar()->setVisible(!statusBar()->isVisible());
        break;
    case frame_id::kNextPane:
    case frame_id::kPreviousPane:
        MoveFocusBetweenPanes();
        break;
    default:
        break;
    }
}

void CMainFrame::MoveFocusBetweenPanes()
{
    // Two panes: next and previous both reach the other one.
    QWidget* target = activeView_ == inkView_ ? ShownRightView() : static_cast<QWidget*>(inkView_);
    if (target != nullptr) {
        target->setFocus(Qt::OtherFocusReason);
        // Set directly because the application's focus moves only while the window is active;
        // otherwise no focus change would arrive to update it.
        activeView_ = target;
        UpdateCommandStates();
    }
}

void CMainFrame::FocusChanged(QWidget* now)
{
    for (QWidget* view : {static_cast<QWidget*>(inkView_), CorrectionView(), EditorView()}) {
        // The focus usually lies in a child such as a viewport, hence the ancestor test. Focus in
        // a toolbar, a dialog or nowhere matches no view and leaves activeView_ alone, so a
        // toolbar button still acts on the view used last.
        if (view != nullptr && now != nullptr && (now == view || view->isAncestorOf(now))) {
            if (activeView_ != view) {
                activeView_ = view;
            }
            break;
        }
    }
    UpdateCommandStates();
}

bool CMainFrame::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress) {
        return false;
    }
    auto* widget = qobject_cast<QWidget*>(watched);
    // Dialogs and open menus are windows of their own, so their keys pass through untouched. Qt
    // also delivers keys to window objects that are not widgets, which the null test lets pass.
    if (widget == nullptr || widget->window() != this) {
        return false;
    }
    // The frame sees every key first, whatever has the focus.
    auto* key = static_cast<QKeyEvent*>(event);
    for (QComboBox* box : {correctionFontBox_, editorFontBox_}) {
        if (watched == box->lineEdit() && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            ApplyFontSizeBox(box == editorFontBox_ ? frame_id::kEditorFontBox : frame_id::kCorrectionFontBox);
            // Takes the focus off the line edit. While it had the focus, UpdateFontSizeBoxes would
            // not write the editor's size into its box.
            box->parentWidget()->setFocus();
            return true;
        }
    }
    const QKeySequence keys = KeyOf(*key);
    for (const KeyBinding& binding : KeyTable()) {
        if (binding.keys == keys) {
            // The enabled flag tested next must be current, since it decides whether the key is
            // consumed.
            UpdateCommandStates();
            QAction* action = Action(binding.command);
            if (action == nullptr || !action->isEnabled()) {
                // A disabled command leaves the key to the focused widget, which may have its own
                // use for it. The first matching entry settles the matter; later ones are not
                // tried.
                return false;
            }
            RouteCommand(binding.command);
            return true;
        }
    }
    return false;
}

void CMainFrame::closeEvent(QCloseEvent* event)
{
    // Running rich-text work refuses the close outright, before a job is stopped or anything is
    // saved.
    if (richTextRunning_ && richTextRunning_()) {
        event->ignore();
        return;
    }
    if (jobOwner_ != nullptr) {
        // The job has to end before the save question, so that it no longer changes the document
        // while that is being saved.
        jobOwner_->StopAndWait();
    }
    SaveWindowPlacement();
    // False keeps the window open. The placement has been written by then, so it is stored even
    // when the close does not happen.
    if (!document_.SaveModified()) {
        event->ignore();
        return;
    }
    event->accept();
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls()) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event)
{
    QStringList paths;
    for (const QUrl& url : event->mimeData()->urls()) {
        // Web addresses and other non-local entries are left out; if nothing remains,
        // OpenDroppedFiles returns at once and a running job goes on.
        if (url.isLocalFile()) {
            paths.append(url.toLocalFile());
        }
    }
    event->acceptProposedAction();
    activateWindow();
    OpenDroppedFiles(paths);
}

void CMainFrame::OpenDroppedFiles(QStringList paths)
{
    if (paths.isEmpty()) {
        return;
    }
    if (jobOwner_ != nullptr) {
        // Stopped before the document opens files, so that no job is still working on it then.
        jobOwner_->StopAndWait();
    }
    // QString's own comparison is by UTF-16 code units.
    std::sort(paths.begin(), paths.end());
    document_.OpenDocuments(paths);
    UpdateCommandStates();
}

void CMainFrame::RestoreWindowPlacement()
{
    const QString saved =
        peers_.settings.GetString(QStringLiteral("Settings"), QStringLiteral("Window Position"), QString());
    // With nothing stored, the rectangle set in the constructor stays. The window is shown only
    // afterwards, so it appears in its final place.
    if (!saved.isEmpty()) {
        restoreGeometry(QByteArray::fromBase64(saved.toLatin1()));
    }
    show();
}

void CMainFrame::SaveWindowPlacement()
{
    // saveGeometry returns binary data; Base64 turns it into plain ASCII that fits a string
    // setting and is decoded again in RestoreWindowPlacement.
    peers_.settings.WriteString(QStringLiteral("Settings"), QStringLiteral("Window Position"),
                                QString::fromLatin1(saveGeometry().toBase64()));
}
