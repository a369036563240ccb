// The right half's real views behind the frame's router: the editor's and the
// correction view's commands reach them while they are the active view, their
// states show in the actions, and the font-size boxes apply through the view
// the right half shows.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QSplitter>
#include <QTest>
#include <QTextCursor>
#include <QTextList>
#include <QToolBar>

#include "app/document/CommandIds.h"
#include "app/document/ContentLayerOperations.h"
#include "app/document/QuilloraTavloDoc.h"
#include "app/editor/CEditorView.h"
#include "app/frame/CommandTables.h"
#include "app/frame/FrameLayout.h"
#include "app/frame/ProgramStartup.h"
#include "app/frame/QuilloraTavloApp.h"
#include "app/views/CorrectionView.h"
#include "app/views/InkView.h"
#include "app/views/PaneCaption.h"
#include "frame/ProgramWindowFixture.h"
#include "document/DocumentFixture.h"
#include "fakes/FakeMachineStore.h"
#include "fakes/FakeSettingsStore.h"
#include "fakes/RecordingLauncher.h"
#include "fakes/ScriptedPrompts.h"
#include "recognition/content/ContentLayer.h"
#include "support/CorrectionPageContent.h"

namespace {

using namespace frame_id;

// The tests share one real window and its document. The page content is read before the window is
// shown, and the views are updated once they are on screen.
class FrameViewCommandsTest : public ProgramWindowFixture {
protected:
    void BeforeShow() override { ASSERT_TRUE(ReadCorrectionPage(Layer())); }
    void AfterShow() override { doc->UpdateAllViews(0); }

    // This is the first page's layer, whichever page is current, and it is looked up anew on each
    // call.
    ContentLayer& Layer() { return *ContentLayerOperations::LayerOf(doc->Pages().Page(0)->Content()); }

    // Commands are routed by the active view, so a test calls this before it routes one. A failed
    // assertion leaves only this helper: the test is marked as failed but runs on.
    void Focus(QWidget* view)
    {
        view->setFocus(Qt::OtherFocusReason);
        QApplication::processEvents();
        ASSERT_EQ(frame->ActiveView(), view);
    }

    void ShowCorrectionView()
    {
        // The swap is a toggle, so it is made only while the editor is shown; calling this twice
        // is harmless.
        if (frame->IsEditorShown()) {
            frame->SwapLowerView();
        }
        QApplication::processEvents();
    }

    // Text in the editor, all of it selected.
    void SelectedText(const QString& text)
    {
        editor->setPlainText(text);
        editor->selectAll();
    }

    // Types into a box and presses Enter, as the user does.
    void EnterInBox(QComboBox* box, const QString& text)
    {
        // The box must be editable, or it has no line edit.
        box->lineEdit()->setFocus();
        // This only fills in the text; the Return key below is what commits it.
        box->setCurrentText(text);
        QTest::keyClick(box->lineEdit(), Qt::Key_Return);
    }

};

// One editor command: what the editor holds before it, and whether it took effect.
struct EditorCase {
    const char* name;
    int id;
    std::function<void(CEditorView&)> prepare;
    // Must be false right after prepare, because the refused attempts check that it stays so.
    std::function<bool(CEditorView&)> took;
    // The check mark expected on the action afterwards: true for formats that stay on, false for
    // commands that act once.
    bool checkedAfter;
};

void Select(CEditorView& editor, const QString& text)
{
    editor.setPlainText(text);
    editor.selectAll();
}

bool HasAlignment(CEditorView& editor, Qt::Alignment alignment)
{
    // The mask drops vertical flags, and the comparison is for equality, so exactly this
    // horizontal alignment must be set.
    return (editor.alignment() & Qt::AlignHorizontal_Mask) == alignment;
}

const std::vector<EditorCase>& EditorCases()
{
    const auto selectAbc = [](CEditorView& editor) { Select(editor, QStringLiteral("abc")); };
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The lambdas capture nothing and may outlive this call.
    static const std::vector<EditorCase> cases = {
        {"bold", kBold, selectAbc, [](CEditorView& e) { return e.currentCharFormat().fontWeight() >= QFont::Bold; },
         true},
        {"italic", kItalic, selectAbc, [](CEditorView& e) { return e.currentCharFormat().fontItalic(); }, true},
        {"underline", kUnderline, selectAbc, [](CEditorView& e) { return e.currentCharFormat().fontUnderline(); },
         true},
        {"centre", kCentre, selectAbc, [](CEditorView& e) { return HasAlignment(e, Qt::AlignHCenter); }, true},
        {"right", kAlignRight, selectAbc, [](CEditorView& e) { return HasAlignment(e, Qt::AlignRight); }, true},
        {"left", kAlignLeft,
         [](CEditorView& e) {
             // Left is the default alignment. Without turning the paragraph to the right first,
             // the effect would seem present before the command ran.
             Select(e, QStringLiteral("abc"));
             e.setAlignment(Qt::AlignRight);
         },
         [](CEditorView& e) { return HasAlignment(e, Qt::AlignLeft); }, true},
        {"bullets", kBullets, selectAbc, [](CEditorView& e) { return e.textCursor().currentList() != nullptr; },
         true},
        {"red", 32937, selectAbc,
         [](CEditorView& e) { return e.currentCharFormat().foreground().color() == QColor(255, 0, 0); }, false},
        {"cut", kCut, selectAbc,
         [](CEditorView& e) {
             return e.toPlainText().isEmpty() && QApplication::clipboard()->text() == QStringLiteral("abc");
         },
         false},
        {"paste", kPaste,
         [](CEditorView& e) {
             // With the editor emptied and the clipboard filled here, "xyz" can only come from the
             // paste itself.
             e.clear();
             QApplication::clipboard()->setText(QStringLiteral("xyz"));
         },
         [](CEditorView& e) { return e.toPlainText() == QStringLiteral("xyz"); }, false},
        {"delete", kDelete, selectAbc, [](CEditorView& e) { return e.toPlainText().isEmpty(); }, false},
    };
    return cases;
}

TEST_F(FrameViewCommandsTest, EditorCommandsReachTheEditorOnlyWhileItIsTheActiveView)
{
    for (const EditorCase& c : EditorCases()) {
        SCOPED_TRACE(c.name);
        // This can be null for an id without an action; the command is then checked through
        // routing alone.
        QAction* action = frame->Action(c.id);

        // The ink view and the correction view take none of them.
        for (const bool correctionShown : {false, true}) {
            if (correctionShown) {
                ShowCorrectionView();
            }
            Focus(correctionShown ? static_cast<QWidget*>(correction) : &frame->InkView());
            c.prepare(*editor);
            // The states are refreshed explicitly, since the preparation has just changed the
            // editor's text and selection.
            frame->UpdateCommandStates();
            if (action != nullptr) {
                EXPECT_FALSE(action->isEnabled());
            }
            // False means that nobody took the command; the next line checks that the editor was
            // not changed behind that answer.
            EXPECT_FALSE(frame->RouteCommand(c.id));
            EXPECT_FALSE(c.took(*editor));
        }

        // The loop above ends with the correction view shown, so one swap brings the editor back.
        // The next row relies on this too, as its first round expects the editor in the right
        // half.
        frame->SwapLowerView();
        Focus(editor);
        c.prepare(*editor);
        frame->UpdateCommandStates();
        if (action != nullptr) {
            EXPECT_TRUE(action->isEnabled());
            EXPECT_FALSE(action->isChecked());
        }
        EXPECT_TRUE(frame->RouteCommand(c.id));
        EXPECT_TRUE(c.took(*editor));
        if (action != nullptr) {
            // No refresh is requested after routing, so the check mark has to follow the command
            // by itself.
            EXPECT_EQ(action->isChecked(), c.checkedAfter);
        }
    }
}

TEST_F(FrameViewCommandsTest, UndoCopyAndSelectAllGoToTheEditorFirstAndToTheDocumentOtherwise)
{
    // The document has an action to undo, the editor a typed letter.
    ASSERT_TRUE(doc->SetFontSize(Layer().FontSize() + 5.0));
    const std::size_t documentActions = doc->History().Size();
    // Setting the whole text clears the editor's undo history. The inserted "d" is then its only
    // step, and one undo gives "abc" again.
    editor->setPlainText(QStringLiteral("abc"));
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(QStringLiteral("d"));

    Focus(editor);
    QAction* undo = frame->Action(command::kUndo);
    QAction* redo = frame->Action(command::kRedo);
    ASSERT_TRUE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_TRUE(frame->RouteCommand(command::kUndo));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abc"));
    // The document's history must stay as it was, still with its action to undo, although the same
    // command id was routed.
    EXPECT_EQ(doc->History().Size(), documentActions);
    EXPECT_TRUE(doc->History().CanUndo());
    EXPECT_FALSE(undo->isEnabled());  // the editor's own history is empty now
    EXPECT_TRUE(redo->isEnabled());
    EXPECT_TRUE(frame->RouteCommand(command::kRedo));
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abcd"));

    EXPECT_TRUE(frame->RouteCommand(command::kSelectAll));
    EXPECT_EQ(editor->textCursor().selectedText(), QStringLiteral("abcd"));
    // Emptied so that the text found below can only come from this copy.
    QApplication::clipboard()->clear();
    EXPECT_TRUE(frame->RouteCommand(command::kCopy));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("abcd"));

    // From the ink view the same commands are the document's.
    Focus(&frame->InkView());
    EXPECT_TRUE(undo->isEnabled());
    EXPECT_TRUE(frame->RouteCommand(command::kUndo));
    // The editor also had a step to undo after its redo, so its unchanged text shows that the
    // document took the command.
    EXPECT_EQ(editor->toPlainText(), QStringLiteral("abcd"));
    EXPECT_FALSE(doc->History().CanUndo());
}

TEST_F(FrameViewCommandsTest, ThePrintCommandsPrintTheActiveView)
{
    // Routes a print command and reports which widget the dialog belongs to and whether the menu
    // bar was hidden while it was open. The script is set before routing because the dialog opens
    // and closes within that call, which also keeps the captured references valid.
    const auto printedBy = [this](int id) {
        QWidget* parent = nullptr;
        bool barsHidden = false;
        prompts.PlayDialog([&](QDialog& dialog) {
            parent = dialog.parentWidget();
            barsHidden = !frame->menuBar()->isVisible();
            dialog.reject();
        });
        EXPECT_TRUE(frame->RouteCommand(id));
        return std::make_pair(parent, barsHidden);
    };
    Focus(editor);
    EXPECT_EQ(printedBy(command::kPrint), std::make_pair(static_cast<QWidget*>(editor), false));
    EXPECT_EQ(printedBy(command::kPrintPreview), std::make_pair(static_cast<QWidget*>(editor), true));
    // The preview hides the bars only while it is open; they must be back once it is closed.
    EXPECT_TRUE(frame->menuBar()->isVisible());

    ShowCorrectionView();
    Focus(correction);
    EXPECT_EQ(printedBy(command::kPrint), std::make_pair(static_cast<QWidget*>(correction), false));
    EXPECT_EQ(printedBy(command::kPrintPreview), std::make_pair(static_cast<QWidget*>(correction), true));

    // Printing is a document command: off while a job runs.
    job.converting = true;
    frame->UpdateCommandStates();
    EXPECT_FALSE(frame->Action(command::kPrint)->isEnabled());
    EXPECT_FALSE(frame->RouteCommand(command::kPrint));
}

TEST_F(FrameViewCommandsTest, TheFontMenuOpensTheEditorsFontDialog)
{
    Focus(&frame->InkView());
    EXPECT_FALSE(frame->Action(kFont)->isEnabled());
    Focus(editor);
    SelectedText(QStringLiteral("abc"));
    prompts.PlayDialog([](QDialog& dialog) {
        // A cast to a reference throws if another kind of dialog opens, so the wrong dialog cannot
        // pass unnoticed.
        auto& fonts = dynamic_cast<QFontDialog&>(dialog);
        // Starting from the dialog's current font changes the size alone and keeps the family and
        // style.
        QFont font = fonts.currentFont();
        font.setPointSize(30);
        fonts.setCurrentFont(font);
        dialog.accept();
    });
    EXPECT_TRUE(frame->RouteCommand(kFont));
    EXPECT_EQ(editor->currentCharFormat().fontPointSize(), 30.0);
}

TEST_F(FrameViewCommandsTest, TextColourOpensTheColourMenuUnderItsButtonForTheActiveEditor)
{
    QAction* colour = frame->Action(kTextColour);
    QPoint openedAt;
    int picked = 32937;
    // Stands in for popping up the menu: it notes the position and returns the item whose data is
    // the wanted id, or null as if the menu had been dismissed. The id is captured by reference,
    // so a later change to it takes effect without a new runner.
    frame->SetMenuRunner([&](QMenu& menu, const QPoint& at) -> QAction* {
        openedAt = at;
        for (QAction* item : menu.actions()) {
            if (item->data().toInt() == picked) {
                return item;
            }
        }
        return nullptr;
    });

    // Wide enough for the whole editor toolbar.
    frame->resize(1400, 728);
    QApplication::processEvents();
    // The button exists only if the toolbar holds the action, and its place on screen is needed
    // for the position check below.
    const QWidget* button = frame->EditorToolbar()->widgetForAction(colour);
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->isVisible());

    Focus(&frame->InkView());
    EXPECT_FALSE(colour->isEnabled());
    Focus(editor);
    EXPECT_TRUE(colour->isEnabled());
    SelectedText(QStringLiteral("abc"));
    EXPECT_TRUE(frame->RouteCommand(kTextColour));
    EXPECT_EQ(editor->currentCharFormat().foreground().color(), QColor(255, 0, 0));
    // The menu's corner belongs at the button's lower left, in screen coordinates.
    EXPECT_EQ(openedAt, button->mapToGlobal(QPoint(0, button->height())));

    // Dismissed, nothing changes; with the correction view shown it is off.
    picked = 0;
    // A dismissed menu still counts as a handled command, hence true.
    EXPECT_TRUE(frame->RouteCommand(kTextColour));
    EXPECT_EQ(editor->currentCharFormat().foreground().color(), QColor(255, 0, 0));
    ShowCorrectionView();
    EXPECT_FALSE(colour->isEnabled());
}

struct BoxCase {
    const char* text;
    std::optional<double> pageUnits;  // the correction box; none: refused
    std::optional<int> points;        // the editor box
};

// The base is already a test fixture, so only the parameter interface is added; TestWithParam
// would bring in a second test base.
class FrameFontBoxTest : public FrameViewCommandsTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(FrameFontBoxTest, EnterInTheBoxAppliesItsSizeToTheShownView)
{
    const BoxCase& c = GetParam();
    // The editor is shown first: its box sets the selection's size.
    Focus(editor);
    SelectedText(QStringLiteral("abc"));
    // Kept for the refused sizes, which must leave the selection as it was.
    const double editorBefore = editor->currentCharFormat().fontPointSize();
    EnterInBox(frame->EditorFontBox(), QString::fromUtf8(c.text));
    editor->selectAll();
    EXPECT_EQ(editor->currentCharFormat().fontPointSize(), c.points ? *c.points : editorBefore);
    // The correction box is not on screen: the page keeps its size.
    const double pageBefore = Layer().FontSize();
    EnterInBox(frame->CorrectionFontBox(), QString::fromUtf8(c.text));
    // Exact equality is meant here: the size must not have been touched, not even by rounding.
    EXPECT_EQ(Layer().FontSize(), pageBefore);

    ShowCorrectionView();
    EnterInBox(frame->CorrectionFontBox(), QString::fromUtf8(c.text));
    if (c.pageUnits) {
        // The expected sizes are written to four decimals, so the tolerance is half of the last
        // one.
        EXPECT_NEAR(Layer().FontSize(), *c.pageUnits, 0.00005);
    } else {
        EXPECT_EQ(Layer().FontSize(), pageBefore);
    }
}

// The same text can mean different sizes in the two boxes: 11.5 is 40.5694 page units for the
// correction view but falls back to 20 points in the editor. For 1e9 the correction box stops at
// the largest size, while the editor again takes 20.
INSTANTIATE_TEST_SUITE_P(Sizes, FrameFontBoxTest,
                         ::testing::Values(BoxCase{"abc", 70.5556, 20}, BoxCase{"11.5", 40.5694, 20},
                                           BoxCase{"14", 49.3889, 14}, BoxCase{"0", std::nullopt, std::nullopt},
                                           BoxCase{"-3", std::nullopt, std::nullopt},
                                           BoxCase{"1e9", kLargestFontPoints * kPageUnitsPerPoint, 20}));

TEST_F(FrameViewCommandsTest, AListChoiceAppliesToTheShownViewAndTheEditorBoxFollowsTheCaret)
{
    Focus(editor);
    SelectedText(QStringLiteral("abc"));
    QComboBox* box = frame->EditorFontBox();
    box->setCurrentIndex(box->findText(QStringLiteral("11")));
    // Changing the index from code does not emit this signal, which Qt keeps for a choice by the
    // user, so it is sent by hand.
    emit box->activated(box->currentIndex());
    editor->selectAll();
    EXPECT_EQ(editor->currentCharFormat().fontPointSize(), 11.0);

    // The caret moved into 11-point text: the box says so.
    box->setCurrentText(QStringLiteral("72"));
    // The box was set to 72 beforehand, so 11 can only appear if the caret's move updates it.
    editor->moveCursor(QTextCursor::End);
    EXPECT_EQ(box->currentText(), QStringLiteral("11"));

    ShowCorrectionView();
    QComboBox* correctionBox = frame->CorrectionFontBox();
    correctionBox->setCurrentIndex(correctionBox->findText(QStringLiteral("36")));
    emit correctionBox->activated(correctionBox->currentIndex());
    EXPECT_NEAR(Layer().FontSize(), 36 * kPageUnitsPerPoint, 1e-9);
}

TEST_F(FrameViewCommandsTest, TheCorrectionBoxIsOffDuringAJobAndOnAPageWithoutTextLines)
{
    ShowCorrectionView();
    QComboBox* box = frame->CorrectionFontBox();
    EXPECT_TRUE(box->isEnabled());
    job.converting = true;
    frame->UpdateCommandStates();
    EXPECT_FALSE(box->isEnabled());
    const double before = Layer().FontSize();
    box->setCurrentText(QStringLiteral("30"));
    // Called directly because a disabled box takes no key presses: applying the size must itself
    // refuse while the job runs.
    frame->ApplyFontSizeBox(kCorrectionFontBox);
    EXPECT_EQ(Layer().FontSize(), before);

    job.converting = false;
    // The job flag is cleared first, so the missing text lines are the only reason left for the
    // box to be off.
    doc->OnInsertPage();  // an empty page, now the current one
    frame->UpdateCommandStates();
    EXPECT_FALSE(box->isEnabled());
    doc->OnFirstPage();
    frame->UpdateCommandStates();
    EXPECT_TRUE(box->isEnabled());
}

TEST_F(FrameViewCommandsTest, TheRightCaptionShowsItsWholeTextBesideTheButtonsAtTheFirstSplit)
{
    PaneCaption* right = nullptr;
    for (PaneCaption* caption : frame->findChildren<PaneCaption*>()) {
        // Only the right caption is expected to have a second button, which is how it is told from
        // the others.
        if (caption->Button(1) != nullptr) {
            right = caption;
        }
    }
    ASSERT_NE(right, nullptr);
    // The room for the text depends on the column width, so the measurement holds only for the
    // first split.
    ASSERT_EQ(frame->Columns()->sizes().value(0), kFirstColumnWidth);
    // The text is measured in bold, which needs more room than the caption's font as returned.
    QFont bold = right->font();
    bold.setBold(true);
    const QRect text = right->TextRect();
    EXPECT_GE(text.width(), QFontMetrics(bold).horizontalAdvance(QString::fromUtf8("수정")));
    EXPECT_LE(text.right(), right->Button(1)->geometry().left());
    // QRect::right() is the last column inside the rectangle, so width - 1 means that the button
    // touches the caption's edge.
    EXPECT_EQ(right->Button(0)->geometry().right(), right->width() - 1);
}

}  // namespace
