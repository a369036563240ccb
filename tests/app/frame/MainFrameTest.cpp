/*
 * These tests start the program on fake prompts, settings, machine store and launcher, then drive
 * its main frame through menus, keys, routed commands and dropped files, and read back widgets,
 * page contents and what the fakes recorded. A test that needs the frame first prepares the files
 * or stored values that start-up reads, then calls Start, which supplies a fake editor and a
 * conversion target. Focus, visibility and splitter widths are checked only once the window has
 * been exposed, and queued work is seen only after processEvents has run.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTest>
#include <QToolBar>

#include "app/dialogs/AboutDialog.h"
#include "app/document/CommandIds.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/frame/CommandTables.h"
#include "app/frame/DocumentCommands.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/views/InkView.h"
#include "document/DocumentFixture.h"
#include "ink/formats/InkFileReaders.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "support/ShellTestFolders.h"
#include "testing/ink/UnipenSamples.h"

namespace {

// A right-hand view that takes the editor's commands and font sizes.
class FakeEditorView final : public QWidget, public CommandTarget, public FontSizeTarget {
public:
    // A plain QWidget has Qt::NoFocus; StrongFocus lets this one take the focus by Tab and by
    // click, as a real editor does.
    explicit FakeEditorView(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
    bool HandlesCommand(int id) const override
    {
        // The find and replace ids are left out on purpose of the check in
        // CommandsWithoutAHandlerStayDisabled, which expects their actions to be off.
        return id == frame_id::kBold || id == frame_id::kItalic || id == frame_id::kUnderline ||
               id == frame_id::kCentre || id == frame_id::kAlignLeft || id == frame_id::kAlignRight ||
               id == frame_id::kCut || id == frame_id::kPaste || id == command::kCopy;
    }
    void OnCommand(int id) override { commands.push_back(id); }
    void ApplyFontSize(double size) override { sizes.push_back(size); }

    // Ids in the order they arrive, so a test can compare the whole sequence and notice a missing
    // or repeated command.
    std::vector<int> commands;
    std::vector<double> sizes;
};

// Records the conversion commands the frame routes.
class RecordingConversion final : public CommandTarget {
public:
    // Claims the start command alone; a key for another conversion command finds no taker here,
    // which is why the key table test swaps in a target that claims everything.
    bool HandlesCommand(int id) const override { return id == command::kStart; }
    void OnCommand(int id) override { commands.push_back(id); }
    std::vector<int> commands;
};

std::filesystem::path Sample(const char* name)
{
    return unipen::SamplesDir() / "handwriting" / "lines" / name;
}

class MainFrameTest : public ShellTestFolders {
protected:
    // Builds the program, runs its start-up with the arguments and fills frame, doc and editor. It
    // returns void because ASSERT_TRUE leaves the function with a bare return.
    void Start(const QStringList& arguments)
    {
        RightPaneViews views;
        // Runs while the frame builds its right pane. The Qt parent owns the view; the fixture
        // keeps only a borrowed pointer, valid as long as the window lives.
        views.makeEditorView = [this](QWidget* parent) {
            editor = new FakeEditorView(parent);
            return editor;
        };
        app = std::make_unique<CQuilloraTavloApp>(AppPeers{prompts, settings, machine, launcher}, views);
        ASSERT_TRUE(app->InitInstance(arguments));
        frame = app->MainFrame();
        doc = app->Document();
        // The target is attached only after InitInstance has returned, so a conversion asked for
        // at start-up must be queued to reach it.
        frame->SetConversionCommands(&conversion);
        // Brings the enabled states up to date with the conversion target that has just been
        // attached.
        frame->UpdateCommandStates();
    }

    // Copies of three samples of different stroke counts under the names.
    std::vector<std::size_t> MakeFiles(const std::vector<std::string>& names)
    {
        // Name i gets sample i, so a caller may pass three names at most.
        const char* samples[] = {"0000.unp", "0001.unp", "0002.unp"};
        std::vector<std::size_t> strokeCounts;
        for (std::size_t i = 0; i < names.size(); ++i) {
            // copy_file throws when the target exists, so the names must differ from each other
            // and from files already in the folder.
            std::filesystem::copy_file(Sample(samples[i]), Root() / names[i]);
            PageCollection pages;
            // The expected stroke counts come from loading each copy, not from fixed numbers.
            // EXPECT is used because ASSERT cannot appear in a function that returns a value.
            EXPECT_TRUE(pages.LoadInkFile(Root() / names[i], false, nullptr, ImportableInkFileExtensions()));
            strokeCounts.push_back(pages.Page(0)->strokes.Count());
        }
        return strokeCounts;
    }

    // Stroke counts in page order. As the samples differ in their counts, the result tells which
    // file became which page.
    std::vector<std::size_t> PageStrokeCounts() const
    {
        std::vector<std::size_t> counts;
        for (int i = 0; i < doc->GetPageCount(); ++i) {
            counts.push_back(doc->Pages().Page(static_cast<std::size_t>(i))->strokes.Count());
        }
        return counts;
    }

    ScriptedPrompts prompts;
    FakeSettingsStore settings;
    FakeMachineStore machine;
    RecordingLauncher launcher;
    RecordingConversion conversion;
    // Declared after the fakes and the conversion target, so it is destroyed before them and the
    // program never outlives what it was given.
    std::unique_ptr<CQuilloraTavloApp> app;
    CMainFrame* frame = nullptr;
    CQuilloraTavloDoc* doc = nullptr;
    FakeEditorView* editor = nullptr;
};

// Walks the menu bar and the menu table side by side, by position, so an entry that is missing,
// added or moved shows up.
TEST_F(MainFrameTest, MenusHoldTheCommandsWithTheirTextsInOrder)
{
    Start({});
    const QList<QAction*> bar = frame->menuBar()->actions();
    const std::vector<Menu>& table = MainMenuTable();
    // An ASSERT, as the loops below index both lists with the same number.
    ASSERT_EQ(bar.size(), static_cast<qsizetype>(table.size()));
    for (std::size_t m = 0; m < table.size(); ++m) {
        EXPECT_EQ(bar[m]->text(), QString::fromUtf16(table[m].title));
        const QList<QAction*> items = bar[m]->menu()->actions();
        ASSERT_EQ(items.size(), static_cast<qsizetype>(table[m].items.size())) << m;
        for (std::size_t i = 0; i < table[m].items.size(); ++i) {
            const MenuItem& item = table[m].items[i];
            // Id 0 marks a separator. The recent files entry counts towards the size, but its data
            // and text are not compared.
            if (item.id == 0) {
                EXPECT_TRUE(items[i]->isSeparator());
            } else if (item.id != frame_id::kRecentFiles) {
                EXPECT_EQ(items[i]->data().toInt(), item.id);
                if (item.id != command::kUndo && item.id != command::kRedo) {  // the history names them
                    EXPECT_EQ(items[i]->text(), QString::fromUtf16(item.text));
                }
            }
        }
    }
    // One text is written out in full, because a comparison with the table alone would also pass
    // if the table itself were wrong. Qt draws what follows the tab in the menu's shortcut column.
    EXPECT_EQ(frame->Action(command::kSave)->text(), QStringLiteral("저장(&S)\tCtrl+S"));
}

TEST_F(MainFrameTest, CommandsWithoutAHandlerStayDisabled)
{
    Start({});
    for (int id : {frame_id::kTraining, frame_id::kSwitchPane, frame_id::kFind, frame_id::kReplace,
                   frame_id::kFindNext, frame_id::kProfiles}) {
        ASSERT_NE(frame->Action(id), nullptr) << id;
        EXPECT_FALSE(frame->Action(id)->isEnabled()) << id;
    }
    // The counterpart: these have a handler right after start-up, so the checks above cannot pass
    // merely because everything is disabled.
    for (int id : {command::kOpen, command::kNew, command::kFitPage, frame_id::kAbout}) {
        EXPECT_TRUE(frame->Action(id)->isEnabled()) << id;
    }
}

TEST_F(MainFrameTest, EveryKeyIsBoundOnceAndReachesItsCommandWhateverHasTheFocus)
{
    Start({});
    // insert reports false in second for a sequence already present, which is how a key bound
    // twice is caught.
    std::set<QKeySequence> seen;
    for (const KeyBinding& binding : KeyTable()) {
        EXPECT_TRUE(seen.insert(binding.keys).second) << binding.keys.toString().toStdString();
        // The keys are not set on the actions too: Qt treats a sequence held by two active
        // shortcuts as ambiguous and triggers neither.
        EXPECT_TRUE(frame->Action(binding.command)->shortcut().isEmpty());
    }
    EXPECT_NE(seen.count(QKeySequence(Qt::CTRL | Qt::Key_I)), 0u);
    // Home and End stay out of the table; line edits use them to move the cursor.
    EXPECT_EQ(seen.count(QKeySequence(Qt::Key_Home)), 0u);
    EXPECT_EQ(seen.count(QKeySequence(Qt::Key_End)), 0u);

    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    // Editor keys reach the editor once it is the active view, from any focus.
    editor->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(frame->ActiveView(), editor);
    QTest::keyClick(editor, Qt::Key_I, Qt::ControlModifier);
    // The key goes to the font box's line edit, outside the editor, yet bold must land in the
    // editor because that is still the active view.
    QTest::keyClick(frame->EditorFontBox()->lineEdit(), Qt::Key_B, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_EQ(editor->commands, (std::vector<int>{frame_id::kItalic, frame_id::kBold}));

    // With the ink view active the editor's keys find no handler and pass on.
    frame->InkView().setFocus();
    QApplication::processEvents();
    ASSERT_EQ(frame->ActiveView(), &frame->InkView());
    QTest::keyClick(&frame->InkView(), Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(editor->commands.size(), 2u);

    // F6 moves to the other pane, and back.
    QTest::keyClick(&frame->InkView(), Qt::Key_F6);
    EXPECT_EQ(frame->ActiveView(), editor);
    QTest::keyClick(editor, Qt::Key_F6, Qt::ShiftModifier);
    EXPECT_EQ(frame->ActiveView(), &frame->InkView());
}

// Takes every command that reaches it.
class CatchAllCommands final : public CommandTarget {
public:
    // Claims every id, so a key that no earlier handler takes ends up here and can be counted.
    bool HandlesCommand(int) const override { return true; }
    void OnCommand(int id) override { commands.push_back(id); }
    std::vector<int> commands;
};

// Presses every key of the table twice, once with each pane focused, and checks that exactly one
// recorder receives the command. Commands with effects of their own are skipped, since neither
// recorder would see them.
TEST_F(MainFrameTest, EachKeyOfTheTableReachesItsCommandWithEitherPaneFocused)
{
    Start({});
    CatchAllCommands catchAll;
    frame->SetConversionCommands(&catchAll);
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    DocumentCommands documentCommands(*doc);
    // The casts give both pointers one type, which the braced list needs for its element type to
    // be deduced.
    for (QWidget* focus : {static_cast<QWidget*>(&frame->InkView()), static_cast<QWidget*>(editor)}) {
        focus->setFocus();
        QApplication::processEvents();
        for (const KeyBinding& binding : KeyTable()) {
            // Those the document, the frame or printing take have effects of their own.
            if (documentCommands.HandlesCommand(binding.command) || frame->HandlesCommand(binding.command) ||
                binding.command == command::kPrint) {
                continue;
            }
            // The sum over both recorders catches a key delivered to both or to neither, whichever
            // of them should have had it.
            const std::size_t before = catchAll.commands.size() + editor->commands.size();
            // The previous key or the change of focus may have altered what is allowed, so the
            // states are refreshed before the enabled flag is read.
            frame->UpdateCommandStates();
            const bool enabled = frame->Action(binding.command)->isEnabled();
            // Only the first combination of the sequence is sent, so this works for bindings of a
            // single key press.
            const QKeyCombination keys = binding.keys[0];
            QTest::keyClick(focus, keys.key(), keys.keyboardModifiers());
            if (!enabled) {
                // The document's table keeps it off now (copy without a selection).
                EXPECT_EQ(catchAll.commands.size() + editor->commands.size(), before);
                continue;
            }
            // The focused editor comes first for what it handles, and the conversion target takes
            // the rest. Italic, for instance, goes to editor->commands with the editor focused and
            // to catchAll with the ink view focused.
            const bool toEditor = focus == editor && editor->HandlesCommand(binding.command);
            const std::vector<int>& taken = toEditor ? editor->commands : catchAll.commands;
            // Must stop the test on failure: taken may be empty, and back() on an empty vector is
            // undefined.
            ASSERT_EQ(catchAll.commands.size() + editor->commands.size(), before + 1)
                << binding.keys.toString().toStdString();
            EXPECT_EQ(taken.back(), binding.command) << binding.keys.toString().toStdString();
        }
    }
    // The frame was given the address of a local object, so the fixture's target goes back in
    // before catchAll is destroyed.
    frame->SetConversionCommands(&conversion);
}

TEST_F(MainFrameTest, SwapLowerViewTwiceReturnsToTheEditorWithItsToolbar)
{
    Start({});
    frame->show();
    // isVisible is true only when the parents are visible too, so the toolbar checks mean nothing
    // until the frame is on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_TRUE(frame->IsEditorShown());
    EXPECT_TRUE(frame->EditorToolbar()->isVisible());
    EXPECT_FALSE(frame->CorrectionToolbar()->isVisible());
    frame->SwapLowerView();
    EXPECT_FALSE(frame->IsEditorShown());
    EXPECT_EQ(frame->ShownRightView(), frame->CorrectionView());
    EXPECT_TRUE(frame->CorrectionToolbar()->isVisible());
    EXPECT_FALSE(frame->EditorToolbar()->isVisible());
    frame->SwapLowerView();
    EXPECT_TRUE(frame->IsEditorShown());
    EXPECT_EQ(frame->ShownRightView(), editor);
    EXPECT_TRUE(frame->EditorToolbar()->isVisible());
}

// The first column starts at a fixed width, but a resize of the window afterwards divides the
// space equally.
TEST_F(MainFrameTest, ColumnsStartAt634AndLaterShareTheWidth)
{
    Start({});
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    EXPECT_EQ(frame->Columns()->sizes().value(0), 634);
    frame->resize(1010, 700);
    QApplication::processEvents();
    ASSERT_EQ(frame->Columns()->width(), 1010);
    // Two columns of 500 leave 10 of the 1010 for the splitter's handle.
    EXPECT_EQ(frame->Columns()->sizes(), (QList<int>{500, 500}));
}

TEST_F(MainFrameTest, FontBoxesStartAt20And12AndApplyThroughTheShownView)
{
    Start({});
    EXPECT_EQ(frame->CorrectionFontBox()->currentText(), QStringLiteral("20"));
    EXPECT_EQ(frame->EditorFontBox()->currentText(), QStringLiteral("12"));
    EXPECT_EQ(frame->EditorFontBox()->count(), 16);

    // The two odd entries add a single 20 between them: one is dropped and the other falls back to
    // that size.
    frame->EditorFontBox()->setCurrentText(QStringLiteral("abc"));
    frame->ApplyFontSizeBox(frame_id::kEditorFontBox);
    frame->EditorFontBox()->setCurrentText(QStringLiteral("-3"));
    frame->ApplyFontSizeBox(frame_id::kEditorFontBox);
    frame->EditorFontBox()->setCurrentText(QStringLiteral("14"));
    // Return in the box applies the size by itself, without a call to ApplyFontSizeBox.
    QTest::keyClick(frame->EditorFontBox()->lineEdit(), Qt::Key_Return);
    // The correction box is not on screen while the editor is shown.
    frame->ApplyFontSizeBox(frame_id::kCorrectionFontBox);
    // Four attempts, two sizes: 20 from the odd entries, then 14 from Return; the hidden
    // correction box adds nothing.
    EXPECT_EQ(editor->sizes, (std::vector<double>{20, 14}));

    frame->ShowCorrectionFontSize(35.0);
    // The box does not repeat the number it is handed: 35.0 appears as 10.
    EXPECT_EQ(frame->CorrectionFontBox()->currentText(), QStringLiteral("10"));
}

TEST_F(MainFrameTest, DropsOpenSortedAsOneRowAfterStoppingTheJob)
{
    const std::vector<std::size_t> strokes = MakeFiles({"b.pen.unp", "a.pen.unp"});
    Start({});
    FakeJobOwner job;
    job.converting = true;
    frame->SetJobOwner(&job);
    // Passed with b before a, so pages in the order a, b can only come from sorting.
    frame->OpenDroppedFiles({Text(Root() / "b.pen.unp"), Text(Root() / "a.pen.unp")});
    // At least one stop is required; stopping again is harmless to this check.
    EXPECT_GE(job.stops, 1);
    // The counts follow the order of MakeFiles, where index 1 is a.pen.unp and index 0 is
    // b.pen.unp.
    EXPECT_EQ(PageStrokeCounts(), (std::vector<std::size_t>{strokes[1], strokes[0]}));
}

// Capitals sort before small letters: B is 0x42, a is 0x61 and b is 0x62, giving B, a, b. An order
// that ignored case would put a first. The folder must tell b.unp from B.unp, or the second copy
// would fail.
TEST_F(MainFrameTest, FileOpenSortsByCodeUnits)
{
    const std::vector<std::size_t> strokes = MakeFiles({"b.unp", "a.unp", "B.unp"});
    Start({});
    // The answer is scripted before the command is routed, because the open dialog is asked for
    // while the command runs.
    prompts.AnswerOpenFiles({Text(Root() / "b.unp"), Text(Root() / "a.unp"), Text(Root() / "B.unp")});
    frame->RouteCommand(command::kOpen);
    EXPECT_EQ(PageStrokeCounts(), (std::vector<std::size_t>{strokes[2], strokes[1], strokes[0]}));
}

TEST_F(MainFrameTest, StartUpOpensTheFilesAndQueuesTheConversionOnce)
{
    MakeFiles({"x.unp"});
    Start({"-a", "-i", Text(Root() / "x.unp")});
    EXPECT_EQ(doc->GetPageCount(), 1);
    // The files are already open here, but the conversion is still waiting in the event loop.
    EXPECT_TRUE(conversion.commands.empty());
    QApplication::processEvents();
    // A second round would expose a start that was queued twice or that queues itself again.
    QApplication::processEvents();
    EXPECT_EQ(conversion.commands, (std::vector<int>{command::kStart}));
    // With a file to convert the setting is left unwritten, unlike in the next test, where it is
    // set to 0.
    EXPECT_EQ(settings.values.count({QStringLiteral("Settings"), QStringLiteral("ShowConversionDialog")}), 0u);
}

TEST_F(MainFrameTest, AutoStartWithoutAFileStartsNothing)
{
    Start({"-a"});
    QApplication::processEvents();
    EXPECT_TRUE(conversion.commands.empty());
    // The default passed is 1, so a result of 0 proves that the value was stored.
    EXPECT_EQ(settings.GetInt(QStringLiteral("Settings"), QStringLiteral("ShowConversionDialog"), 1), 0);
}

TEST_F(MainFrameTest, RunTimeButtonsComeFromTheMachineStore)
{
    // Toolbar actions carry their command id as data, so a button is found by id and not by its
    // text.
    const auto hasButton = [this](QToolBar* toolbar, int id) {
        for (QAction* action : toolbar->actions()) {
            if (action->data().toInt() == id) {
                return true;
            }
        }
        return false;
    };
    {
        Start({});
        for (QToolBar* toolbar : {frame->CorrectionToolbar(), frame->EditorToolbar()}) {
            EXPECT_FALSE(hasButton(toolbar, command::kIchitaroExport));
            EXPECT_FALSE(hasButton(toolbar, command::kNetaExport));
        }
        // Start builds the new program before the assignment drops the old one; without this reset
        // two would exist at once.
        app.reset();
    }
    // Creates a file at the path that the LocalServer32 value below names, so that the command
    // points at something that exists.
    const std::filesystem::path program = Root() / "jxw";
    WriteBytes(program, "x");
    // The lookup has two steps: the program's name leads to the class id {1}, and the key under
    // that id holds the command line.
    machine.Set(QStringLiteral("Classes/JXW.Application/CLSID"), QStringLiteral("Default"),
                MachineStore::Type::String, QStringLiteral("{1}"));
    machine.Set(QStringLiteral("Classes/CLSID/{1}/LocalServer32"), QStringLiteral("Default"),
                MachineStore::Type::String, Text(program) + QStringLiteral(" /Automation"));
    machine.Set(QStringLiteral("Software/Ruvodad Technologies/zodeva Manager/Zirara/TxtCvNeta"),
                QStringLiteral("RUN"), MachineStore::Type::String, QStringLiteral("neta"));
    // The store is filled before this second start, and now both toolbars must have both buttons.
    Start({});
    for (QToolBar* toolbar : {frame->CorrectionToolbar(), frame->EditorToolbar()}) {
        EXPECT_TRUE(hasButton(toolbar, command::kIchitaroExport));
        EXPECT_TRUE(hasButton(toolbar, command::kNetaExport));
    }
}

TEST_F(MainFrameTest, PrintPreviewHidesTheBarsAndBringsThemBack)
{
    Start({});
    frame->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(frame));
    QToolBar* standard = frame->findChild<QToolBar*>(QStringLiteral("StandardToolbar"));
    ASSERT_NE(standard, nullptr);
    // Starts as false, so the test also fails if the preview never opens.
    bool hiddenDuringPreview = false;
    // Queued first because the preview is modal: this runs while it is open, and reject closes it
    // so that RouteCommand can return.
    prompts.PlayDialog([&](QDialog& preview) {
        hiddenDuringPreview = !frame->menuBar()->isVisible() && !standard->isVisible();
        preview.reject();
    });
    frame->RouteCommand(command::kPrintPreview);
    EXPECT_TRUE(hiddenDuringPreview);
    EXPECT_TRUE(frame->menuBar()->isVisible());
    EXPECT_TRUE(standard->isVisible());
}

TEST_F(MainFrameTest, HelpOpensTheProgramFoldersHelpFileWithoutWaiting)
{
    Start({});
    frame->RouteCommand(frame_id::kHelpContents);
    ASSERT_EQ(launcher.calls.size(), 1u);
    // Detached means that the frame does not wait for the viewer. Nothing is really started, since
    // the launcher only records the call.
    EXPECT_EQ(launcher.calls[0].kind, RecordingLauncher::Call::Kind::Detached);
    EXPECT_EQ(launcher.calls[0].program, QStringLiteral("xdg-open"));
    EXPECT_EQ(launcher.calls[0].arguments, QStringList{Text(ProgramFolder() / "QLTavlo.chm")});
}

TEST_F(MainFrameTest, AboutTextReadsWindows1252LinesEachEndedByALineFeed)
{
    WriteBytes(ProgramFolder() / "About.txt", "Quillora\r\nCaf\xE9\n\x80 last");
    // In Windows-1252 byte E9 is é and byte 80 is the euro sign, which Latin-1 would not give. The
    // existing carriage return is kept, and the last line gains the line feed it lacked.
    EXPECT_EQ(AboutText(ProgramFolder() / "About.txt"), QString::fromUtf8("Quillora\r\nCaf\xC3\xA9\n\xE2\x82\xAC last\n"));
    // A file that is not there gives an empty text, not an error.
    EXPECT_EQ(AboutText(ProgramFolder() / "missing.txt"), QString());
}

TEST_F(MainFrameTest, ConversionButtonShowsRunningAndIdle)
{
    Start({});
    QAction* button = frame->Action(command::kStartOrCancel);
    // Image 6 stands for idle and 7 for running; the last check makes sure that the button goes
    // back.
    EXPECT_EQ(button->property("imageIndex").toInt(), 6);
    frame->ShowConversionRunning(true);
    EXPECT_EQ(button->property("imageIndex").toInt(), 7);
    frame->ShowConversionRunning(false);
    EXPECT_EQ(button->property("imageIndex").toInt(), 6);
}

TEST_F(MainFrameTest, ClosingSavesThePlacementAndIsRefusedDuringARichTextRun)
{
    Start({});
    bool running = true;
    // The frame is given a question to ask, not a fixed answer: the lambda refers to the local
    // flag, so clearing it changes what the next close is told.
    frame->SetRichTextRunning([&running] { return running; });
    // close returns false when the window refuses the close event, and the frame stays open.
    EXPECT_FALSE(frame->close());
    running = false;
    EXPECT_TRUE(frame->close());
    EXPECT_FALSE(settings.GetString(QStringLiteral("Settings"), QStringLiteral("Window Position"), {}).isEmpty());
}

}  // namespace

namespace {

TEST_F(MainFrameTest, TheSettingsPaneDescribesTheGlobalConversionSettings)
{
    // Graphics and text, with every kind of content.
    settings.WriteInt(QStringLiteral("Settings"), QStringLiteral("ConvertMode"), 1);
    // The mode is written first, so the pane already describes it when the window is built.
    Start({});
    const QString pane = frame->SettingsPane()->text();
    EXPECT_NE(pane, QStringLiteral("-"));
    // Only the ending is compared, the part that names free-form drawings and shapes.
    EXPECT_TRUE(pane.endsWith(QString::fromUtf8(" + 자유형 그림 + 도형"))) << pane.toStdString();
}

}  // namespace
