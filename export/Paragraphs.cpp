/*
 * Groups sorted text lines into paragraphs and then decides how each paragraph is written. Forming
 * is one greedy pass over the lines: an open paragraph takes the next line or is closed, and a
 * closed one is never reopened, so the result depends on the sort order. Free lines and container
 * lines go through the same pass separately. Alignment comes second because it needs the finished
 * means and widths, and it must be given the same sorted lines, since paragraphs store only
 * indexes into them.
 */
#include "export/Paragraphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "export/ItemGeometry.h"
#include "ink/NumericConversions.h"

namespace {

double XHeight(const TextLineItem& line)
{
    return line.base - line.mean;
}

double BaseAtLeft(const TextLineItem& line)
{
    return GuideY(line, line.base, LineLeft(line));
}

// (c - left) / (right - c) within [min, max]; an infinite or undefined ratio
// fails both comparisons.
bool IsCentredAbout(const TextLineItem& line, double centre, const PageStructureParams& tuning)
{
    // A line from 100 to 300 about centre 205 gives 105 / 95 = 1.11 and passes the default limits;
    // about centre 210 it gives 110 / 90 = 1.22 and fails.
    const double ratio = (centre - LineLeft(line)) / (LineRight(line) - centre);
    return std::isfinite(ratio) && tuning.centreRatioMin <= ratio && ratio <= tuning.centreRatioMax;
}

// A paragraph being formed, with the running sums the close needs.
struct OpenParagraph {
    ParagraphRecord record;
    int count = 0;
    double sumWidth = 0.0;
    double sumChars = 0.0;
    // Mean distance between the base lines of neighbouring lines; it stays 0 until a second line
    // joins.
    double meanGap = 0.0;
    // True while every line so far, including the one being tested, is centred about the page.
    bool centred = false;
    LineCell cell = kNoCell;
};

OpenParagraph Open(const std::vector<TextLineItem>& lines, std::size_t s, int container, LineCell cell,
                   double pageCentreX, const PageStructureParams& tuning)
{
    const TextLineItem& line = lines[s];
    OpenParagraph open;
    ParagraphRecord& record = open.record;
    record.lines = {static_cast<int>(s)};
    record.container = container;
    if (cell.first != -1) {
        record.cellColumn = cell.first;
        record.cellRow = cell.second;
    }
    open.cell = cell;
    open.count = 1;
    record.maxWidth = record.meanWidth = open.sumWidth = LineWidth(line);
    record.meanLeft = LineLeft(line);
    record.meanRight = LineRight(line);
    record.top = GuideY(line, line.ascender, LineLeft(line));
    // Measured from the ascender at the left edge to the descender at the right edge, so the slope
    // of the line enters the height.
    record.height = GuideY(line, line.descender, LineRight(line)) - record.top;
    open.sumChars = static_cast<double>(line.text.size());
    open.centred = IsCentredAbout(line, pageCentreX, tuning);
    return open;
}

// Both tests are written as negated comparisons, so an undefined gap does not split the paragraph.
bool PassesGapTest(const OpenParagraph& open, const TextLineItem& previous, const TextLineItem& next,
                   const PageStructureParams& tuning)
{
    if (open.count == 1) {
        // One line gives no gap to compare with, so the free space between the lines is measured
        // against their x-heights. With x-heights of 20 each and the default factor 3, a space of
        // 120 or more splits.
        const double gap = GuideY(next, next.mean, LineLeft(next)) - BaseAtLeft(previous);
        return !(tuning.firstGapFactor * (XHeight(next) + XHeight(previous)) <= gap);
    }
    // Only a gap that is too large splits: with a mean of 100 and tolerance 0.3, a gap of 140
    // starts a new paragraph while one of 60 still joins.
    const double baseGap = BaseAtLeft(next) - BaseAtLeft(previous);
    return !(baseGap - open.meanGap >= tuning.gapTolerance * open.meanGap);
}

bool PassesEdgeTest(const OpenParagraph& open, const TextLineItem& next, const PageStructureParams& tuning)
{
    const ParagraphRecord& record = open.record;
    // The tolerance grows with the wider of paragraph and line: at width 400 and tolerance 0.1 an
    // edge may be off by less than 40. A centred paragraph needs no common edge.
    const double widest = std::max(record.maxWidth, LineWidth(next));
    return std::fabs(LineLeft(next) - record.meanLeft) < tuning.leftEdgeTolerance * widest ||
           std::fabs(LineRight(next) - record.meanRight) < tuning.rightEdgeTolerance * widest || open.centred;
}

void Join(OpenParagraph& open, const std::vector<TextLineItem>& lines, std::size_t n)
{
    const TextLineItem& line = lines[n];
    const TextLineItem& previous = lines[static_cast<std::size_t>(open.record.lines.back())];
    ParagraphRecord& record = open.record;
    const double baseGap = BaseAtLeft(line) - BaseAtLeft(previous);
    // The line count before this line is added; the means below rely on it, so the count is raised
    // last.
    const double k = open.count;
    // k lines have k - 1 gaps between them, so the first join simply stores the new gap. After
    // gaps of 40 and 50 the mean is (1 * 40 + 50) / 2 = 45.
    open.meanGap = ((k - 1) * open.meanGap + baseGap) / k;
    record.meanLeft = (k * record.meanLeft + LineLeft(line)) / (k + 1);
    record.meanRight = (k * record.meanRight + LineRight(line)) / (k + 1);
    record.meanWidth = (k * record.meanWidth + LineWidth(line)) / (k + 1);
    record.maxWidth = std::max(record.maxWidth, LineWidth(line));
    record.height = GuideY(line, line.descender, LineRight(line)) - record.top;
    open.sumWidth += LineWidth(line);
    open.sumChars += static_cast<double>(line.text.size());
    record.lines.push_back(static_cast<int>(n));
    ++open.count;
}

ParagraphRecord Close(OpenParagraph& open)
{
    ParagraphRecord& record = open.record;
    // Lines without characters give no width per character rather than an
    // infinite or undefined one.
    record.meanCharWidth = open.sumChars > 0.0 ? open.sumWidth / open.sumChars : 0.0;
    record.lineHeight = record.height / open.count;
    // The record is moved out, so the open paragraph must be replaced before it is used again.
    return std::move(record);
}

// One pass: free lines when containers is null, container lines otherwise.
void FormPass(const std::vector<TextLineItem>& lines, const std::vector<int>* containers,
              const std::vector<LineCell>* cells, double pageCentreX, const PageStructureParams& tuning,
              std::vector<ParagraphRecord>& out)
{
    if (lines.empty()) {
        return;
    }
    // Without the vectors every line reports container -1 and no cell, so the two equality tests
    // below always hold for free lines.
    auto containerOf = [&](std::size_t i) { return containers != nullptr ? (*containers)[i] : -1; };
    auto cellOf = [&](std::size_t i) { return cells != nullptr ? (*cells)[i] : kNoCell; };
    OpenParagraph open = Open(lines, 0, containerOf(0), cellOf(0), pageCentreX, tuning);
    for (std::size_t n = 1; n < lines.size(); ++n) {
        const TextLineItem& next = lines[n];
        const TextLineItem& previous = lines[static_cast<std::size_t>(open.record.lines.back())];
        // Updated before the tests so that the new line has its say. If the line is refused, the
        // changed flag goes no further, as the paragraph is closed.
        open.centred = open.centred && IsCentredAbout(next, pageCentreX, tuning);
        const bool joins = PassesGapTest(open, previous, next, tuning) && PassesEdgeTest(open, next, tuning) &&
                           containerOf(n) == open.record.container && cellOf(n) == open.cell;
        if (joins) {
            Join(open, lines, n);
            continue;
        }
        out.push_back(Close(open));
        open = Open(lines, n, containerOf(n), cellOf(n), pageCentreX, tuning);
    }
    // The loop closes a paragraph only when a later line is refused, so the last one is still open
    // here.
    out.push_back(Close(open));
}

bool EndsInPunctuation(const std::u16string& text)
{
    if (text.empty()) {
        return false;
    }
    const char16_t last = text.back();
    return last == u'.' || last == u':' || last == u';' || last == u'!' || last == u'?';
}

void AlignParagraph(ParagraphRecord& paragraph, const std::vector<TextLineItem>& lines, double centre,
                    const PageStructureParams& tuning)
{
    const std::size_t n = paragraph.lines.size();
    paragraph.breakAfter.assign(n, 0);
    paragraph.indent.assign(n, 0);
    auto lineAt = [&](std::size_t i) -> const TextLineItem& {
        return lines[static_cast<std::size_t>(paragraph.lines[i])];
    };

    paragraph.centred = 1;
    // One line off centre is enough to refuse centring. Forming tested container lines against the
    // page centre, so the question is asked afresh with the centre given here.
    for (std::size_t i = 0; i < n; ++i) {
        if (!IsCentredAbout(lineAt(i), centre, tuning)) {
            paragraph.centred = 0;
            break;
        }
    }
    if (paragraph.centred != 0) {
        // Centred lines always keep their own breaks, whatever the reflow setting, and they get no
        // tabs.
        std::fill(paragraph.breakAfter.begin(), paragraph.breakAfter.end(), 1);
        paragraph.alignLeft = 0;
        paragraph.alignRight = 0;
        return;
    }

    if (n == 1) {
        // A single line has no spread to measure and would divide by n - 1 = 0.
        paragraph.alignLeft = 1;
        paragraph.alignRight = 0;
    } else {
        double sumLeft = 0.0;
        double sumRight = 0.0;
        for (std::size_t i = 0; i < n; ++i) {
            const double left = LineLeft(lineAt(i)) - paragraph.meanLeft;
            const double right = LineRight(lineAt(i)) - paragraph.meanRight;
            sumLeft += left * left;
            sumRight += right * right;
        }
        // Sample standard deviations of the edges.
        const double spreadLeft = std::sqrt(sumLeft / static_cast<double>(n - 1));
        const double spreadRight = std::sqrt(sumRight / static_cast<double>(n - 1));
        // Left edges at 100 and 110 have a spread of 7.1, below the default 15, and count as
        // aligned; right edges at 300 and 340 have 28.3 and do not. Two steady edges together give
        // code 3, justified.
        paragraph.alignLeft = spreadLeft < tuning.leftSpreadMax ? 1 : 0;
        if (spreadRight < tuning.rightSpreadMax) {
            paragraph.alignRight = 1;
        } else {
            // Never code 0 for a paragraph that is not centred.
            paragraph.alignRight = 0;
            paragraph.alignLeft = 1;
        }
    }

    const bool hasCharWidth = paragraph.meanCharWidth != 0.0 && std::isfinite(paragraph.meanCharWidth);
    std::vector<double> endGap(n, 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        const TextLineItem& line = lineAt(i);
        if (hasCharWidth) {
            // The indent is counted in mean characters, then in units of indentUnit. A line
            // starting 100 right of the mean edge with characters 10 wide is 10 characters in,
            // which at the default unit 5 makes 2 tabs.
            const double indentRatio = (LineLeft(line) - paragraph.meanLeft) / paragraph.meanCharWidth;
            paragraph.indent[i] = SaturatingToInt(indentRatio / tuning.indentUnit);
        }
        if (EndsInPunctuation(line.text)) {
            endGap[i] = 100.0;
        } else if (hasCharWidth) {
            // How many mean characters the line falls short of the widest one.
            endGap[i] = std::fabs(paragraph.maxWidth - LineWidth(line)) / paragraph.meanCharWidth;
        }
    }

    const bool reflow = tuning.reflowLines != 0.0;
    for (std::size_t i = 1; i < n; ++i) {
        if (!reflow) {
            paragraph.breakAfter[i - 1] = 1;
            continue;
        }
        const TextLineItem& before = lineAt(i - 1);
        // The line feed is kept if the next word would have fitted, since the writer then chose to
        // break. With widths 300 of 400 and characters 10 wide the gap is 10, so with slack 3 a
        // word counting less than 13 fits.
        const bool shortNextWord = FirstWordLength(lineAt(i).text) < SaturatingToInt(tuning.wrapSlack + endGap[i - 1]);
        const bool notWide = LineWidth(before) <= paragraph.meanWidth;
        // Fails for a line of full width without end punctuation, where both sides are 0. With a
        // character width of 0 the left side is infinite or undefined, so the line flows on with a
        // space.
        const bool roomLeft =
            (paragraph.maxWidth - LineWidth(before)) * tuning.wrapGapFactor / paragraph.meanCharWidth < endGap[i - 1];
        paragraph.breakAfter[i - 1] = shortNextWord && notWide && roomLeft ? 1 : 0;
    }
    if (n > 0) {
        paragraph.breakAfter[n - 1] = 1;
    }
}

}  // namespace

ParagraphSets FormParagraphs(const SortedLines& sorted, double pageCentreX, const PageStructureParams& tuning)
{
    ParagraphSets paragraphs;
    FormPass(sorted.freeLines, nullptr, nullptr, pageCentreX, tuning, paragraphs.freeParagraphs);
    FormPass(sorted.shapeLines, &sorted.shapeLineContainer, &sorted.shapeLineCell, pageCentreX, tuning,
             paragraphs.shapeParagraphs);
    return paragraphs;
}

void AlignParagraphs(const SortedLines& sorted, ParagraphSets& paragraphs, const std::vector<double>& itemCentreX,
                     double pageCentreX, const PageStructureParams& tuning)
{
    for (ParagraphRecord& paragraph : paragraphs.freeParagraphs) {
        AlignParagraph(paragraph, sorted.freeLines, pageCentreX, tuning);
    }
    for (ParagraphRecord& paragraph : paragraphs.shapeParagraphs) {
        // A container index outside the centre table falls back to centre 0.0 instead of reading
        // past its end.
        const bool known = paragraph.container >= 0 && static_cast<std::size_t>(paragraph.container) < itemCentreX.size();
        const double centre = known ? itemCentreX[static_cast<std::size_t>(paragraph.container)] : 0.0;
        AlignParagraph(paragraph, sorted.shapeLines, centre, tuning);
    }
}

int FirstWordLength(const std::u16string& text)
{
    const std::size_t at = text.find_first_of(u"\t\n ");
    // The separator counts as part of the word: "to be" gives 3, and a text starting with a space
    // gives 1. The result is capped at the largest int.
    const std::size_t length = at == std::u16string::npos ? text.size() : at + 1;
    return static_cast<int>(std::min<std::size_t>(length, 2147483647));
}
