/*
 * Checks how sorted lines are joined into paragraphs and how each paragraph is then aligned,
 * indented and broken into lines. FormParagraphs makes the records from line positions, and
 * AlignParagraphs afterwards writes alignment, tabs and line feeds into the same records, so it
 * needs the same sorted lines again. Some tests run both steps in turn; others use HandParagraph
 * to build a record directly and test the second step alone. Page centres of 5000 or 50000 lie far
 * from the lines and keep centring out of the way.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "PageFixtures.h"
#include "export/Paragraphs.h"

namespace {

// Tuning entries start out as unset markers, so they have to be filled before the paragraph
// functions use them.
PageStructureParams Defaults()
{
    PageStructureParams tuning;
    FillTuningDefaults(tuning);
    return tuning;
}

std::vector<std::vector<int>> LinesOf(const std::vector<ParagraphRecord>& paragraphs)
{
    std::vector<std::vector<int>> lines;
    for (const ParagraphRecord& paragraph : paragraphs) {
        lines.push_back(paragraph.lines);
    }
    return lines;
}

// Free lines flush left at x = 0, 500 wide, x-height 20, far from the page centre.
SortedLines FreeLinesAt(std::vector<double> bases)
{
    SortedLines sorted;
    for (const double base : bases) {
        sorted.freeLines.push_back(MakeLine(0, 500, base, 20));
        sorted.freeLineSource.push_back(static_cast<int>(sorted.freeLineSource.size()));
    }
    return sorted;
}

TEST(FormParagraphs, GapTests)
{
    struct Case {
        const char* name;
        std::vector<double> bases;
        std::vector<std::vector<int>> expected;
    };
    // The second line joins while its mean line lies less than 3 x (20 + 20)
    // below the first base line; a third while its base-to-base gap stays
    // below 1.3 times the first one (100).
    const std::vector<Case> cases{
        {"second line just inside", {100, 239.9}, {{0, 1}}},
        {"second line at 3.0 x-heights", {100, 240}, {{0}, {1}}},
        {"third just under 1.3 gaps", {100, 200, 329.9}, {{0, 1, 2}}},
        {"third at 1.3 gaps", {100, 200, 330}, {{0, 1}, {2}}},
    };
    for (const Case& c : cases) {
        const ParagraphSets paragraphs = FormParagraphs(FreeLinesAt(c.bases), 5000, Defaults());
        EXPECT_EQ(LinesOf(paragraphs.freeParagraphs), c.expected) << c.name;
    }
}

TEST(FormParagraphs, ARecordSumsItsLines)
{
    SortedLines sorted;
    sorted.freeLines = {MakeLine(0, 400, 100, 20, u"abcd"), MakeLine(10, 510, 150, 20, u"abcdef")};
    const ParagraphSets paragraphs = FormParagraphs(sorted, 5000, Defaults());
    ASSERT_EQ(paragraphs.freeParagraphs.size(), 1u);
    const ParagraphRecord& p = paragraphs.freeParagraphs[0];
    // The edges and widths are plain means over the lines: (0 + 10) / 2 = 5, (400 + 510) / 2 = 455
    // and (400 + 500) / 2 = 450.
    EXPECT_DOUBLE_EQ(p.meanLeft, 5.0);
    EXPECT_DOUBLE_EQ(p.meanRight, 455.0);
    EXPECT_DOUBLE_EQ(p.meanWidth, 450.0);
    EXPECT_DOUBLE_EQ(p.maxWidth, 500.0);
    EXPECT_DOUBLE_EQ(p.top, 60.0);      // first ascender
    EXPECT_DOUBLE_EQ(p.height, 100.0);  // last descender 160 minus the top
    EXPECT_DOUBLE_EQ(p.lineHeight, 50.0);
    // Total width over total characters, 900 / 10 = 90. Averaging the widths per line, 100 and
    // 83.3, would give 91.7.
    EXPECT_DOUBLE_EQ(p.meanCharWidth, 90.0);
    EXPECT_EQ(p.container, -1);
}

TEST(FormParagraphs, RaggedCentredLinesJoinAndAreWrittenCentred)
{
    SortedLines sorted;
    // The left edges differ by up to 300, so these lines do not agree on an edge. What they share
    // is the middle: each is centred on 500, the page centre passed below.
    sorted.freeLines = {MakeLine(300, 700, 100, 20), MakeLine(100, 900, 150, 20), MakeLine(400, 600, 200, 20)};
    ParagraphSets paragraphs = FormParagraphs(sorted, 500, Defaults());
    ASSERT_EQ(LinesOf(paragraphs.freeParagraphs), (std::vector<std::vector<int>>{{0, 1, 2}}));
    // Centred lines keep their line feeds even when lines may reflow.
    PageStructureParams reflow = Defaults();
    reflow.reflowLines = 1.0;
    AlignParagraphs(sorted, paragraphs, {}, 500, reflow);
    const ParagraphRecord& p = paragraphs.freeParagraphs[0];
    EXPECT_EQ(p.centred, 1);
    EXPECT_EQ(p.AlignmentCode(), 0);
    EXPECT_EQ(p.indent, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(p.breakAfter, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(FormParagraphs, ContainerLinesNeverJoinAcrossContainersOrCells)
{
    SortedLines sorted;
    for (int k = 0; k < 4; ++k) {
        // Bases only 30 apart pass the gap test, so container and cell alone cause the splits.
        sorted.shapeLines.push_back(MakeLine(0, 500, 100 + 30 * k, 20));
        sorted.shapeLineSource.push_back(k);
    }
    sorted.shapeLineContainer = {3, 3, 3, 4};
    sorted.shapeLineCell = {{0, 0}, {0, 0}, {1, 0}, {1, 0}};
    const ParagraphSets paragraphs = FormParagraphs(sorted, 5000, Defaults());
    EXPECT_EQ(LinesOf(paragraphs.shapeParagraphs), (std::vector<std::vector<int>>{{0, 1}, {2}, {3}}));
    EXPECT_EQ(paragraphs.shapeParagraphs[1].container, 3);
    EXPECT_EQ(paragraphs.shapeParagraphs[1].cellColumn, 1);
    EXPECT_EQ(paragraphs.shapeParagraphs[2].container, 4);
    EXPECT_TRUE(paragraphs.freeParagraphs.empty());
}

TEST(FormParagraphs, NoLinesNoParagraphs)
{
    const ParagraphSets paragraphs = FormParagraphs(SortedLines{}, 0, Defaults());
    EXPECT_TRUE(paragraphs.freeParagraphs.empty());
    EXPECT_TRUE(paragraphs.shapeParagraphs.empty());
}

// A paragraph record over the given lines, with the means worked out.
struct HandParagraph {
    SortedLines sorted;
    ParagraphSets paragraphs;

    // Needs at least one line, since the sums are divided by the line count, and each line needs a
    // box. The character width is given by the caller and does not depend on the text, which lets
    // a test choose round numbers.
    HandParagraph(std::vector<TextLineItem> lines, double meanCharWidth)
    {
        ParagraphRecord record;
        double left = 0;
        double right = 0;
        double width = 0;
        for (std::size_t k = 0; k < lines.size(); ++k) {
            record.lines.push_back(static_cast<int>(k));
            left += lines[k].boxLeft[0];
            right += lines[k].boxRight[0];
            width += lines[k].boxRight[0] - lines[k].boxLeft[0];
            record.maxWidth = std::max(record.maxWidth, lines[k].boxRight[0] - lines[k].boxLeft[0]);
        }
        const auto n = static_cast<double>(lines.size());
        record.meanLeft = left / n;
        record.meanRight = right / n;
        record.meanWidth = width / n;
        record.meanCharWidth = meanCharWidth;
        // The lines are moved away only here, after the loop and the count have used them.
        sorted.freeLines = std::move(lines);
        paragraphs.freeParagraphs.push_back(record);
    }

    // Writes into the stored record and returns a reference to it, so the object has to stay alive
    // while the result is used.
    const ParagraphRecord& Align(const PageStructureParams& tuning = Defaults())
    {
        AlignParagraphs(sorted, paragraphs, {}, 50000, tuning);
        return paragraphs.freeParagraphs[0];
    }
};

TEST(AlignParagraphs, AlignmentFromTheSpreadOfTheEdges)
{
    struct Case {
        const char* name;
        std::vector<std::pair<double, double>> edges;
        int code;
    };
    // Code 1 is left, 2 right and 3 justified; 0, seen in other tests, is centred. An edge agrees
    // while its sample deviation stays below 15. For two lines that is the difference divided by
    // the square root of 2: right edges 1000 and 979 give 14.8 and still agree, 1000 and 978 give
    // 15.6 and do not.
    const std::vector<Case> cases{
        {"one line is left-aligned", {{0, 1000}}, 1},
        {"both edges agree: justified", {{0, 1000}, {0, 1000}}, 3},
        {"left edges spread: right", {{0, 1000}, {100, 1000}}, 2},
        {"right edges spread: left", {{0, 1000}, {0, 800}}, 1},
        {"both spread: forced left", {{0, 1000}, {100, 800}}, 1},
        {"right spread just under 15", {{0, 1000}, {0, 979}}, 3},
        {"right spread just over 15", {{0, 1000}, {0, 978}}, 1},
        // sqrt(600 / 2) = 17.3: the sample deviation, not sqrt(600) / 2 = 12.2.
        {"three lines, left spread 17.3", {{0, 1000}, {0, 1000}, {30, 1000}}, 2},
    };
    for (const Case& c : cases) {
        std::vector<TextLineItem> lines;
        for (const auto& [left, right] : c.edges) {
            lines.push_back(MakeLine(left, right, 100 + 30 * static_cast<double>(lines.size()), 20));
        }
        HandParagraph hand(lines, 10);
        EXPECT_EQ(hand.Align().AlignmentCode(), c.code) << c.name;
    }
}

TEST(AlignParagraphs, TabsPerFiveCharacterWidthsRightOfTheMeanLeft)
{
    // The record's mean left is 0 and its character width 10: the lines sit
    // 0, 12 and 4 widths right of it.
    HandParagraph hand({MakeLine(0, 1000, 100, 20), MakeLine(120, 1000, 130, 20), MakeLine(40, 1000, 160, 20)}, 10);
    // Must come before Align. The constructor's mean would be 160 / 3 = 53.3, and the second line
    // would then lie only 6.7 widths to the right, enough for one tab instead of two.
    hand.paragraphs.freeParagraphs[0].meanLeft = 0;
    const ParagraphRecord& p = hand.Align();
    // Whole groups of five widths count: 12 / 5 gives 2 tabs and 4 / 5 gives none.
    EXPECT_EQ(p.indent, (std::vector<int>{0, 2, 0}));
    EXPECT_EQ(p.breakAfter, (std::vector<std::uint8_t>{1, 1, 1}));
}

TEST(AlignParagraphs, AParagraphWithoutCharactersHasNoIndent)
{
    SortedLines sorted;
    // The boxes keep their width although the text is empty. The second line starts 90 further
    // right, but with a character width of 0 that distance cannot be counted in characters, so its
    // indent has to stay 0.
    sorted.freeLines = {MakeLine(0, 1000, 100, 20, u""), MakeLine(90, 1000, 130, 20, u"")};
    ParagraphSets paragraphs = FormParagraphs(sorted, 50000, Defaults());
    ASSERT_EQ(paragraphs.freeParagraphs.size(), 1u);
    EXPECT_EQ(paragraphs.freeParagraphs[0].meanCharWidth, 0.0);
    PageStructureParams tuning = Defaults();
    tuning.reflowLines = 1.0;
    AlignParagraphs(sorted, paragraphs, {}, 50000, tuning);
    EXPECT_EQ(paragraphs.freeParagraphs[0].indent, (std::vector<int>{0, 0}));
    // The last line keeps its line feed even with reflow on, since no line of the paragraph
    // follows it.
    EXPECT_EQ(paragraphs.freeParagraphs[0].breakAfter.back(), 1);
}

TEST(AlignParagraphs, ReflowKeepsTheLineFeedAfterAQuestionAndJoinsAShortLine)
{
    // The first line ends in a question mark and stops 100 short of the widest line, which is
    // 1000. Its line feed stays although reflow is on.
    HandParagraph question({MakeLine(0, 900, 100, 20, u"why?"), MakeLine(0, 1000, 130, 20, u"next line")}, 10);
    PageStructureParams tuning = Defaults();
    tuning.reflowLines = 1.0;
    EXPECT_EQ(question.Align(tuning).breakAfter, (std::vector<std::uint8_t>{1, 1}));

    // A full line followed by more text flows on with a space.
    HandParagraph full({MakeLine(0, 1000, 100, 20, u"full"), MakeLine(0, 1000, 130, 20, u"more text")}, 10);
    EXPECT_EQ(full.Align(tuning).breakAfter, (std::vector<std::uint8_t>{0, 1}));
    // Without reflow every line keeps its line feed.
    HandParagraph kept({MakeLine(0, 1000, 100, 20, u"full"), MakeLine(0, 1000, 130, 20, u"more text")}, 10);
    EXPECT_EQ(kept.Align().breakAfter, (std::vector<std::uint8_t>{1, 1}));
}

TEST(AlignParagraphs, ContainerParagraphsCentreOnTheirContainer)
{
    SortedLines sorted;
    sorted.shapeLines = {MakeLine(100, 300, 100, 20)};
    ParagraphSets paragraphs;
    ParagraphRecord record;
    record.container = 1;
    record.lines = {0};
    paragraphs.shapeParagraphs.push_back(record);
    // The list of centres is indexed by container number, so container 1 has its centre at 200,
    // and the line from 100 to 300 is centred exactly there. The page centre of 5000 plays no
    // part; by the page alone a single line would be left-aligned.
    AlignParagraphs(sorted, paragraphs, {-1.0, 200.0}, 5000, Defaults());
    EXPECT_EQ(paragraphs.shapeParagraphs[0].AlignmentCode(), 0);
}

TEST(FirstWordLength, CountsTheFirstWordWithItsBlank)
{
    // The blank after the word is counted, a space or a tab alike, so two letters give 3. Without
    // a blank the length is that of the whole text.
    EXPECT_EQ(FirstWordLength(u"ab cd"), 3);
    EXPECT_EQ(FirstWordLength(u"ab\tcd"), 3);
    EXPECT_EQ(FirstWordLength(u"abc"), 3);
    EXPECT_EQ(FirstWordLength(u""), 0);
    // A line feed counts as a blank too: the word before it is empty, and only the line feed
    // itself is counted.
    EXPECT_EQ(FirstWordLength(u"\nx"), 1);
}

}  // namespace
