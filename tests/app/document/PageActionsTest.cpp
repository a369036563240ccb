/*
 * Runs the document's page, area, correction, navigation and zoom commands, then checks the pages,
 * the history and the hints sent to the views. Most tests do a command, undo it and often redo it,
 * and compare the state each time. Hints are cleared just before the calls of interest, because
 * setup commands send their own. A kHintPageAction value packs a page and a kind as 4 * (page + 1)
 * + (kind + 1), where -1 stands for none in either place.
 */
#include <gtest/gtest.h>

#include <memory>

#include "DocumentFixture.h"
#include "app/document/CommandIds.h"
#include "app/document/PageActions.h"
#include "app/document/ViewHints.h"

namespace {

using PageActionsTest = DocumentTest;

TEST_F(PageActionsTest, RemovingTheLastOfThreeAndUndoRedo)
{
    AddPages(2);
    // Marks 10, 20 and 30 tell the pages apart, so a page restored at the wrong place would show.
    for (int page = 0; page < 3; ++page) {
        MarkPage(page, 10 * (page + 1));
    }
    ASSERT_EQ(doc->GetCurrentPageIndex(), 2);
    hints.clear();

    doc->OnRemovePage();
    EXPECT_EQ(doc->GetPageCount(), 2);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
    EXPECT_EQ(hints.back(), std::make_pair(kHintRedraw, 0));

    doc->OnUndo();
    EXPECT_EQ(doc->GetPageCount(), 3);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
    EXPECT_EQ(MarkOf(2), 30);

    hints.clear();
    doc->OnRedo();
    EXPECT_EQ(doc->GetPageCount(), 2);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);  // within the pages before any view hears of it
    // The value 12 is page 2 with kind -1: it names the removed page, although the current page
    // has already moved back to 1. The size hint follows the page action.
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{kHintPageAction, 4 * 2 + 4}, {kHintPageSizeChanged, 0}}));
    EXPECT_EQ(MarkOf(0), 10);
    EXPECT_EQ(MarkOf(1), 20);
}

TEST_F(PageActionsTest, RemovingTheOnlyPageIsRefused)
{
    // A document keeps at least one page; the refusal leaves neither an undo step nor a modified
    // flag.
    EXPECT_FALSE(doc->RemoveCurrentPage());
    EXPECT_FALSE(doc->History().CanUndo());
    EXPECT_FALSE(doc->IsModified());
}

TEST_F(PageActionsTest, InsertingAfterTheCurrentPageAndUndo)
{
    AddPages(1);
    MarkPage(0, 10);
    MarkPage(1, 20);
    doc->OnFirstPage();
    doc->OnInsertPage();
    EXPECT_EQ(doc->GetPageCount(), 3);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
    // The new page has no area, and the page marked 20 has moved from index 1 to 2.
    EXPECT_EQ(MarkOf(1), -1);
    EXPECT_EQ(MarkOf(2), 20);

    doc->OnUndo();
    EXPECT_EQ(doc->GetPageCount(), 2);
    // Undo returns to the page that was current before the insertion, not to the one that followed
    // it.
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    doc->OnRedo();
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
    EXPECT_EQ(MarkOf(1), -1);
}

struct AreaCase {
    IntRect rect;
    bool accepted;
};

class AddAreaTest : public DocumentTest, public ::testing::WithParamInterface<AreaCase> {};

TEST_P(AddAreaTest, RefusesDegenerateRectanglesIn64Bits)
{
    const AreaCase c = GetParam();
    // A refused rectangle must leave no trace: no area, no undo step and no modified flag.
    EXPECT_EQ(doc->AddArea(c.rect, AreaSettings(1, 0, 2)), c.accepted);
    EXPECT_EQ(doc->GetCurrentPage().areas.Count(), c.accepted ? 1u : 0u);
    EXPECT_EQ(doc->History().Size(), c.accepted ? 1u : 0u);
    EXPECT_EQ(doc->IsModified(), c.accepted);
}

// Width times height must reach 50. The last case gives 2,500,000,000, more than the 2,147,483,647
// a 32-bit int can hold, so a 32-bit product would overflow and could refuse a valid area.
INSTANTIATE_TEST_SUITE_P(Cases, AddAreaTest,
                         ::testing::Values(AreaCase{IntRect(0, 0, 7, 7), false},       // 49
                                           AreaCase{IntRect(0, 0, 5, 10), true},       // 50
                                           AreaCase{IntRect(10, 0, 5, 100), false},    // right before left
                                           AreaCase{IntRect(0, 100, 100, 0), false},   // bottom above top
                                           AreaCase{IntRect(0, 0, 50000, 50000), true}));

TEST_F(PageActionsTest, AnOverlappingAreaComesBackInPlace)
{
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 100, 100), AreaSettings(0, 0, 2)));
    ASSERT_TRUE(doc->AddArea(IntRect(50, 50, 150, 150), AreaSettings(1, 0, 2)));
    ASSERT_TRUE(doc->AddArea(IntRect(60, 60, 70, 70), AreaSettings(2, 0, 2)));
    const auto before = doc->GetCurrentPage().areas;

    EXPECT_TRUE(doc->RemoveAreaAt(Point{75, 75}));  // the second is the last holding the point
    EXPECT_EQ(doc->GetCurrentPage().areas.Count(), 2u);
    // The first area also holds the point, so it is the one found once the second is gone.
    EXPECT_EQ(doc->GetCurrentPage().areas.FindAreaAt(Point{75, 75}), 0);
    doc->OnUndo();
    // The comparison covers the whole list, so the area must return to index 1, between the other
    // two, and not to the end.
    EXPECT_EQ(doc->GetCurrentPage().areas, before);
    EXPECT_FALSE(doc->RemoveAreaAt(Point{500, 500}));
    // Three additions and the removal. Size counts the undone removal too, and the miss at 500,
    // 500 added nothing.
    EXPECT_EQ(doc->History().Size(), 4u);
}

TEST_F(PageActionsTest, AreaActionsActOnTheirOwnPageAndMakeItCurrent)
{
    AddPages(1);
    doc->OnFirstPage();
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 100, 100), {}));
    doc->OnNextPage();
    // Cleared after OnNextPage, whose own redraw hint would otherwise be at the front.
    hints.clear();
    doc->OnUndo();
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    EXPECT_TRUE(doc->Pages().Page(0)->areas.IsEmpty());
    // The value 6 is page 0 with kind 1.
    EXPECT_EQ(hints.front(), std::make_pair(kHintPageAction, 0 + 5 + 1));
}

TEST_F(PageActionsTest, AreaSettingsChangeAndEqualSettingsRefused)
{
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 100, 100), AreaSettings(0, 0, 2)));
    // Equal settings would make an undo step that changes nothing. The next call is refused
    // because the only area has index 0.
    EXPECT_FALSE(doc->ChangeAreaSettings(0, AreaSettings(0, 0, 2)));
    EXPECT_FALSE(doc->ChangeAreaSettings(1, AreaSettings(1, 0, 2)));
    EXPECT_TRUE(doc->ChangeAreaSettings(0, AreaSettings(3, 0, 1)));
    EXPECT_EQ(doc->GetCurrentPage().areas.GetArea(0).settings, AreaSettings(3, 0, 1));
    doc->OnUndo();
    EXPECT_EQ(doc->GetCurrentPage().areas.GetArea(0).settings, AreaSettings(0, 0, 2));
    doc->OnRedo();
    EXPECT_EQ(doc->GetCurrentPage().areas.GetArea(0).settings, AreaSettings(3, 0, 1));
}

TEST_F(PageActionsTest, TwoRotationsUndoneRestoreOrientationAndSize)
{
    doc->Pages().SetPageSize(2100, 2970);
    AddPages(1);
    doc->OnFirstPage();
    ASSERT_TRUE(doc->AddArea(IntRect(10, 20, 110, 220), {}));
    const auto areasBefore = doc->GetCurrentPage().areas;
    doc->OnNextPage();
    // A rotation swaps width and height for the whole document, so page 0 is checked although page
    // 1 is current.
    doc->OnRotate();
    EXPECT_EQ(doc->GetPageWidth(), 2970);
    doc->OnRotate();
    EXPECT_EQ(doc->GetPageWidth(), 2100);
    hints.clear();
    doc->OnUndo();
    doc->OnUndo();
    EXPECT_EQ(doc->GetPageWidth(), 2100);
    EXPECT_EQ(doc->GetPageHeight(), 2970);
    EXPECT_EQ(doc->Pages().Page(0)->areas, areasBefore);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 1);
    // The value 0 is page -1 with kind -1: a rotation belongs to no single page, so undoing it
    // leaves the current page at 1. Each undo sends the page action first and the size change
    // after it.
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{
                         {kHintPageAction, 0}, {kHintPageSizeChanged, 0}, {kHintPageAction, 0}, {kHintPageSizeChanged, 0}}));
}

TEST_F(PageActionsTest, ContentCorrectionsExchangeAndUndo)
{
    FakePageContent& content = FakeContentOf(doc->GetCurrentPage().Content());
    content.lines = {"helo"};

    // 70 is the size the content already has, so nothing is recorded.
    EXPECT_FALSE(doc->SetFontSize(70.0));
    EXPECT_FALSE(doc->IsModified());
    EXPECT_TRUE(doc->SetFontSize(90.0));
    EXPECT_TRUE(doc->ChangeLineText(0, u"hello"));
    EXPECT_EQ(content.lines[0], "hello");
    fakeOperations->chosen = 2;
    EXPECT_TRUE(doc->ChooseShape(0, 2));  // the same candidate still counts
    EXPECT_EQ(doc->History().Size(), 3u);

    doc->OnUndo();
    // The choice was exchanged with an equal one, so this undo uses up a history step without a
    // visible change.
    EXPECT_EQ(fakeOperations->chosen, 2);
    doc->OnUndo();
    EXPECT_EQ(content.lines[0], "helo");
    doc->OnUndo();
    EXPECT_EQ(content.fontSize, 70.0);
    doc->OnRedo();
    EXPECT_EQ(content.fontSize, 90.0);
}

TEST_F(PageActionsTest, AConversionResultSwapsInAndOut)
{
    auto result = std::make_unique<FakePageContent>();
    result->lines = {"word"};
    std::unique_ptr<PageContent> given = std::move(result);
    doc->SetCorrectionTool(2);
    hints.clear();

    EXPECT_TRUE(doc->StoreConversionResult(given));
    // The result is exchanged with the page's content, so the caller's pointer comes back holding
    // the old, empty content and not null.
    ASSERT_NE(given, nullptr);
    EXPECT_FALSE(given->HasContent());
    EXPECT_TRUE(doc->HasTextLines());
    // Storing the result moves the tool from 2 to 1 by itself; EnsureValidCorrectionTool would
    // keep 2 on a page with lines only.
    EXPECT_EQ(doc->CorrectionTool(), 1);
    EXPECT_TRUE(hints.empty());  // the caller redraws

    doc->OnUndo();
    EXPECT_FALSE(doc->HasTextLines());
    // The value 7 is page 0 with kind 2. Undo sends hints, unlike the store itself.
    EXPECT_EQ(hints.front(), std::make_pair(kHintPageAction, 5 + 2));
    doc->OnRedo();
    EXPECT_EQ(FakeContentOf(doc->GetCurrentPage().Content()).lines, std::vector<std::string>{"word"});
}

TEST_F(PageActionsTest, InkEditSwapsTheStrokes)
{
    StrokeList edited;
    // One empty stroke is enough to tell the edited list from the page's empty one.
    edited.strokes.emplace_back();
    doc->PushAction(std::make_unique<InkEditAction>(*doc, 0, std::move(edited)));
    EXPECT_EQ(doc->GetCurrentPage().strokes.strokes.size(), 1u);
    doc->OnUndo();
    EXPECT_TRUE(doc->GetCurrentPage().strokes.strokes.empty());
}

struct ToolCase {
    int tool;
    bool shapes;
    bool lines;
    int expected;
};

class CorrectionToolTest : public DocumentTest, public ::testing::WithParamInterface<ToolCase> {};

TEST_P(CorrectionToolTest, EnsureValidCorrectionTool)
{
    const ToolCase c = GetParam();
    FakePageContent& content = FakeContentOf(doc->GetCurrentPage().Content());
    if (c.shapes) {
        content.groups = {"circle"};
    }
    if (c.lines) {
        content.lines = {"word"};
    }
    doc->SetCorrectionTool(c.tool);
    doc->EnsureValidCorrectionTool();
    EXPECT_EQ(doc->CorrectionTool(), c.expected);
}

// Tool 0 needs shapes and tool 1 needs lines; without them each gives way to the other if that
// one's content is there, else to 2. Tool 2 stays, except on a page with shapes and no lines,
// where it becomes 0.
INSTANTIATE_TEST_SUITE_P(Cases, CorrectionToolTest,
                         ::testing::Values(ToolCase{0, true, false, 0}, ToolCase{0, false, true, 1},
                                           ToolCase{0, false, false, 2}, ToolCase{1, true, true, 1},
                                           ToolCase{1, true, false, 0}, ToolCase{1, false, false, 2},
                                           ToolCase{2, false, true, 2}, ToolCase{2, true, false, 0},
                                           ToolCase{2, false, false, 2}));

TEST_F(PageActionsTest, NavigationAndZoomHints)
{
    AddPages(2);
    hints.clear();
    doc->OnNextPage();  // on the last page: nothing
    doc->OnPreviousPage();
    doc->OnFirstPage();
    doc->OnFirstPage();
    doc->OnPreviousPage();
    doc->OnLastPage();
    doc->OnFitPage();
    doc->OnFitPage();
    doc->OnEnlarge();
    doc->OnReduce();
    // Only real moves redraw: from page 2 to 1, to 0, and back to 2. The two OnFitPage calls send
    // different hints because the command is a toggle.
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{kHintRedraw, 0},
                                                       {kHintRedraw, 0},
                                                       {kHintRedraw, 0},
                                                       {kHintSetScale, 0},
                                                       {kHintFitPage, 0},
                                                       {kHintEnlarge, 0},
                                                       {kHintReduce, 0}}));
    // Zooming in or out also leaves the fit mode.
    EXPECT_FALSE(doc->IsFitPage());
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
}

TEST_F(PageActionsTest, CommandStatesAskTheJobOwner)
{
    AddPages(6);
    doc->OnFirstPage();
    doc->OnNextPage();
    doc->OnNextPage();
    auto states = doc->CommandStatesNow(true, QString());
    // The pane counts from one: index 2 of seven pages reads 3/7.
    EXPECT_EQ(states.at(command::kPagePane).text, QString::fromUtf8("3/7 페이지"));
    EXPECT_TRUE(states.at(command::kUndo).enabled);
    // The menu text is built from the label of the action to be undone, here the page insertion.
    EXPECT_EQ(states.at(command::kUndo).text, QString::fromUtf8("새 페이지 삽입 취소(&U)\tCtrl+Z"));
    EXPECT_FALSE(states.at(command::kCancelConversion).enabled);

    job.converting = true;
    // The states are a snapshot, so they must be asked for again after the job starts.
    states = doc->CommandStatesNow(true, QString());
    EXPECT_TRUE(doc->IsConverting());
    EXPECT_FALSE(states.at(command::kUndo).enabled);
    EXPECT_FALSE(states.at(command::kNextPage).enabled);
    EXPECT_TRUE(states.at(command::kCancelConversion).enabled);
}

}  // namespace
