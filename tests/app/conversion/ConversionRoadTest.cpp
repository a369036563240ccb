/*
 * Runs ConversionCommands through whole conversions of a five-page document, with a fake dialog
 * choosing the pages and a lambda standing in for recognition. SetUp wires the shell callbacks and
 * that lambda so that they leave traces in the fixture, which the tests then check. The lambda
 * marks its result with the page index, so a converted page can be told from an untouched one. A
 * job goes on after OnStartOrCancel returns, so tests wait for a page or for the idle state before
 * they look. Page lists count from 1, page indices from 0.
 */
#include <gtest/gtest.h>

#include <istream>
#include <iterator>
#include <string>
#include <vector>

#include <QCoreApplication>
#include <QTest>

#include "app/conversion/ConversionCommands.h"
#include "fakes/FakeConversionDialog.h"
#include "ink/InkPage.h"
#include "recognition/content/ContentLayer.h"
#include "views/InkViewFixture.h"

namespace {

// Marks each page's result with its index + 100 as the font size. The page
// whose index is cancelAt polls until the test cancels; failAt fails at once.
struct FakeRecognizer {
    int cancelAt = -1;
    // PageOf gives -1 for an empty stroke list, which equals this default, so a call without
    // strokes counts as a failing page.
    int failAt = -1;
    // A page is entered before it can wait or fail, so cancelled and failed pages are listed too.
    std::vector<int> pagesSeen;
};

}  // namespace

class ConversionRoadTest : public InkViewTest {
protected:
    void SetUp() override
    {
        InkViewTest::SetUp();
        doc->SetJobOwner(nullptr);
        AddPages(4);  // pages 1 to 5
        for (int page = 0; page < 5; ++page)
            AddStroke(page, 0);
        ConversionShell shell;
        shell.launchTrainer = [this] { ++trainerLaunches; };
        // Toggles instead of setting, so a second swap within one test would hide the editor
        // again.
        shell.swapLowerView = [this] { frame.editorShown = !frame.editorShown; };
        shell.keepLineReturns = [] { return false; };
        shell.replaceEditorText = [this](std::istream& in) {
            editorRtf.assign(std::istreambuf_iterator<char>(in), {});
            ++editorReplaced;
        };
        // The page is noted before the cancel check, so a refused page still appears in
        // richTextPages.
        shell.runWithProgress = [this](int pageIndex, const std::function<bool(ProgressCallback*)>& recognize) {
            richTextPages.push_back(pageIndex);
            if (pageIndex == cancelRichTextAt)
                return false;
            return recognize(nullptr);
        };
        commands = std::make_unique<ConversionCommands>(
            *doc, *view, prompts, dialog, &frame, shell,
            [this](const PageAreaList&, const StrokeList& strokes, SegmentedInk& ink, ContentLayer& out,
                   StepCallback& step, const AreaSettings&) {
                // The recogniser is handed no page index, so it is worked out from the first
                // stroke.
                const int page = PageOf(strokes);
                recognizer.pagesSeen.push_back(page);
                if (page == recognizer.failAt)
                    return false;
                ink.AddStroke(InkStroke(), -1);
                if (!step.KeepGoing())
                    return false;
                // Holds the job open until KeepGoing turns false. A test that sets cancelAt must
                // cancel, close the document or destroy the commands, or waiting for the idle
                // state runs into its timeout.
                while (page == recognizer.cancelAt) {
                    if (!step.KeepGoing())
                        return false;
                }
                out.SetFontSize(100.0 + page);
                return true;
            },
            [](int) { return true; });
    }

    void TearDown() override
    {
        // The commands were built on the base fixture's document and view, so they go before these
        // are torn down.
        commands.reset();
        InkViewTest::TearDown();
    }

    // The stroke's x tells its page apart.
    void AddStroke(int page, int mode)
    {
        InkPage& ink = *doc->Pages().Page(static_cast<std::size_t>(page));
        PenStyle pen;
        pen.colour = 0xff000000u;
        // Page index 3 starts at x = 40, and PageOf gets back (40 - 10) / 10 = 3. A second stroke
        // on a page has the same points, so the answer stays the same.
        const Point points[] = {{page * 10 + 10, 10}, {page * 10 + 20, 30}};
        ink.strokes.strokes.push_back(InkStroke::FromPoints(pen, std::begin(points), std::end(points)));
        // Swapping with an empty list drops earlier areas, so the page ends with one area at most.
        // Mode 0 leaves it with none.
        PageAreaList().Swap(ink.areas);
        if (mode != 0)
            ink.areas.AddArea(PageArea(IntRect(0, 0, 2000, 2000), AreaSettings(mode, 0, 2)));
    }
    static int PageOf(const StrokeList& strokes)
    {
        return strokes.strokes.empty() ? -1 : (strokes.strokes.front().Points().front().x - 10) / 10;
    }
    // The converted page's mark, or -1 for its previous content.
    double ResultOf(int page) const
    {
        const PageContent& content = doc->Pages().Page(static_cast<std::size_t>(page))->Content();
        const auto* layer = dynamic_cast<const ContentLayer*>(&content);
        // Marks start at 100, so -1 cannot be taken for a converted page.
        return layer ? layer->FontSize() : -1.0;
    }
    void WaitUntilIdle()
    {
        // The QTRY macros process events while they wait, so messages queued by the worker are
        // handled here.
        QTRY_VERIFY_WITH_TIMEOUT(!commands->IsConverting(), 30000);
    }
    void WaitForPage(int page)
    {
        // Looks at the newest entry alone, so the wanted page must be one the job is held at or
        // ends with. A page already passed would not be found.
        QTRY_VERIFY_WITH_TIMEOUT(!recognizer.pagesSeen.empty() && recognizer.pagesSeen.back() == page, 30000);
    }

    FakeConversionDialog dialog;
    FakeRecognizer recognizer;
    // Declared after the dialog and the recogniser it works with, so it is destroyed before them
    // in any case.
    std::unique_ptr<ConversionCommands> commands;
    int trainerLaunches = 0;
    int editorReplaced = 0;
    int cancelRichTextAt = -1;
    std::string editorRtf;
    std::vector<int> richTextPages;
};

TEST_F(ConversionRoadTest, ListedPagesAreConvertedInTurnAndTheStartPageComesBack)
{
    AddStroke(4, 8);  // page 5 also has formatted text
    doc->SetCurrentPageIndex(0);
    dialog.pageList = {2, 5};
    std::vector<int> currentDuringJobs;
    // Notes the current page whenever a job is reported as running, which shows that each page is
    // made current for its own job.
    frame.onRunning = [&](bool running) {
        if (running)
            currentDuringJobs.push_back(doc->GetCurrentPageIndex());
    };
    commands->OnStartOrCancel();
    WaitUntilIdle();
    // The handler refers to a local of this test, which is gone when TearDown destroys the
    // commands.
    frame.onRunning = {};

    EXPECT_EQ(currentDuringJobs, (std::vector<int>{1, 4}));
    EXPECT_EQ(ResultOf(1), 101.0);
    EXPECT_EQ(ResultOf(4), 104.0);
    EXPECT_EQ(ResultOf(2), -1.0);
    // Page index 1 has no mode 8 area and is still run for rich text: one such page in the list is
    // enough for both to be gone through.
    EXPECT_EQ(richTextPages, (std::vector<int>{1, 4}));
    EXPECT_EQ(editorReplaced, 1);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 0);
    EXPECT_EQ(doc->CorrectionTool(), 1);
    EXPECT_TRUE(frame.editorShown);
}

TEST_F(ConversionRoadTest, CancelInTheSecondOfThreePagesKeepsTheFirstResult)
{
    for (const bool byToggle : {false, true}) {
        SCOPED_TRACE(byToggle ? "F5" : "Esc");
        // Both rounds share one document, so page index 1 still holds 101.0 when the second
        // begins. The emptied pagesSeen is what shows that it was converted again.
        recognizer = {};
        recognizer.cancelAt = 2;
        doc->SetCurrentPageIndex(0);
        dialog.pageList = {2, 3, 4};
        const double before = ResultOf(3);
        commands->OnStartOrCancel();
        WaitForPage(2);
        EXPECT_FALSE(commands->IsStartEnabled());
        EXPECT_TRUE(commands->IsCancelEnabled());
        if (byToggle)
            commands->OnStartOrCancel();
        else
            commands->OnCancel();
        WaitUntilIdle();

        EXPECT_EQ(ResultOf(1), 101.0);
        EXPECT_EQ(ResultOf(2), -1.0);
        EXPECT_EQ(ResultOf(3), before);
        // A cancelled conversion stays on the page it was stopped at and does not go back to the
        // start page.
        EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
        EXPECT_FALSE(commands->IsCancelEnabled());
        EXPECT_TRUE(commands->IsStartEnabled());
        EXPECT_EQ(recognizer.pagesSeen, (std::vector<int>{1, 2}));
        EXPECT_EQ(editorReplaced, 0);
    }
}

TEST_F(ConversionRoadTest, F5BeforeTheFailedHandlerOnlyCancelsAgainAndAfterItStartsAnew)
{
    recognizer.cancelAt = 1;
    dialog.pageList = {2};
    commands->OnStartOrCancel();
    WaitForPage(1);
    ASSERT_EQ(dialog.runs, 1);
    commands->OnStartOrCancel();
    // The test processes no events between these calls, so the end of the job has not been handled
    // yet and this call still meets a running conversion. The dialog count staying at 1 shows that
    // no new start was made.
    commands->OnStartOrCancel();
    EXPECT_EQ(dialog.runs, 1);
    WaitUntilIdle();

    recognizer.cancelAt = -1;
    commands->OnStartOrCancel();
    EXPECT_EQ(dialog.runs, 2);
    WaitUntilIdle();
    EXPECT_EQ(ResultOf(1), 101.0);
}

TEST_F(ConversionRoadTest, UndoTakesBackThePagesOneByOneFromTheLast)
{
    dialog.pageList = {1, 2, 3};
    commands->OnStartOrCancel();
    WaitUntilIdle();
    ASSERT_EQ(ResultOf(2), 102.0);
    // Each converted page is an undo step of its own, and index 2 was converted last.
    doc->OnUndo();
    EXPECT_EQ(ResultOf(2), -1.0);
    EXPECT_EQ(ResultOf(1), 101.0);
    EXPECT_EQ(ResultOf(0), 100.0);
    doc->OnUndo();
    EXPECT_EQ(ResultOf(1), -1.0);
    EXPECT_EQ(ResultOf(0), 100.0);
}

TEST_F(ConversionRoadTest, AFailingPageEndsTheConversionAndKeepsTheRestOfTheList)
{
    recognizer.failAt = 2;
    dialog.pageList = {2, 3, 4};
    commands->OnStartOrCancel();
    WaitForPage(2);
    WaitUntilIdle();
    EXPECT_EQ(ResultOf(1), 101.0);
    EXPECT_EQ(ResultOf(2), -1.0);
    // The list 2, 3, 4 means indices 1, 2 and 3. Index 1 succeeds and index 2 fails, so number 4
    // is left; the failed page is not put back.
    EXPECT_EQ(doc->PagesToConvert(), (std::vector<int>{4}));
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
}

TEST_F(ConversionRoadTest, OnlyIgnoredStrokesChangeNothing)
{
    for (int page = 0; page < 5; ++page)
        AddStroke(page, 5);
    dialog.pageList = {1, 2};
    doc->SetCurrentPageIndex(3);
    commands->OnStartOrCancel();
    // With all strokes in mode 5 areas no job is started, so the checks need no wait.
    EXPECT_FALSE(commands->IsConverting());
    EXPECT_TRUE(recognizer.pagesSeen.empty());
    EXPECT_TRUE(richTextPages.empty());
    EXPECT_EQ(ResultOf(0), -1.0);
    EXPECT_EQ(doc->GetCurrentPageIndex(), 3);
}

TEST_F(ConversionRoadTest, OnlyFormattedTextShowsTheEditorAndFillsIt)
{
    for (int page = 0; page < 5; ++page)
        AddStroke(page, 8);
    dialog.pageList = {1, 3};
    commands->OnStartOrCancel();
    EXPECT_FALSE(commands->IsConverting());
    EXPECT_TRUE(recognizer.pagesSeen.empty());
    EXPECT_TRUE(frame.editorShown);
    EXPECT_EQ(richTextPages, (std::vector<int>{0, 2}));
    EXPECT_EQ(editorReplaced, 1);
    // Searching backwards from position 0 can match at the very start only, so this is a prefix
    // test.
    EXPECT_EQ(editorRtf.rfind("{\\rtf", 0), 0u);
}

TEST_F(ConversionRoadTest, CancelledRichTextKeepsThePagesDoneAndTheRestOfTheList)
{
    for (int page = 0; page < 5; ++page)
        AddStroke(page, 8);
    dialog.pageList = {1, 3, 5};
    // Index 2 is the second entry of the list. It is noted and refused, so index 4 is not run,
    // number 5 remains, and the editor gets the text of the first page.
    cancelRichTextAt = 2;
    commands->OnStartOrCancel();
    EXPECT_EQ(richTextPages, (std::vector<int>{0, 2}));
    EXPECT_EQ(editorReplaced, 1);
    EXPECT_EQ(doc->PagesToConvert(), (std::vector<int>{5}));
}

TEST_F(ConversionRoadTest, OutdatedProfileQuestion)
{
    struct Case {
        UserPrompts::Answer answer;
        int trainerLaunches;
        bool forgotten;
        bool converted;
    };
    // Yes opens the trainer and converts nothing, No forgets the profile and converts without it,
    // and Cancel does neither.
    const Case cases[] = {
        {UserPrompts::Answer::Yes, 1, false, false},
        {UserPrompts::Answer::No, 0, true, true},
        {UserPrompts::Answer::Cancel, 0, false, false},
    };
    for (const Case& c : cases) {
        dialog.profileUsable = false;
        dialog.pageList = {1};
        prompts.AnswerMessage(c.answer);
        commands->OnStartOrCancel();
        WaitUntilIdle();
        ASSERT_FALSE(prompts.asked.empty());
        EXPECT_TRUE(prompts.asked.back().text.contains(QStringLiteral("English의 프로필 \"Mine\"")));
        EXPECT_EQ(prompts.asked.back().buttons, UserPrompts::Buttons::YesNoCancel);
        EXPECT_EQ(trainerLaunches, c.trainerLaunches);
        EXPECT_EQ(dialog.profileForgotten, c.forgotten);
        EXPECT_EQ(ResultOf(0) == 100.0, c.converted);
        // A fresh document, view and commands for the next answer.
        TearDown();
        SetUp();
        // These members outlive the manual TearDown and SetUp, so they are reset by hand;
        // otherwise profileForgotten would stay true after the No round.
        dialog = FakeConversionDialog();
        trainerLaunches = 0;
    }
}

TEST_F(ConversionRoadTest, ClosingTheDocumentDuringAJobEndsTheWorkerFirst)
{
    recognizer.cancelAt = 1;
    dialog.pageList = {2};
    commands->OnStartOrCancel();
    WaitForPage(1);
    doc->OnCloseDocument();
    // Checked without waiting, so the job must have ended inside OnCloseDocument.
    EXPECT_FALSE(commands->IsConverting());
    EXPECT_EQ(view->Job(), nullptr);
    QCoreApplication::processEvents();  // the late messages find no job
    EXPECT_EQ(frame.runningStates.back(), false);
}

TEST_F(ConversionRoadTest, DestroyingTheCommandsDuringAJobEndsTheWorker)
{
    recognizer.cancelAt = 1;
    dialog.pageList = {2};
    commands->OnStartOrCancel();
    WaitForPage(1);
    commands.reset();
    QCoreApplication::processEvents();
    EXPECT_EQ(view->Job(), nullptr);
}
