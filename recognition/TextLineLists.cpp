/*
 * Decides whether a text line reads as a list item and writes its words accordingly.
 * FindListCandidates scores the labels of each style against the first words and keeps the
 * readings above zero in listCandidates. ReinforceListCandidates then raises those scores in place
 * from a candidate of another line, so it needs the list filled first, and BestListCandidate picks
 * from the result. Each candidate carries a word path, made while scoring, which WriteWords later
 * replays into the builder. SeparatorGap and RoomForFirstWord only measure ink and leave the
 * candidates alone.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "ink/text/LetterCase.h"
#include "recognition/FormattedTextBuilder.h"
#include "recognition/ListLabel.h"
#include "recognition/TextAreaAnalyzer.h"
#include "recognition/TextLine.h"
#include "recognition/WordInkExtent.h"

namespace {

// Exponents applied to a label's score. For scores between 0 and 1 a smaller exponent lifts the
// result closer to 1: a score of 0.5 becomes about 0.99 for the dash, 0.66 for another single
// character and 0.62 for two characters, while three characters keep 0.5.
constexpr double kDashLabelExponent = 0.01;
constexpr double kOneCharacterLabelExponent = 0.6;
constexpr double kTwoCharacterLabelExponent = 0.7;
// How fast the support of another line fades with the difference of the left edges: the factor is
// 1 at no shift, about 0.33 at one line height and about 0.01 at two.
constexpr double kReinforcementFalloff = 1.1;

const std::u16string kSpace = u" ";

// One way of reading a label from the first words: each piece is a part of
// the label, or the space word " ", read from the next word.
struct LabelVariant {
    std::vector<std::u16string> pieces;
};

// The other spelling of an arrow piece, empty when there is none.
std::u16string ArrowSpelling(const std::u16string& piece)
{
    if (piece == u"->") {
        return u"\u2192";
    }
    if (piece == u"\u2192") {
        return u"->";
    }
    if (piece == u"=>") {
        return u"\u21D2";
    }
    if (piece == u"\u21D2") {
        return u"=>";
    }
    // LabelPieceScore takes the empty result to mean that a single lookup is enough.
    return {};
}

// Lists the ways a label can be spread over words. With three words or more, "1." may be the word
// "1.", the words "1" and ".", or "1", " " and ".". A split is offered only when the line has a
// word for each of its pieces.
std::vector<LabelVariant> TwoCharacterVariants(const std::u16string& label, std::size_t wordCount)
{
    const std::u16string l0 = label.substr(0, 1);
    const std::u16string l1 = label.substr(1, 1);
    std::vector<LabelVariant> variants{{{label}}};
    if (wordCount >= 2) {
        variants.push_back({{l0, l1}});
    }
    if (wordCount >= 3) {
        variants.push_back({{l0, kSpace, l1}});
    }
    return variants;
}

// Same scheme for three characters, cut after the first, after the second or after both, with or
// without a space word at a cut. "10." in five words is "1", " ", "0", " ", ".".
std::vector<LabelVariant> ThreeCharacterVariants(const std::u16string& label, std::size_t wordCount)
{
    const std::u16string l0 = label.substr(0, 1);
    const std::u16string l1 = label.substr(1, 1);
    const std::u16string l2 = label.substr(2, 1);
    const std::u16string l0l1 = label.substr(0, 2);
    const std::u16string l1l2 = label.substr(1, 2);
    std::vector<LabelVariant> variants{{{label}}};
    if (wordCount >= 2) {
        variants.push_back({{l0, l1l2}});
        variants.push_back({{l0l1, l2}});
    }
    if (wordCount >= 3) {
        variants.push_back({{l0, l1, l2}});
        variants.push_back({{l0, kSpace, l1l2}});
        variants.push_back({{l0l1, kSpace, l2}});
    }
    if (wordCount >= 4) {
        variants.push_back({{l0, kSpace, l1, l2}});
        variants.push_back({{l0, l1, kSpace, l2}});
    }
    if (wordCount >= 5) {
        variants.push_back({{l0, kSpace, l1, kSpace, l2}});
    }
    return variants;
}

// The n-th root of the product of n piece scores.
double RootOfProduct(double product, std::size_t pieces)
{
    // The root makes readings with different piece counts comparable: pieces of 0.9 and 0.4 give
    // 0.6, not 0.36. A single piece of 0 still makes the whole reading 0.
    switch (pieces) {
    case 1: return product;
    case 2: return std::sqrt(product);
    case 3: return std::cbrt(product);
    default: return std::pow(product, 1.0 / static_cast<double>(pieces));
    }
}

}  // namespace

// Looks up one piece among the candidates of one word. A missing word or text gives 0.0 and index
// -1, and the zero rules out the whole reading in ScoreListLabel. For an arrow both spellings are
// tried, and the index belongs to the one whose score is returned, so the path leads to the text
// that was really found.
double TextLine::LabelPieceScore(const std::u16string& piece, int word, int& candidateIndex) const
{
    candidateIndex = -1;
    if (word < 0 || word >= static_cast<int>(words.size())) {
        return 0.0;
    }
    const WordCandidates& candidates = words[static_cast<std::size_t>(word)];
    const std::u16string other = ArrowSpelling(piece);
    if (other.empty()) {
        return candidates.FindCandidate(piece, candidateIndex);
    }
    // The ASCII spelling wins on equal scores.
    const bool asciiFirst = piece.size() == 2;
    // Both ASCII arrows have two characters and both symbols one, so the length tells which
    // spelling was passed in.
    const std::u16string& ascii = asciiFirst ? piece : other;
    const std::u16string& symbol = asciiFirst ? other : piece;
    int asciiIndex = -1;
    int symbolIndex = -1;
    const double asciiScore = candidates.FindCandidate(ascii, asciiIndex);
    const double symbolScore = candidates.FindCandidate(symbol, symbolIndex);
    if (symbolScore > asciiScore) {
        candidateIndex = symbolIndex;
        return symbolScore;
    }
    candidateIndex = asciiIndex;
    return asciiScore;
}

// Completes a path behind the label with the first candidate of each remaining word. A space is
// added when the next word starts with a letter or digit, so "1." followed directly by "Milk"
// comes out as "1. Milk"; a separator word brings its own space and gets none.
void TextLine::AppendRestOfPath(std::size_t from, std::vector<int>& path) const
{
    if (from < words.size()) {
        const std::u16string& text = words[from].candidates.empty() ? kSpace : words[from].candidates.front().text;
        if (!text.empty() && IsLetterOrDigit(text.front())) {
            path.push_back(ListCandidate::kWriteSpace);
        }
    }
    for (std::size_t i = from; i < words.size(); ++i) {
        path.push_back(0);
    }
}

ListCandidate TextLine::ScoreListLabel(int style, int index) const
{
    ListCandidate candidate;
    candidate.style = style;
    // Styles without numbering carry index -1; their index is not compared in
    // ReinforceListCandidates.
    candidate.index = style >= kFirstNumberedListStyle ? index : -1;
    // Style 0 is plain text: no label is looked for, and the line competes with the score of its
    // first word's best candidate.
    if (style == 0) {
        candidate.wordPath.assign(words.size(), 0);
        candidate.score = words.empty() || words.front().candidates.empty() ? 0.0 : words.front().candidates.front().score;
        return candidate;
    }
    const std::u16string label = ListLabel(style, index);
    std::vector<LabelVariant> variants;
    double exponent = 1.0;
    switch (label.size()) {
    case 1:
        variants.push_back({{label}});
        exponent = label == u"-" ? kDashLabelExponent : kOneCharacterLabelExponent;
        break;
    case 2:
        variants = TwoCharacterVariants(label, words.size());
        exponent = kTwoCharacterLabelExponent;
        break;
    case 3: variants = ThreeCharacterVariants(label, words.size()); break;
    // A label of another length cannot be split here; the negative score keeps it out of
    // listCandidates.
    default: candidate.score = -1.0; return candidate;
    }

    double best = 0.0;
    std::vector<int> bestPath;
    // Piece p is read from word p. For "1." written as the words "1" (0.9) and "." (0.4), the
    // whole-label variant scores 0, the split one 0.6, and the exponent 0.7 turns that into about
    // 0.70.
    for (std::size_t v = 0; v < variants.size(); ++v) {
        const std::vector<std::u16string>& pieces = variants[v].pieces;
        double product = 1.0;
        std::vector<int> path;
        for (std::size_t p = 0; p < pieces.size(); ++p) {
            int found = -1;
            product *= LabelPieceScore(pieces[p], static_cast<int>(p), found);
            // A space inside the label counts in the score, but its word is skipped when writing,
            // so "1", " ", "." is written as "1.".
            path.push_back(pieces[p] == kSpace ? ListCandidate::kSkipWord : found);
        }
        const double score = RootOfProduct(product, pieces.size());
        // The first variant is taken even at score 0, so there is a path in any case; on equal
        // scores the earlier variant, with fewer or as many pieces, stays.
        if (v == 0 || score > best) {
            best = score;
            bestPath = std::move(path);
        }
    }
    // The path has one entry per label word at this point, so its length is where the rest of the
    // line begins. It must be read before the move.
    const std::size_t labelWords = bestPath.size();
    candidate.wordPath = std::move(bestPath);
    AppendRestOfPath(labelWords, candidate.wordPath);
    candidate.score = std::pow(best, exponent);
    return candidate;
}

// Every way of reading a label takes its first character from word 0, so a
// word 0 without a candidate starting with it (or with the other spelling of
// an arrow) gives the label no score.
bool TextLine::FirstWordMayStartLabel(const std::u16string& label) const
{
    if (words.empty() || label.empty()) {
        return false;
    }
    const std::u16string other = ArrowSpelling(label);
    // Comparing first characters is only a quick filter: a candidate "->" lets the label "-"
    // through, and ScoreListLabel then decides on the full text.
    for (const TextCandidate& candidate : words.front().candidates) {
        if (!candidate.text.empty() &&
            (candidate.text.front() == label.front() || (!other.empty() && candidate.text.front() == other.front()))) {
            return true;
        }
    }
    return false;
}

void TextLine::FindListCandidates(int lineCount)
{
    listCandidates.clear();
    for (int style = 0; style < kListStyleCount; ++style) {
        const int indexes = style < kFirstNumberedListStyle ? 1 : lineCount;
        for (int index = 0; index < indexes; ++index) {
            const std::u16string label = ListLabel(style, index);
            // An empty label ends the numbering of this style; style 0 is exempt because it is
            // scored without a label.
            if (style != 0 && label.empty()) {
                break;
            }
            if (style != 0 && !FirstWordMayStartLabel(label)) {
                continue;  // every reading of it scores 0
            }
            ListCandidate candidate = ScoreListLabel(style, index);
            if (candidate.score > 0.0) {
                listCandidates.push_back(std::move(candidate));
            }
        }
    }
}

void TextLine::ReinforceListCandidates(const ListCandidate& f, const TextLine& other, int offset)
{
    const double h = LineHeight();
    const double leftShift = (static_cast<double>(inkBox.left) - static_cast<double>(other.inkBox.left)) / h;
    const double exponent = 1.0 - std::sqrt(f.score) * std::exp(-kReinforcementFalloff * leftShift * leftShift);
    for (ListCandidate& p : listCandidates) {
        if (p.style != f.style) {
            continue;
        }
        if (p.style >= kFirstNumberedListStyle) {
            const int advance = p.index - f.index;
            // A number may move by at most one per line, in the direction of the offset: with
            // offset 2 and f at index 0, indexes 1 and 2 follow; with offset -2 and f at index 3,
            // indexes 1 and 2 do. Offset 0 matches no numbered candidate.
            const bool follows = offset > 0 ? (advance > 0 && advance <= offset) : (advance >= offset && advance < 0);
            if (!follows) {
                continue;
            }
        }
        p.score = std::pow(p.score, exponent);
    }
}

int TextLine::BestListCandidate() const
{
    int best = -1;
    for (std::size_t i = 0; i < listCandidates.size(); ++i) {
        // On equal scores the later candidate wins. Style 0 is added first, so a list reading
        // beats plain text on a tie. An empty list gives -1.
        if (best < 0 || listCandidates[i].score >= listCandidates[static_cast<std::size_t>(best)].score) {
            best = static_cast<int>(i);
        }
    }
    return best;
}

// Measures the free width between all ink before the separator word and all ink after it. Ink
// ending at 120 and resuming at 150 gives 30; overlapping sides give 0, as does a separator at
// either end of the line.
double TextLine::SeparatorGap(int separator) const
{
    if (separator <= 0 || separator + 1 >= static_cast<int>(words.size())) {
        return 0.0;
    }
    IntRect before;
    IntRect after;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
        if (i == separator) {
            continue;
        }
        const IntRect extent = WordInkExtent(words[static_cast<std::size_t>(i)], strokeCopy);
        if (extent.IsEmpty()) {
            continue;
        }
        IntRect& side = i < separator ? before : after;
        side.Include(extent.left, extent.top);
        side.Include(extent.right, extent.bottom);
    }
    if (before.IsEmpty() || after.IsEmpty()) {
        return 0.0;  // no ink on one side: nothing to measure
    }
    return std::max(0.0, static_cast<double>(after.left) - static_cast<double>(before.right));
}

// The space, in line heights, that would remain if this line's first word stood at the end of the
// previous line; negative when it would not fit. Edge 1000, previous ink to 800, word 120, gap 30
// and height 50 give 1.0.
double TextLine::RoomForFirstWord(const TextLine& previous, double rightEdge, double wordGap) const
{
    return (rightEdge - (firstWordWidth + static_cast<double>(previous.inkBox.right) + wordGap)) / LineHeight();
}

void TextLine::WriteWords(const ListCandidate& candidate, FormattedTextBuilder& builder) const
{
    std::size_t current = 0;
    // Steps and words advance separately: a written space uses up no word, while a skipped word or
    // a candidate index uses one.
    for (const int step : candidate.wordPath) {
        if (current >= words.size()) {
            break;
        }
        const WordCandidates& word = words[current];
        if (step == ListCandidate::kSkipWord) {
            ++current;
        } else if (step == ListCandidate::kWriteSpace) {
            if (current == 0) {
                continue;
            }
            const WordCandidates& previous = words[current - 1];
            // The added space is highlighted or underlined only when the words on both sides
            // agree, so formatting does not run past its word.
            const std::uint32_t highlight = previous.highlightColour == word.highlightColour
                                                ? word.highlightColour
                                                : CharFormat::kNoHighlight;
            builder.AppendSpace(highlight, previous.underline && word.underline);
        } else if (step >= 0) {
            // A word without candidates still has step 0 in the path; it writes nothing but must
            // be passed to keep later steps aligned.
            if (static_cast<std::size_t>(step) < word.candidates.size()) {
                const int strokeCount = static_cast<int>(strokeCopy.Count());
                const PenStyle pen =
                    strokeCount == 0 ? PenStyle{}
                                     : strokeCopy.strokes[static_cast<std::size_t>(
                                                              std::clamp(word.firstStroke, 0, strokeCount - 1))]
                                           .pen;
                builder.SetFormat(CharFormat::FromPen(pen, word.highlightColour, word.underline));
                builder.AppendText(word.candidates[static_cast<std::size_t>(step)].text);
            }
            ++current;
        }
    }
}
