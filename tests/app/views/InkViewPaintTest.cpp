/*
 * Checks what the ink view paints with and without a job, where a stroke lands on the screen, and
 * what printing a page range leaves behind. Most tests swap in the recording canvas and read its
 * log; the pixel and printing tests keep the real one. Strokes are pushed straight into the page,
 * so the tests then repaint or update the views themselves.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QImage>
#include <QPrinter>

#include "InkViewFixture.h"
#include "PdfPageCount.h"

namespace {

InkStroke RedStroke(Point from, Point to)
{
    const Point points[] = {from, to};
    return InkStroke::FromPoints(PenStyle(0xFFFF0000u, 40.0f, 40.0f, 0), points, points + 2);
}

TEST_F(InkViewTest, DuringAJobNothingIsDrawnOutsideAProgressPoll)
{
    // The page needs a stroke, or an empty log would prove nothing.
    doc->GetCurrentPage().strokes.strokes.push_back(RedStroke({100, 100}, {900, 900}));
    RecordCanvases();
    view->SetJob(&fakeJob);
    view->viewport()->repaint();
    ASSERT_EQ(log.qualities.size(), 1u);
    EXPECT_EQ(log.qualities[0], std::make_pair(false, false));
    EXPECT_TRUE(log.calls.empty());
    EXPECT_EQ(fakeJob.resultDraws, 0);
}

TEST_F(InkViewTest, InsideAPollTheSegmentedInkOrElseTheResultIsDrawn)
{
    RecordCanvases();
    view->SetJob(&fakeJob);
    fakeJob.painting = true;
    view->viewport()->repaint();
    // The result is drawn only while the segmented ink is empty. Once a stroke is added, the count
    // must stay at 1.
    EXPECT_EQ(fakeJob.resultDraws, 1);  // no stroke segmented yet

    fakeJob.segmented.AddStroke(RedStroke({100, 100}, {900, 900}), 0);
    // Drops the point logged by the first paint, which would otherwise satisfy the last check.
    log.calls.clear();
    view->viewport()->repaint();
    EXPECT_EQ(fakeJob.resultDraws, 1);
    EXPECT_FALSE(log.calls.empty());
}

TEST_F(InkViewTest, WithoutAJobTheAreasAndStrokesAreDrawnInQuality)
{
    ASSERT_TRUE(doc->AddArea(IntRect(0, 0, 1000, 1000), AreaSettings(0, 0, 2)));
    doc->GetCurrentPage().strokes.strokes.push_back(RedStroke({100, 100}, {900, 900}));
    RecordCanvases();
    view->viewport()->repaint();
    ASSERT_FALSE(log.qualities.empty());
    EXPECT_EQ(log.qualities.back(), std::make_pair(true, true));
    EXPECT_FALSE(log.calls.empty());
}

TEST_F(InkViewTest, ARedStrokeLandsWhereThePageMappingPutsIt)
{
    doc->GetCurrentPage().strokes.strokes.push_back(RedStroke({500, 1500}, {1600, 1500}));
    doc->UpdateAllViews(0);
    const QImage image = view->viewport()->grab().toImage();
    // The stroke runs level at y 1500 from x 500 to 1600, so x 1000 is well inside it, and y 500
    // is far enough above to be bare paper.
    const QPoint onStroke = view->PageToClient(Point{1000, 1500});
    const QColor ink = image.pixelColor(onStroke);
    EXPECT_GT(ink.red(), 200);
    EXPECT_LT(ink.green(), 60);
    const QColor paper = image.pixelColor(view->PageToClient(Point{1000, 500}));
    EXPECT_EQ(paper, QColor(Qt::white));
    // The band beside the centred page is not the page.
    const QColor band = image.pixelColor(1, 1);
    EXPECT_NE(band, QColor(Qt::white));
}

TEST_F(InkViewTest, PrintingPagesTwoToThreeOfFive)
{
    // Four inserts and the page already there make five.
    for (int page = 0; page < 4; ++page) {
        doc->OnInsertPage();
    }
    for (int page = 0; page < 5; ++page) {
        doc->Pages().Page(static_cast<std::size_t>(page))->strokes.strokes.push_back(
            RedStroke({100, 100 + 100 * page}, {900, 900}));
    }
    doc->OnFirstPage();
    hints.clear();
    const std::filesystem::path pdf = Root() / "pages.pdf";
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(Text(pdf));
    ASSERT_TRUE(view->PrintPages(printer, 2, 3));

    EXPECT_EQ(PdfPageCount(pdf), 2);
    // Pages 2 to 3 are one-based, so the last one printed has index 2 and stays current.
    EXPECT_EQ(doc->GetCurrentPageIndex(), 2);
    EXPECT_EQ(hints, (std::vector<std::pair<int, int>>{{7, 0}}));
}

}  // namespace
