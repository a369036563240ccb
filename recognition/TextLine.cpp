/*
 * Holds the strokes of one line of writing while it is gathered, merged, put in order, recognised
 * and marked. The line stores indices into the strokes of its owner, which also supplies the
 * stroke classes, the settings and the line height, so the owner must outlive it. Gathering and
 * merging come before RepairStrokeOrder, and Recognize then copies the strokes in that order into
 * strokeCopy. The words refer to ink through strokeCopy and the guide lines are fitted to it, so
 * highlights and underlines can be measured and attached only after a successful Recognize.
 */
#include "recognition/TextLine.h"

#include <algorithm>
#include <cmath>

#include "ink/NumericConversions.h"
#include "ink/text/LetterCase.h"
#include "recognition/TextAreaAnalyzer.h"
#include "recognition/WordInkExtent.h"
#include "recognition/WordRecognizer.h"

namespace {

// The ink of one stroke of the line, for the order repair.
struct StrokePlace {
    bool hasInk = false;
    IntRect box;
    double meanX = 0.0;
};

StrokePlace PlaceOf(const InkStroke& stroke)
{
    StrokePlace place;
    if (stroke.Points().empty()) {
        return place;
    }
    PointMoments moments;
    AddStrokeMoments(stroke.Points(), moments);
    place.hasInk = true;
    place.box = stroke.path.BoundingBox();
    place.meanX = moments.MeanX();
    return place;
}

const std::u16string& TopText(const WordCandidates& word)
{
    static const std::u16string none;
    return word.candidates.empty() ? none : word.candidates.front().text;
}

bool IsSpaceWord(const WordCandidates& word)
{
    const std::u16string& text = TopText(word);
    return text.size() == 1 && IsSpaceChar(text[0]);
}

bool EndsInCjk(const WordCandidates& word)
{
    const std::u16string& text = TopText(word);
    return !text.empty() && IsCjkCharacter(text.back());
}

bool StartsWithCjk(const WordCandidates& word)
{
    const std::u16string& text = TopText(word);
    return !text.empty() && IsCjkCharacter(text.front());
}

// The engine reports the words of one run without the spaces between them.
// Written text needs them, so a space word goes between two words of a run,
// over the ink from the end of the one to the start of the other; words
// around a CJK character stay together, as CJK text has no spaces.
void InsertWordSpaces(std::vector<WordCandidates>& words)
{
    std::vector<WordCandidates> spaced;
    spaced.reserve(words.size() * 2);
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            const WordCandidates& before = spaced.back();  // words[i - 1], moved there
            const WordCandidates& after = words[i];
            if (!IsSpaceWord(before) && !IsSpaceWord(after) && !EndsInCjk(before) && !StartsWithCjk(after)) {
                WordCandidates space;
                space.firstStroke = before.lastStroke;
                space.firstPoint = before.lastPoint;
                space.lastStroke = after.firstStroke;
                space.lastPoint = after.firstPoint;
                space.component = after.component;
                space.candidates.emplace_back(u" ", 1, 1.0);
                spaced.push_back(std::move(space));
            }
        }
        spaced.push_back(std::move(words[i]));
    }
    words = std::move(spaced);
}

// At least half of the word's ink width lies within [a, b].
bool Covers(std::int32_t a, std::int32_t b, const IntRect& extent)
{
    if (extent.IsEmpty()) {
        return false;
    }
    const std::int64_t overlap = std::min<std::int64_t>(b, extent.right) - std::max<std::int64_t>(a, extent.left);
    return 2 * overlap + 2 >= std::int64_t{extent.right} - extent.left + 1;
}

// The stroke covers less than half of its own width of the box.
bool MissesBox(std::int32_t a, std::int32_t b, const IntRect& box)
{
    // Measured against the stroke's own width, whereas Covers measures against the word's. A
    // stroke 0..99 over a wide box starting at 60 has overlap 39, and 80 < 100 means a miss; a box
    // starting at 50 gives 100, which is no miss.
    const std::int64_t overlap = std::min<std::int64_t>(b, box.right) - std::max<std::int64_t>(a, box.left);
    return 2 * overlap + 2 < std::int64_t{b} - a + 1;
}

}  // namespace

double TextLine::LineHeight() const { return owner->LineHeight(); }

void TextLine::AddStroke(int strokeIndex)
{
    strokeIndices.push_back(strokeIndex);
    const std::vector<Point>& points = owner->Strokes().strokes[static_cast<std::size_t>(strokeIndex)].Points();
    AddStrokeMoments(points, moments);
    for (const Point& point : points) {
        inkBox.Include(point.x, point.y);
    }
}

double TextLine::MeanX() const { return moments.w > 0.0 ? moments.MeanX() : 0.0; }

double TextLine::MeanY() const { return moments.w > 0.0 ? moments.MeanY() : 0.0; }

void TextLine::Merge(const TextLine& other)
{
    // This comparison must precede moments.Add, which shifts this line's own mean. Equal means put
    // the other line's strokes in front.
    if (other.MeanX() > MeanX()) {
        strokeIndices.insert(strokeIndices.end(), other.strokeIndices.begin(), other.strokeIndices.end());
    } else {
        strokeIndices.insert(strokeIndices.begin(), other.strokeIndices.begin(), other.strokeIndices.end());
    }
    moments.Add(other.moments);
    if (!other.inkBox.IsEmpty()) {
        inkBox.Include(other.inkBox.left, other.inkBox.top);
        inkBox.Include(other.inkBox.right, other.inkBox.bottom);
    }
}

void TextLine::RepairStrokeOrder()
{
    // Starts again from page order, which drops the order Merge left behind.
    std::sort(strokeIndices.begin(), strokeIndices.end());
    const double h = LineHeight();
    std::vector<StrokePlace> places;
    places.reserve(strokeIndices.size());
    for (const int index : strokeIndices) {
        places.push_back(PlaceOf(owner->Strokes().strokes[static_cast<std::size_t>(index)]));
    }
    // Strokes without points have no place: they neither move nor make others move.
    for (std::size_t at = 0; at < strokeIndices.size(); ++at) {
        const StrokePlace place = places[at];
        if (!place.hasInk) {
            continue;
        }
        // Moving needs a clear gap: some earlier stroke must begin more than one line height right
        // of this stroke's right edge. With h = 60, boxes starting at 0, 200 and 380 and a late
        // stroke ending at 100, the limit is 160, so the scan stops at the second stroke. If the
        // first stroke's mean lies left of the late one's, the order becomes 0, 3, 1, 2.
        const double limit = static_cast<double>(place.box.right) + h;
        std::size_t j = 0;
        while (j < at && !(places[j].hasInk && static_cast<double>(places[j].box.left) > limit)) {
            ++j;
        }
        if (j == at) {
            continue;
        }
        std::size_t to = j;  // just after the stroke where the scan stops
        // Slides further left past strokes with a greater mean x, halting at one without ink.
        while (to > 0 && places[to - 1].hasInk && places[to - 1].meanX > place.meanX) {
            --to;
        }
        const int index = strokeIndices[at];
        // Since to < at, the erase does not shift the target, and both vectors change alike so
        // that they stay parallel.
        strokeIndices.erase(strokeIndices.begin() + static_cast<std::ptrdiff_t>(at));
        places.erase(places.begin() + static_cast<std::ptrdiff_t>(at));
        strokeIndices.insert(strokeIndices.begin() + static_cast<std::ptrdiff_t>(to), index);
        places.insert(places.begin() + static_cast<std::ptrdiff_t>(to), place);
    }
}

int TextLine::EngineRunCount() const
{
    int runs = 1;
    for (std::size_t i = 1; i < strokeIndices.size(); ++i) {
        // Classes 0, 0, 1, 0 make three runs: returning to earlier settings starts a new one.
        if (owner->StrokeClass(strokeIndices[i]) != owner->StrokeClass(strokeIndices[i - 1])) {
            ++runs;
        }
    }
    return runs;
}

bool TextLine::Recognize(WordRecognizer& recognizer)
{
    recognizer.Reset();
    strokeCopy.strokes.clear();
    const std::vector<AreaSettings>& table = owner->SettingsTable();
    for (const int index : strokeIndices) {
        const int settingsIndex = owner->StrokeClass(index);
        const AreaSettings settings = settingsIndex >= 0 && settingsIndex < static_cast<int>(table.size())
                                          ? table[static_cast<std::size_t>(settingsIndex)]
                                          : AreaSettings{};
        const InkStroke& stroke = owner->Strokes().strokes[static_cast<std::size_t>(index)];
        recognizer.Use(settings.language, settings.style);
        recognizer.BeginStroke();
        for (const Point& point : stroke.Points()) {
            recognizer.AddPoint(point.x, point.y);
        }
        recognizer.EndStroke();
        // Strokes without points are copied too, so positions here match the strokes begun in the
        // recogniser.
        strokeCopy.strokes.push_back(stroke);
    }
    if (!recognizer.Finish()) {
        return false;
    }
    recognizer.TakeWords(words);
    // Spaces must be in before MeasureFirstWord, which takes them as the end of the first word.
    InsertWordSpaces(words);
    MeasureFirstWord();
    return true;
}

void TextLine::MeasureFirstWord()
{
    firstWordWidth = 0;
    if (!words.empty()) {
        std::size_t last = 0;
        // The first word also ends where a CJK character stands on either side of a boundary, so a
        // line whose first entry ends in CJK text measures just that entry.
        while (last + 1 < words.size() && TopText(words[last + 1]) != u" " && !EndsInCjk(words[last]) &&
               !StartsWithCjk(words[last + 1])) {
            ++last;
        }
        const IntRect extent = InkExtentBetween(words.front(), words[last], strokeCopy);
        if (!extent.IsEmpty()) {
            firstWordWidth = SaturatingToInt(std::int64_t{extent.right} - extent.left + 1);
        }
    }
    guides.Fit(strokeCopy);
}

double TextLine::HighlightDistance(std::int32_t a, std::int32_t b, double m) const
{
    if (MissesBox(a, b, inkBox)) {
        return 1.0;
    }
    const auto middle = [this](double x) {
        return (guides.GuideY(x, LineGuideModel::kBase) + guides.GuideY(x, LineGuideModel::kMean)) / 2.0;
    };
    // The stroke is taken as level at m and compared at both its ends with the height halfway
    // between the two guides, averaged in line heights. With h = 60 and middles 70 and 90, m = 80
    // gives (10 + 10) / 120, about 0.17.
    return (std::abs(middle(b) - m) + std::abs(middle(a) - m)) / (2.0 * LineHeight());
}

double TextLine::UnderlineDistance(std::int32_t a, std::int32_t b, double m) const
{
    if (MissesBox(a, b, inkBox)) {
        return 1.0;
    }
    const double h = LineHeight();
    // An underline is expected half a line height below the base guide: base 100 and h = 60 give
    // 130, and a mean of 115 then scores 30 / 120 = 0.25.
    const auto expected = [this, h](double x) { return guides.GuideY(x, LineGuideModel::kBase) + h / 2.0; };
    return (std::abs(expected(b) - m) + std::abs(expected(a) - m)) / (2.0 * h);
}

void TextLine::AddHighlight(std::int32_t a, std::int32_t b, std::uint32_t colour) { SetCovered(a, b, false, colour); }

void TextLine::AddUnderline(std::int32_t a, std::int32_t b) { SetCovered(a, b, true, 0); }

// A space is marked only between two covered words, so a highlight or an
// underline never hangs over the space after the last word.
void TextLine::SetCovered(std::int32_t a, std::int32_t b, bool underline, std::uint32_t colour)
{
    std::vector<bool> covered(words.size(), false);
    // Coverage of all words is settled first, because the test for a space looks at words after it
    // too.
    for (std::size_t i = 0; i < words.size(); ++i) {
        covered[i] = Covers(a, b, WordInkExtent(words[i], strokeCopy));
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (!covered[i]) {
            continue;
        }
        if (IsSpaceWord(words[i])) {
            // Any covered entry on each side will do, not just the direct neighbour. If a stroke
            // covers a word, the space after it and nothing more, `after` is false and the space
            // stays unmarked.
            const bool before = std::find(covered.begin(), covered.begin() + static_cast<std::ptrdiff_t>(i), true) !=
                                covered.begin() + static_cast<std::ptrdiff_t>(i);
            const bool after = std::find(covered.begin() + static_cast<std::ptrdiff_t>(i) + 1, covered.end(), true) !=
                               covered.end();
            if (!before || !after) {
                continue;
            }
        }
        // Each mark leaves the other alone, so a word can carry both.
        if (underline) {
            words[i].underline = true;
        } else {
            words[i].highlightColour = colour;
        }
    }
}
