/*
 * Checks the tuning block and the cell grid of a page element. A tuning entry of exactly -1 means
 * not set, and FillTuningDefaults replaces it, while ExportPageStructureParams leaves such entries
 * for that later step.
 */
#include <gtest/gtest.h>

#include "export/PageStructureRecords.h"

namespace {

TEST(PageStructureTuning, OnlyTheExactMarkerTakesTheDefault)
{
    PageStructureParams tuning;
    tuning.gapTolerance = -2.0;
    tuning.indentUnit = 0.0;
    // The three values set here surround the marker: below it, above it and a hair beside it. A
    // test for negative values or one with a tolerance would overwrite at least one of them.
    tuning.underlineMaxSlope = -1.0000001;
    FillTuningDefaults(tuning);

    EXPECT_EQ(tuning.firstGapFactor, 3.0);
    EXPECT_EQ(tuning.gapTolerance, -2.0);
    EXPECT_EQ(tuning.leftEdgeTolerance, 0.1);
    EXPECT_EQ(tuning.rightEdgeTolerance, 0.1);
    EXPECT_EQ(tuning.centreRatioMin, 0.8);
    EXPECT_EQ(tuning.centreRatioMax, 1.2);
    EXPECT_EQ(tuning.wrapGapFactor, 0.2);
    EXPECT_EQ(tuning.indentUnit, 0.0);
    EXPECT_EQ(tuning.wrapSlack, 3.0);
    EXPECT_EQ(tuning.leftSpreadMax, 15.0);
    EXPECT_EQ(tuning.rightSpreadMax, 15.0);
    EXPECT_EQ(tuning.underlineMaxSlope, -1.0000001);
    EXPECT_EQ(tuning.underlineMaxDistance, 4.5);
}

// For these four entries -1 is no marker, so the caller has to give them real values.
TEST(PageStructureTuning, TheCallerSetEntriesAreLeftAsTheyStand)
{
    PageStructureParams tuning;
    tuning.snapOffset = -1.0;
    tuning.lineSpacing = -1.0;
    tuning.positionedText = -1.0;
    tuning.reflowLines = -1.0;
    FillTuningDefaults(tuning);
    EXPECT_EQ(tuning.snapOffset, -1.0);
    EXPECT_EQ(tuning.lineSpacing, -1.0);
    EXPECT_EQ(tuning.positionedText, -1.0);
    EXPECT_EQ(tuning.reflowLines, -1.0);
}

TEST(PageStructureTuning, AnExportSpacesLinesByTheFontSizeTimes127Over36)
{
    const PageStructureParams positioned = ExportPageStructureParams(72.0, false);
    // 72 x 127 / 36 = 254.
    EXPECT_DOUBLE_EQ(positioned.lineSpacing, 254.0);
    EXPECT_EQ(positioned.positionedText, 1.0);
    EXPECT_EQ(positioned.reflowLines, 0.0);
    EXPECT_EQ(positioned.snapOffset, 0.0);
    EXPECT_EQ(positioned.firstGapFactor, -1.0);
    EXPECT_EQ(ExportPageStructureParams(72.0, true).positionedText, 0.0);
}

TEST(PageElementCells, ResetGivesAFullGridOfEmptyCells)
{
    PageElement element;
    // The column count comes first: columns 0 to 2 and rows 0 to 1 exist afterwards.
    element.ResetCells(3, 2);
    EXPECT_TRUE(element.HasCell(2, 1));
    EXPECT_FALSE(element.HasCell(3, 0));
    EXPECT_FALSE(element.HasCell(0, 2));
    EXPECT_FALSE(element.HasCell(-1, 0));
    EXPECT_EQ(element.alignments[2][1], 0);
    // Negative counts give an empty grid, and the cells of the earlier call are gone.
    element.ResetCells(-1, -1);
    EXPECT_FALSE(element.HasCell(0, 0));
}

}  // namespace
