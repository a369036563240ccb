/*
 * Turns the analysed lines of a text area into formatted paragraphs. List candidates are found for
 * each line and strengthened by those of the other lines; then each line is judged to start a
 * paragraph or continue the previous one. The outcome is first stored as a sequence of steps,
 * because indent levels come from clustering the left edges of all paragraphs and must be known
 * before the first line is written. A second loop plays the sequence into the builder.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "ink/text/LetterCase.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/TextAreaAnalyzer.h"

namespace {

constexpr double kWordGapPerSeparatorGap = 1.9;
constexpr double kWordGapWithoutSeparators = 0.5;  // line heights
constexpr std::size_t kTypicalSpacingPercent = 31;
constexpr double kFullLineWidth = 11.0;    // line heights
constexpr double kParagraphSpacing = 1.4;  // typical spacings
constexpr double kEmptyLineSpacing = 1.6;  // typical spacings
constexpr double kLeastRoom = 0.1;
constexpr double kIndentClusterWidth = 2.3;  // line heights

enum class Step { ParagraphEnd, JoiningSpace, Line };

struct SequenceItem {
    Step step;
    std::size_t line;  // the line written, or the line after the space
};

const std::u16string& TopText(const WordCandidates& word)
{
    // A static string, so that the returned reference stays valid for a word without candidates.
    static const std::u16string none;
    return word.candidates.empty() ? none : word.candidates.front().text;
}

// The page's word gap: from the gaps at the separator words when there are
// enough of them, else half a line height.
double WordGap(const std::vector<TextLine>& lines, double h)
{
    std::size_t words = 0;
    std::size_t separators = 0;
    double gapSum = 0.0;
    for (const TextLine& line : lines) {
        words += line.words.size();
        for (std::size_t i = 0; i < line.words.size(); ++i) {
            if (TopText(line.words[i]) == u" ") {
                gapSum += line.SeparatorGap(static_cast<int>(i));
                ++separators;
            }
        }
    }
    // Separators must make up more than 10/31 of all words, themselves included. Two words and one
    // separator pass, as 31 > 30; one separator among four words does not, as 31 < 40. With no
    // separators the test fails, so the division below never has a zero divisor.
    if (31 * separators > 10 * words) {
        return gapSum * kWordGapPerSeparatorGap / static_cast<double>(separators);
    }
    return kWordGapWithoutSeparators * h;
}

// The spacing at the 31st percentile of the mean-y differences of consecutive
// lines; 0 for one line.
double TypicalSpacing(const std::vector<TextLine>& lines)
{
    std::vector<double> spacings;
    for (std::size_t i = 1; i < lines.size(); ++i) {
        spacings.push_back(lines[i].MeanY() - lines[i - 1].MeanY());
    }
    if (spacings.empty()) {
        return 0.0;
    }
    std::sort(spacings.begin(), spacings.end());
    // The index rounds down: 10 spacings give index 3, and up to 3 spacings give index 0, the
    // smallest. It stays below the size because the percentage is under 100.
    return spacings[spacings.size() * kTypicalSpacingPercent / 100];
}

}  // namespace

// Splits the sorted starts into clusters at the lowest total cost, where a cluster costs 1 plus
// the square of its spread over `width`. Returned are the last starts of all clusters but the
// rightmost. With a line height of 10 the width is 23, and starts 0, 5 and 40 cost 2.05 as {0, 5}
// and {40} but 4.02 as one cluster, so the result is {5}.
std::vector<double> FindIndentLevels(std::vector<double> starts, double lineHeight)
{
    std::sort(starts.begin(), starts.end());
    const std::size_t m = starts.size();
    std::vector<double> boundaries;
    if (m == 0) {
        return boundaries;
    }
    const double width = kIndentClusterWidth * lineHeight;
    std::vector<double> best(m, 0.0);
    std::vector<std::size_t> clusterStart(m, 0);
    for (std::size_t j = 0; j < m; ++j) {
        for (std::size_t k = 0; k <= j; ++k) {
            const double spread = (starts[j] - starts[k]) / width;
            // The cheapest split of starts 0 to j whose last cluster begins at k: the best cost of
            // everything before k, plus this cluster.
            const double total = (k == 0 ? 0.0 : best[k - 1]) + spread * spread + 1.0;
            if (k == 0 || total < best[j]) {  // strict: equal totals keep the wider cluster
                best[j] = total;
                clusterStart[j] = k;
            }
        }
    }
    // Walks back from the last cluster to the first. A cluster starts at or before its last
    // member, so `end` shrinks each time and the loop ends.
    for (std::size_t end = m; end > 0;) {
        const std::size_t k = clusterStart[end - 1];
        if (end < m) {
            boundaries.push_back(starts[end - 1]);
        }
        end = k;
    }
    std::sort(boundaries.begin(), boundaries.end());
    return boundaries;
}

// Counts the boundaries below x. A start equal to a boundary belongs to the cluster that it
// closes, so with {5} both 0 and 5 give level 0 and 40 gives level 1.
int IndentLevelOf(const std::vector<double>& boundaries, double x)
{
    return static_cast<int>(std::lower_bound(boundaries.begin(), boundaries.end(), x) - boundaries.begin());
}

void TextAreaAnalyzer::WriteFormattedText(FormattedTextBuilder& builder, bool keepLineReturns)
{
    if (lines_.empty()) {
        return;
    }
    const double h = lineHeight_;
    const int lineCount = static_cast<int>(lines_.size());
    for (TextLine& line : lines_) {
        line.FindListCandidates(lineCount);
    }
    // Reinforcement reads from this copy, so each line receives the evidence as first found.
    // Reading lines_ itself would let changes build on each other and make the result depend on
    // line order.
    const std::vector<TextLine> before = lines_;
    for (std::size_t w = 0; w < before.size(); ++w) {
        for (const ListCandidate& f : before[w].listCandidates) {
            if (f.style <= 0) {
                continue;
            }
            for (std::size_t i = 0; i < lines_.size(); ++i) {
                if (i != w) {
                    lines_[i].ReinforceListCandidates(f, before[w], static_cast<int>(i) - static_cast<int>(w));
                }
            }
        }
    }

    double rightEdge = -2147483648.0;
    for (const TextLine& line : lines_) {
        rightEdge = std::max(rightEdge, static_cast<double>(line.inkBox.right));
    }
    const double wordGap = WordGap(lines_, h);
    // Spacings of 0 or less would divide by zero below; the line height stands in.
    const double typical = TypicalSpacing(lines_);
    const double s = typical > 0.0 ? typical : h;

    std::vector<SequenceItem> sequence{{Step::Line, 0}};
    std::vector<double> paragraphStarts{static_cast<double>(lines_[0].inkBox.left)};
    for (std::size_t i = 1; i < lines_.size(); ++i) {
        const TextLine& previous = lines_[i - 1];
        const TextLine& line = lines_[i];
        const double dy = line.MeanY() - previous.MeanY();
        const double room = line.RoomForFirstWord(previous, rightEdge, wordGap);
        // The spacing beyond 1.4 typical spacings, in typical spacings; negative for lines closer
        // than that.
        const double u = (dy - kParagraphSpacing * s) / s;
        const int best = line.BestListCandidate();
        const bool startsListItem = best >= 0 && line.listCandidates[static_cast<std::size_t>(best)].style > 0;
        const double previousWidth =
            static_cast<double>(previous.inkBox.right) - static_cast<double>(previous.inkBox.left);
        // Short previous lines end their paragraph whatever the spacing. Otherwise room and
        // spacing are weighed together: with dy equal to s, u is -0.4 and adds -0.56, so the room
        // must exceed 0.56. With dy at 1.4 * s, u is 0 and the floor of 0.1 alone is enough.
        const bool newParagraph = keepLineReturns || startsListItem || previousWidth < kFullLineWidth * h ||
                                  std::max(room, kLeastRoom) + kParagraphSpacing * u > 0.0;
        if (newParagraph) {
            sequence.push_back({Step::ParagraphEnd, i});
            // A second paragraph end writes an empty paragraph for a wide gap: with s at 50, a dy
            // above 80.
            if (dy > kEmptyLineSpacing * s) {
                sequence.push_back({Step::ParagraphEnd, i});
            }
            paragraphStarts.push_back(static_cast<double>(line.inkBox.left));
        } else {
            // A CJK character on either side of the line break is enough to join the lines without
            // a space.
            const bool cjkJoin = (!previous.words.empty() && !TopText(previous.words.back()).empty() &&
                                  IsCjkCharacter(TopText(previous.words.back()).back())) ||
                                 (!line.words.empty() && !TopText(line.words.front()).empty() &&
                                  IsCjkCharacter(TopText(line.words.front()).front()));
            if (!cjkJoin) {
                sequence.push_back({Step::JoiningSpace, i});
            }
        }
        sequence.push_back({Step::Line, i});
    }
    // Only lines that open a paragraph are clustered, since continuing lines get no indent.
    const std::vector<double> boundaries = FindIndentLevels(paragraphStarts, h);

    bool opensParagraph = true;
    for (const SequenceItem& item : sequence) {
        const TextLine& line = lines_[item.line];
        switch (item.step) {
        case Step::ParagraphEnd:
            builder.NewLine();
            opensParagraph = true;
            break;
        case Step::JoiningSpace: {
            const TextLine& previous = lines_[item.line - 1];
            // front and back need a word on both sides, so a line without words gets a plain
            // space.
            if (previous.words.empty() || line.words.empty()) {
                builder.AppendSpace(CharFormat::kNoHighlight, false);
                break;
            }
            const WordCandidates& last = previous.words.back();
            const WordCandidates& first = line.words.front();
            // The space carries a highlight or underline only if both neighbours share it, so that
            // marking runs on across the joined lines but does not spill past its end.
            builder.AppendSpace(last.highlightColour == first.highlightColour ? first.highlightColour
                                                                               : CharFormat::kNoHighlight,
                                last.underline && first.underline);
            break;
        }
        case Step::Line: {
            if (opensParagraph) {
                // This left edge was among the clustered starts, so the level fits the boundaries.
                // One tab is written per level.
                const int level = IndentLevelOf(boundaries, static_cast<double>(line.inkBox.left));
                builder.AppendText(std::u16string(static_cast<std::size_t>(level), u'\t'));
                opensParagraph = false;
            }
            const int best = line.BestListCandidate();
            if (best >= 0) {
                line.WriteWords(line.listCandidates[static_cast<std::size_t>(best)], builder);
            } else {
                // No candidate at all (a first word without a positive score):
                // the line is still written, every word with its best reading.
                ListCandidate plain;
                plain.wordPath.assign(line.words.size(), 0);
                line.WriteWords(plain, builder);
            }
            break;
        }
        }
    }
}
