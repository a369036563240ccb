/*
 * Sorts a page's strokes into classes, groups the writing into lines, has each line recognised and
 * then hangs highlights and underlines on the resulting words. Recognize drives the steps, which
 * pass data on through the per-stroke vectors and the line height, so their order matters:
 * highlighters leave the writing before the height is estimated, and the underline test needs both
 * that height and the stroke boxes. A class of 0 or more is an index into the settings table and
 * marks writing; negative classes keep a stroke out of it. Attachment comes last, because it needs
 * words and fitted guide lines.
 */
#include "recognition/TextAreaAnalyzer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "ink/NumericConversions.h"
#include "ink/PageAreaList.h"
#include "ink/ProgressCallbacks.h"
#include "recognition/ProgressRangeAdapter.h"
#include "recognition/WordRecognizer.h"

namespace {

constexpr double kLineHeightPerTurningDistance = 1.10699;
constexpr double kUnderlineScoreLimit = 0.179318;
// Lies far above the limit, so a stroke with this score stays writing.
constexpr double kNoUnderline = 1000.0;
constexpr std::uint32_t kRgbMask = 0xffffff;

class KeepGoingProgress : public ProgressCallback {
public:
    bool Report(int, int) override { return true; }
};

// The vertical distances between the turning points of one stroke, walking
// from its end to its start; a flat run counts once, a single point gives none.
void CollectTurningDistances(const std::vector<Point>& points, std::vector<std::int64_t>& distances)
{
    // The unsigned size() - 2 below would wrap for an empty stroke.
    if (points.size() < 2) {
        return;
    }
    std::int64_t lastDistinct = points.back().y;
    std::int64_t lastTurning = points.back().y;
    // For y values 0, 10, 10, 3 the walk starts at 3, skips the first 10 it meets as flat, takes
    // the second as a turn (distance 7), and the start then adds 10.
    for (std::size_t i = points.size() - 2; i >= 1; --i) {
        const std::int64_t y = points[i].y;
        const std::int64_t predecessor = points[i - 1].y;
        if (y == predecessor) {
            continue;
        }
        const bool turns = (y < lastDistinct && y < predecessor) || (y > lastDistinct && y > predecessor);
        if (turns) {
            distances.push_back(std::llabs(y - lastTurning));
            lastTurning = y;
        }
        lastDistinct = y;
    }
    const std::int64_t first = points.front().y;
    if (first != lastDistinct) {
        distances.push_back(std::llabs(first - lastTurning));
    }
}

// Whether the box meets the window (edges included).
bool Meets(const IntRect& box, std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom)
{
    return !box.IsEmpty() && box.left <= right && box.right >= left && box.top <= bottom && box.bottom >= top;
}

// At least half of `other`'s width lies within [left, right].
bool CoversHalfOf(std::int64_t left, std::int64_t right, const IntRect& other)
{
    const std::int64_t overlap = std::min<std::int64_t>(right, other.right) - std::max<std::int64_t>(left, other.left);
    // Edges are inclusive, so this compares twice (overlap + 1) with the width: 0..4 covers five
    // of the ten columns 0..9, and 10 >= 10 passes.
    return 2 * overlap + 2 >= std::int64_t{other.right} - other.left + 1;
}

}  // namespace

void AddStrokeMoments(const std::vector<Point>& points, PointMoments& moments)
{
    if (points.empty()) {
        return;
    }
    moments.AddPoint(points.front().x, points.front().y);
    for (std::size_t i = 1; i < points.size(); ++i) {
        moments.AddSegment(points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    }
}

void TextAreaAnalyzer::SetStrokes(const StrokeList& strokes)
{
    // The cleared boxes make UnderlineStrokeScore answer kNoUnderline until MeasureStrokeBoxes has
    // run for this page.
    strokes_ = strokes;
    strokeClasses_.assign(strokes_.Count(), kIgnoredStroke);
    strokeBoxes_.clear();
    lines_.clear();
}

int TextAreaAnalyzer::StrokeClass(int strokeIndex) const
{
    if (strokeIndex < 0 || strokeIndex >= static_cast<int>(strokeClasses_.size())) {
        return kIgnoredStroke;
    }
    return strokeClasses_[static_cast<std::size_t>(strokeIndex)];
}

void TextAreaAnalyzer::SetStrokeClass(int strokeIndex, int strokeClass)
{
    if (strokeIndex >= 0 && strokeIndex < static_cast<int>(strokeClasses_.size())) {
        strokeClasses_[static_cast<std::size_t>(strokeIndex)] = strokeClass;
    }
}

int TextAreaAnalyzer::AssignStrokeAreas(const PageAreaList& areas, const AreaSettings& globalSettings)
{
    strokeClasses_.assign(strokes_.Count(), kIgnoredStroke);
    for (std::size_t i = 0; i < strokes_.Count(); ++i) {
        const AreaSettings& settings = areas.SettingsOfStroke(strokes_.strokes[i], globalSettings);
        if (settings.mode != AreaSettings::kFormattedTextMode) {
            continue;
        }
        int found = -1;
        // Equal settings must share one index, because TextLine counts engine runs by comparing
        // classes. The search starts at the newest entry, and indices already given out stay valid
        // because the table is only appended to.
        for (std::size_t k = settingsTable_.size(); k-- > 0;) {
            if (settingsTable_[k] == settings) {
                found = static_cast<int>(k);
                break;
            }
        }
        if (found < 0) {
            settingsTable_.push_back(settings);
            found = static_cast<int>(settingsTable_.size()) - 1;
        }
        strokeClasses_[i] = found;
    }
    return static_cast<int>(strokes_.Count());
}

bool TextAreaAnalyzer::Recognize(ProgressCallback* progress, int /*flag*/)
{
    lines_.clear();
    strokeClasses_.resize(strokes_.Count(), kIgnoredStroke);
    for (std::size_t i = 0; i < strokes_.Count(); ++i) {
        // Highlighters go first: their shapes would otherwise enter the line height and the text
        // lines.
        if (strokeClasses_[i] >= 0 && strokes_.strokes[i].IsTranslucent()) {
            strokeClasses_[i] = kHighlighterStroke;
        }
    }
    EstimateLineHeight();
    MeasureStrokeBoxes();
    // A score depends on boxes and the line height, not on classes, so reclassifying one stroke
    // here does not change the scores of later ones.
    for (std::size_t i = 0; i < strokes_.Count(); ++i) {
        if (strokeClasses_[i] >= 0 && UnderlineStrokeScore(static_cast<int>(i)) < kUnderlineScoreLimit) {
            strokeClasses_[i] = kUnderlineStroke;
        }
    }
    BuildTextLines();

    int runsExpected = 0;
    for (const TextLine& line : lines_) {
        runsExpected += line.EngineRunCount();
    }
    KeepGoingProgress keepGoing;
    ProgressRangeAdapter adapter(progress != nullptr ? *progress : keepGoing, runsExpected);
    WordRecognizer recognizer(adapter, false, true);
    for (TextLine& line : lines_) {
        if (!line.Recognize(recognizer)) {
            return false;
        }
    }
    // Wordless lines go before attachment, so they cannot win a stroke as its nearest line.
    std::erase_if(lines_, [](const TextLine& line) { return line.words.empty(); });
    AttachHighlights();
    AttachUnderlines();
    return true;
}

void TextAreaAnalyzer::EstimateLineHeight()
{
    std::vector<std::int64_t> distances;
    for (std::size_t i = 0; i < strokes_.Count(); ++i) {
        if (StrokeClass(static_cast<int>(i)) >= 0) {
            CollectTurningDistances(strokes_.strokes[i].Points(), distances);
        }
    }
    if (distances.empty()) {
        lineHeight_ = kDefaultLineHeight;
        return;
    }
    std::sort(distances.begin(), distances.end());
    // The index stays below the size: one distance gives 0, 50 give 48, so the very largest need
    // not set the height. Each distance is at least 1, since y runs one way between turns, which
    // keeps the height above zero for the divisions by it.
    const std::size_t at = distances.size() * 96 / 100;
    lineHeight_ = kLineHeightPerTurningDistance * static_cast<double>(distances[at]);
}

void TextAreaAnalyzer::MeasureStrokeBoxes()
{
    strokeBoxes_.clear();
    strokeBoxes_.reserve(strokes_.Count());
    for (const InkStroke& stroke : strokes_.strokes) {
        strokeBoxes_.push_back(stroke.path.BoundingBox());
    }
}

double TextAreaAnalyzer::UnderlineStrokeScore(int stroke) const
{
    if (stroke <= 0 || stroke >= static_cast<int>(strokeBoxes_.size())) {
        return kNoUnderline;  // the first stroke has no writing before it
    }
    const std::vector<Point>& points = strokes_.strokes[static_cast<std::size_t>(stroke)].Points();
    if (points.empty()) {
        return kNoUnderline;
    }
    const double h = lineHeight_;
    PointMoments moments;
    AddStrokeMoments(points, moments);
    const double m = moments.MeanY();
    const IntRect& box = strokeBoxes_[static_cast<std::size_t>(stroke)];
    const std::int64_t width = std::int64_t{box.right} - box.left + 1;
    // Each end window is a sixth of the stroke wide but at least about one line height: with h =
    // 60, a width of 600 gives 100 and a width of 240 gives 60.
    const std::int64_t k = std::max<std::int64_t>(width / 6, SaturatingToInt(h));
    // Writing is looked for from 3 to half a line height above the stroke's mean y; for m = 500
    // and h = 60 that is 320 to 470.
    const std::int64_t windowTop = SaturatingToInt(m - 3.0 * h);
    const std::int64_t windowBottom = SaturatingToInt(m - 0.5 * h);
    const std::int64_t leftWindowRight = std::int64_t{box.left} + k;
    const std::int64_t rightWindowLeft = std::int64_t{box.right} - k;

    bool leftServed = false;
    bool rightServed = false;
    for (int j = 0; j < stroke && !(leftServed && rightServed); ++j) {
        const IntRect& earlier = strokeBoxes_[static_cast<std::size_t>(j)];
        if (earlier.IsEmpty() || !CoversHalfOf(box.left, box.right, earlier)) {
            continue;
        }
        leftServed = leftServed || Meets(earlier, box.left, windowTop, leftWindowRight, windowBottom);
        rightServed = rightServed || Meets(earlier, rightWindowLeft, windowTop, box.right, windowBottom);
    }
    if (!leftServed || !rightServed) {
        return kNoUnderline;
    }
    const double w = static_cast<double>(width);
    const double levelness = 2.5 * moments.Orientation();
    const double shortness = 1.25 * h / w;
    // Three penalties add up: for a short, a tilted and a crooked stroke. Even a perfectly level,
    // straight one must be longer than about 2.95 line heights to fall below kUnderlineScoreLimit;
    // with h = 60 and w = 600 the shortness is 0.125 and adds about 0.016.
    return shortness * shortness + levelness * levelness + 666.6666666666666 * moments.LineResidual() / (w * w);
}

namespace {

// Each stroke of the class goes to the line nearest by the distance, when one
// is nearer than 1.0 (the first of equal distances).
template <typename Distance, typename Attach>
void AttachStrokesOfClass(const StrokeList& strokes, const TextAreaAnalyzer& analyzer, int strokeClass,
                          std::vector<TextLine>& lines, Distance distance, Attach attach)
{
    for (std::size_t i = 0; i < strokes.Count(); ++i) {
        const InkStroke& stroke = strokes.strokes[i];
        if (analyzer.StrokeClass(static_cast<int>(i)) != strokeClass || stroke.Points().empty()) {
            continue;
        }
        const IntRect box = stroke.path.BoundingBox();
        PointMoments moments;
        AddStrokeMoments(stroke.Points(), moments);
        const double m = moments.MeanY();
        TextLine* nearest = nullptr;
        // The distance functions return 1.0 for a line the stroke misses, and the strict
        // comparison below keeps such a line out.
        double nearestDistance = 1.0;
        for (TextLine& line : lines) {
            const double d = distance(line, box.left, box.right, m);
            if (d < nearestDistance) {
                nearestDistance = d;
                nearest = &line;
            }
        }
        if (nearest != nullptr) {
            attach(*nearest, box.left, box.right, stroke);
        }
    }
}

}  // namespace

void TextAreaAnalyzer::AttachHighlights()
{
    AttachStrokesOfClass(
        strokes_, *this, kHighlighterStroke, lines_,
        [](const TextLine& line, std::int32_t a, std::int32_t b, double m) { return line.HighlightDistance(a, b, m); },
        [](TextLine& line, std::int32_t a, std::int32_t b, const InkStroke& stroke) {
            // The mask keeps the low 24 bits of the pen colour. Strokes come in page order, so a
            // later highlight replaces the colour on words it shares with an earlier one.
            line.AddHighlight(a, b, stroke.pen.colour & kRgbMask);
        });
}

void TextAreaAnalyzer::AttachUnderlines()
{
    AttachStrokesOfClass(
        strokes_, *this, kUnderlineStroke, lines_,
        [](const TextLine& line, std::int32_t a, std::int32_t b, double m) { return line.UnderlineDistance(a, b, m); },
        [](TextLine& line, std::int32_t a, std::int32_t b, const InkStroke&) { line.AddUnderline(a, b); });
}
