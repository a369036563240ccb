/*
 * Drives the correction view with simulated mouse input, document hints and printing, then
 * compares the view, the content layer and the recorded hints with the expected state. All tests
 * but the first, which checks the menu text, share one fixture. Its document selects the tool by
 * number: 0 opens a menu of shape candidates, 1 edits a line of text in a dialog, 2 selects lines
 * by click or drag. Menu picks and dialog answers must be set before the click that uses them.
 * Mouse positions are page coordinates turned into client pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include <QImage>
#include <QLineEdit>
#include <QPrinter>
#include <QScrollBar>

#include "app/document/ViewHints.h"
#include "app/views/CandidateMenuText.h"
#include "dialogs/DialogDriving.h"
#include "views/CorrectionViewFixture.h"
#include "views/PdfPageCount.h"

namespace {

TEST(CandidateMenuText, ShowsTheScoreAndTheKindsName)
{
    struct Case {
        const char* label;
        const char16_t* text;
    };
    // The text up to the first tab is kept together with that tab, and the rest is looked up as a
    // kind: the first row keeps 0.87 and swaps curlarrow for its Korean name. An unknown kind, or
    // a label without a tab, yields a question mark, so even the empty label gives a tab and a
    // question mark.
    const Case cases[] = {
        {"0.87\tcurlarrow", u"0.87\t\uAD6C\uBD80\uB7EC\uC9C4 \uD654\uC0B4\uD45C"},
        {"0.5\tblob", u"0.5\t?"},
        {"0.3", u"0.3\t?"},
        {"", u"\t?"},
        {"1\tdrawing", u"1\t\uC790\uC720\uD615 \uADF8\uB9BC"},
        {"1\tarc", u"1\t\uD638"},
        {"1\tline", u"1\t\uC120"},
        {"1\tarrow", u"1\t\uD654\uC0B4\uD45C"},
        {"1\tparallelogram", u"1\t\uD3C9\uD589 \uC0AC\uBCC0\uD615"},
        {"1\trectangle", u"1\t\uC9C1\uC0AC\uAC01\uD615"},
        {"1\tdiamond", u"1\t\uB9C8\uB984\uBAA8\uAF34"},
        {"1\ttriangle", u"1\t\uC0BC\uAC01\uD615"},
        {"1\tellipse", u"1\t\uD0C0\uC6D0"},
        {"1\tcircle", u"1\t\uC6D0"},
        {"1\ttable", u"1\t\uD45C"},
        // Only the first tab splits; the kind must match whole.
        {"1\tcircle\tx", u"1\t?"},
        {"1\tCircle", u"1\t?"},
        // The prefix is 8-bit text of the ANSI code page.
        {"\x80\tline", u"\u20AC\t\uC120"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CandidateMenuText(c.label), QString::fromStdU16String(c.text)) << c.label;
    }
}

TEST_F(CorrectionViewTest, TheToleranceIsSixteenPixelsInPageUnitsSquared)
{
    view->SetScale(4.0);
    // The scale counts page units per pixel, so 16 pixels at scale 4 are 64 page units, and 64
    // squared is 4096. The result must be compared with a squared distance, not a plain one.
    EXPECT_EQ(view->HitTolerance(), 4096.0);
}

TEST_F(CorrectionViewTest, HintsSetThePageAndRepaintExceptTheIgnoredOnes)
{
    struct Case {
        int hint;
        bool repaints;
    };
    // 99 checks that a number outside the handled hints falls through without a paint.
    const Case cases[] = {{kHintDocumentChanged, true}, {kHintPageSizeChanged, true}, {kHintPageAction, false},
                          {kHintSetScale, true},        {kHintFitPage, true},         {kHintRedraw, true},
                          {99, false}};
    for (const Case& c : cases) {
        const int before = view->PaintCount();
        view->OnUpdate(c.hint, 0);
        EXPECT_EQ(view->PaintCount() > before, c.repaints) << c.hint;
    }
}

TEST_F(CorrectionViewTest, SetScaleLeavesFitModeAtThePresentScale)
{
    ASSERT_TRUE(view->IsFitMode());
    const double fitted = view->GetScale();
    // The hint brings no new scale here. It only ends fit mode, so the fitted value must survive
    // exactly, hence the plain equality below.
    view->OnUpdate(kHintSetScale, 0);
    EXPECT_FALSE(view->IsFitMode());
    EXPECT_EQ(view->GetScale(), fitted);
}

TEST_F(CorrectionViewTest, ZoomStepsStopAtTheirLimitsWithoutRepainting)
{
    struct Case {
        double scale;
        int hint;
        double expected;
        bool repaints;
    };
    // A step is 1.0, and one that would pass a limit is dropped whole rather than clamped.
    // Enlarging 1.2 would give 0.2, so it stays, while 1.5 may go to 0.5. Reducing 15.5 reaches
    // 16.5, but 16.0 would give 17.0 and stays.
    const Case cases[] = {
        {1.2, kHintEnlarge, 1.2, false}, {1.5, kHintEnlarge, 0.5, true}, {4.0, kHintEnlarge, 3.0, true},
        {15.5, kHintReduce, 16.5, true}, {16.0, kHintReduce, 16.0, false},
    };
    for (const Case& c : cases) {
        view->SetScale(c.scale);
        const int before = view->PaintCount();
        view->OnUpdate(c.hint, 0);
        EXPECT_DOUBLE_EQ(view->GetScale(), c.expected) << c.scale;
        EXPECT_EQ(view->PaintCount() > before, c.repaints) << c.scale;
    }
}

TEST_F(CorrectionViewTest, APaintShowsTheFontSizeAndKeepsTheToolUsableAfterwards)
{
    doc->SetCorrectionTool(0);
    Layer(0).SetFontSize(55.0);
    // An empty page cannot serve the shape tool.
    ContentLayer empty;
    // The swap gives the page the empty layer with its own default font size and moves the 55.0
    // into the local, which is why the default is expected below.
    Layer(0).Swap(empty);
    frame.fontSizes.clear();
    view->viewport()->repaint();
    // Nothing happens inside the paint itself.
    EXPECT_TRUE(frame.fontSizes.empty());
    EXPECT_EQ(doc->CorrectionTool(), 0);
    // The paint leaves its follow-up work to the event loop, so the reported font size and the
    // switch from tool 0 to tool 2 appear only once events are processed.
    QApplication::processEvents();
    ASSERT_FALSE(frame.fontSizes.empty());
    EXPECT_EQ(frame.fontSizes.back(), ContentLayer::kDefaultFontSize);
    EXPECT_EQ(doc->CorrectionTool(), 2);
}

TEST_F(CorrectionViewTest, AnotherCandidatePushesOneShapeChoiceAndRepaints)
{
    doc->SetCorrectionTool(0);
    // Entries count from zero, so this picks the second one; candidate 0 is the one chosen and
    // checked so far.
    menuPick = 1;
    const int before = view->PaintCount();
    Click(ClientOf({1000, 1100}));
    ASSERT_EQ(menusOpened, 1);
    ASSERT_EQ(menuTexts.size(), 2u);
    EXPECT_TRUE(menuTexts[0].endsWith(QString::fromStdU16String(u"\t\uC6D0")));
    EXPECT_TRUE(menuTexts[1].startsWith(QStringLiteral("0.4\t")));
    EXPECT_EQ(menuChecked, (std::vector<bool>{true, false}));
    EXPECT_EQ(Actions(), 1);
    EXPECT_GT(view->PaintCount(), before);
    EXPECT_EQ(Layer().ShapeGroups()[0].Chosen(), 1);
}

TEST_F(CorrectionViewTest, TheChosenCandidateADismissalOrAMissChangeNothing)
{
    doc->SetCorrectionTool(0);
    struct Case {
        const char* name;
        Point at;
        int pick;
        int menus;
    };
    // The miss keeps pick 1, so a menu opened by mistake would change the choice and be noticed. A
    // pick of -1 closes the menu without choosing.
    const Case cases[] = {
        {"chosen picked again", {1000, 1100}, 0, 1},
        {"dismissed", {1000, 1100}, -1, 1},
        {"miss", {2000, 2900}, 1, 0},
    };
    for (const Case& c : cases) {
        menusOpened = 0;
        menuPick = c.pick;
        Click(ClientOf(c.at));
        EXPECT_EQ(menusOpened, c.menus) << c.name;
        EXPECT_EQ(Actions(), 0) << c.name;
        EXPECT_EQ(Layer().ShapeGroups()[0].Chosen(), 0) << c.name;
    }
}

TEST_F(CorrectionViewTest, EditingALinePushesAnActionOnlyForAChangedText)
{
    doc->SetCorrectionTool(1);
    struct Case {
        const char* name;
        QString typed;
        bool ok;
        int actions;
        std::u16string text;
    };
    // The rows build on one another: the layer keeps its text and Actions() keeps counting, so
    // "emptied" expects 2 after the one action from "changed". Reordering them would break the
    // expected values. An emptied line stays in the list with an empty text.
    const Case cases[] = {
        {"unchanged", QString::fromStdU16String(u"\uD55C\uAD6D\uC5B4"), true, 0, u"\uD55C\uAD6D\uC5B4"},
        {"cancelled", QStringLiteral("other"), false, 0, u"\uD55C\uAD6D\uC5B4"},
        {"changed", QStringLiteral("Korean"), true, 1, u"Korean"},
        {"emptied", QString(), true, 2, u""},
    };
    for (const Case& c : cases) {
        // Looked up afresh for each row, because a changed text can give the line another box.
        const QPoint at = LineCentre(1);
        prompts.PlayDialog([&c](QDialog& dialog) {
            QLineEdit& edit = Control<QLineEdit>(dialog, "text");
            // The dialog must open with its whole text selected, so that typing replaces it.
            EXPECT_EQ(edit.selectedText(), edit.text()) << c.name;
            Type(dialog, "text", c.typed);
            c.ok ? ClickOk(dialog) : ClickCancel(dialog);
        });
        Click(at);
        EXPECT_EQ(Actions(), c.actions) << c.name;
        EXPECT_EQ(Layer().TextLines()[1].text, c.text) << c.name;
        // The edit lays the page out again on the next paint.
        view->viewport()->repaint();
    }
}

TEST_F(CorrectionViewTest, TheEditDialogOpensWithTheLinesTextInASixteenPixelFont)
{
    doc->SetCorrectionTool(1);
    prompts.PlayDialog([](QDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString::fromStdU16String(u"\uD14D\uC2A4\uD2B8 \uD3B8\uC9D1"));
        QLineEdit& edit = Control<QLineEdit>(dialog, "text");
        EXPECT_EQ(edit.text(), QStringLiteral("Tavlo"));
        EXPECT_EQ(edit.font().pixelSize(), 16);
        ClickCancel(dialog);
    });
    Click(LineCentre(0));
    // The checks above sit in the scripted callback and would be skipped silently if no dialog
    // opened; an empty queue shows that it was played.
    EXPECT_EQ(prompts.Remaining(), 0u);
}

TEST_F(CorrectionViewTest, AClickOffEveryLineOpensNoDialog)
{
    doc->SetCorrectionTool(1);
    Click(ClientOf({2000, 2900}));
    EXPECT_TRUE(prompts.asked.empty());
}

TEST_F(CorrectionViewTest, TheSelectorReplacesOnAPlainClickAndAddsWithShiftOrCtrl)
{
    doc->SetCorrectionTool(2);
    Click(LineCentre(0));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    Click(LineCentre(2), Qt::ShiftModifier);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true}));
    // Ctrl on a line already selected takes it out again and leaves the other lines as they were.
    Click(LineCentre(2), Qt::ControlModifier);
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    Click(LineCentre(1));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
    // A plain click replaces the selection even when it hits no line, which clears it.
    Click(ClientOf({2000, 2900}));
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
}

TEST_F(CorrectionViewTest, ADragFlipsTheBoxesWhoseContainmentChanged)
{
    doc->SetCorrectionTool(2);
    const Box2d first = Layout().Lines()[0].box;
    // The anchor lies 60 page units left of and above the first box, so the press hits no line and
    // the drag starts from an empty selection.
    const QPoint anchor = ClientOf({static_cast<int>(first.left) - 60, static_cast<int>(first.top) - 60});
    Press(anchor);
    ASSERT_TRUE(view->HasCapture());
    EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));

    int paints = view->PaintCount();
    // The rectangle from the anchor to the centre covers only part of the box, yet the line is
    // selected: it need not be enclosed whole.
    Move(LineCentre(0));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_GT(view->PaintCount(), paints);

    // Still inside the same box: nothing flips, nothing repaints.
    paints = view->PaintCount();
    Move(LineCentre(0) + QPoint(1, 0));
    EXPECT_EQ(view->PaintCount(), paints);

    Move(LineCentre(2));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, true}));
    Move(LineCentre(1));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
    Release(LineCentre(1));
    EXPECT_FALSE(view->HasCapture());

    // A move without the capture does nothing.
    paints = view->PaintCount();
    Move(LineCentre(2));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(view->PaintCount(), paints);
}

TEST_F(CorrectionViewTest, TheFontSizeBoxPushesOnlyAnotherSize)
{
    const double size = Layer().FontSize();
    EXPECT_FALSE(view->OnCorrectionFontSize(size));
    EXPECT_EQ(Actions(), 0);
    EXPECT_TRUE(hints.empty());

    EXPECT_TRUE(view->OnCorrectionFontSize(size + 10.0));
    EXPECT_EQ(Actions(), 1);
    EXPECT_EQ(Layer().FontSize(), size + 10.0);
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{kHintDocumentChanged, 0}}));
}

TEST_F(CorrectionViewTest, TheFontSizeBoxRefusesSizesThatAreNotPositiveAndFinite)
{
    // NaN fails every ordered comparison and infinity is greater than zero, so a check for size <=
    // 0 alone would let both through.
    for (const double size : {0.0, -5.0, std::numeric_limits<double>::quiet_NaN(),
                              std::numeric_limits<double>::infinity()}) {
        EXPECT_FALSE(view->OnCorrectionFontSize(size)) << size;
    }
    EXPECT_EQ(Actions(), 0);
    EXPECT_EQ(Layer().FontSize(), ContentLayer::kDefaultFontSize);
}

TEST_F(CorrectionViewTest, TheFontSizeBoxIsDisabledDuringAJobAndWithoutTextLines)
{
    EXPECT_TRUE(view->IsCorrectionFontSizeEnabled());
    job.converting = true;
    EXPECT_FALSE(view->IsCorrectionFontSizeEnabled());
    EXPECT_FALSE(view->OnCorrectionFontSize(99.0));
    job.converting = false;
    // The job flag is cleared first, so only the inserted page, which becomes current and has no
    // text lines, can disable the box now.
    doc->OnInsertPage();
    ASSERT_EQ(doc->GetCurrentPageIndex(), 1);
    EXPECT_FALSE(view->IsCorrectionFontSizeEnabled());
}

TEST_F(CorrectionViewTest, CorrectionsStayAllowedWhileAJobRuns)
{
    job.converting = true;
    doc->SetCorrectionTool(2);
    Click(LineCentre(0));
    EXPECT_EQ(Selected(), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(view->viewport()->cursor().shape(), Qt::WaitCursor);
}

TEST_F(CorrectionViewTest, TheCursorFollowsTheTool)
{
    struct Case {
        int tool;
        Qt::CursorShape shape;
    };
    // Qt reports BitmapCursor for a cursor made from a pixmap, so this tells tools 0 and 1 from
    // the arrow but not from each other.
    const Case cases[] = {{0, Qt::BitmapCursor}, {1, Qt::BitmapCursor}, {2, Qt::ArrowCursor}};
    for (const Case& c : cases) {
        doc->SetCorrectionTool(c.tool);
        Move(ClientOf({2000, 2900}));
        EXPECT_EQ(view->viewport()->cursor().shape(), c.shape) << c.tool;
    }
}

TEST_F(CorrectionViewTest, ScrollRequestsGoToTheFrame)
{
    view->SetScale(1.0);
    view->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    ASSERT_FALSE(frame.scrolls.empty());
    EXPECT_EQ(frame.scrolls.back(),
              std::make_pair(FrameServices::ScrollDirection::Vertical, int(QAbstractSlider::SliderSingleStepAdd)));
}

TEST_F(CorrectionViewTest, AKoreanLineLeavesInkInsideItsLaidOutBox)
{
    // The grab paints the view and the layout is read afterwards, so the box and the image belong
    // to the same state.
    const QImage image = view->viewport()->grab().toImage();
    const Box2d box = Layout().Lines()[1].box;
    const QPoint topLeft = ClientOf({static_cast<int>(box.left), static_cast<int>(box.top)});
    const QPoint bottomRight = ClientOf({static_cast<int>(box.right), static_cast<int>(box.bottom)});
    int dark = 0;
    // The box may reach past the viewport, so both loops are clamped to the image; QImage::pixel
    // needs a valid position.
    for (int y = std::max(0, topLeft.y()); y <= std::min(image.height() - 1, bottomRight.y()); ++y) {
        for (int x = std::max(0, topLeft.x()); x <= std::min(image.width() - 1, bottomRight.x()); ++x) {
            dark += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
        }
    }
    // One dark pixel is enough, which keeps the test independent of the glyph shapes of the font
    // in use.
    EXPECT_GT(dark, 0);
}

}  // namespace

namespace {

TEST_F(CorrectionViewTest, PrintingThreePagesLeavesTheLastCurrent)
{
    doc->OnInsertPage();
    doc->OnInsertPage();
    FillPage(2);
    doc->OnFirstPage();
    // Drops whatever the set-up sent, so the comparison below sees only the hints from printing.
    hints.clear();
    const std::filesystem::path pdf = Root() / "typeset.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Text(pdf));
    // The range is one-based and inclusive while the page index is zero-based, so printing 1 to 3
    // ends on index 2. The pages are counted while the printer still exists, so the PDF must be
    // complete on return.
    ASSERT_TRUE(view->PrintPages(printer, 1, 3));

    EXPECT_EQ(PdfPageCount(pdf), 3);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{kHintRedraw, 0}}));
}

TEST_F(CorrectionViewTest, ThePreviewLeavesTheCurrentPageAlone)
{
    doc->OnInsertPage();
    doc->OnFirstPage();
    hints.clear();
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Text(Root() / "preview.pdf"));
    ASSERT_TRUE(view->PrintPreviewPages(printer));
    // Printing leaves the last printed page current and sends a redraw; the preview must change
    // neither the page nor the hints.
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(hints.empty());
}

}  // namespace
