/*
 * Runs TextLineGrouper over many inks and recomputes its line ends and costs with PlainGrouper, a
 * dynamic programme that grows a line stroke by stroke from each start. PlainGrouper reads the
 * grouper's own stroke records, so an error inside a record would show on neither side; what is
 * compared is the merging, the cost terms, the crossings and the choice of ends. Costs must agree
 * in each bit, so the order of the floating-point operations in PlainGrouper is part of the test,
 * and regrouping a sum there can make it fail.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ink/StrokeList.h"
#include "layout/textlines/TextLineGrouper.h"
#include "testing/layout/SearchInk.h"
#include "testing/ink/SyntheticHandwriting.h"

// The grouper looks up the strokes that may cross a line in a tree of their
// boxes. These tests compare it, bit for bit, with a plain programme that
// passes every stroke outside the line to the crossing count, on inks where
// lines cross, touch and overlap other ink.
namespace {

// A line from stroke 0 may take stroke 61 but not stroke 62.
constexpr std::size_t kMaxLineStrokes = 62;

// Edges are inclusive: a box that starts at x 100 overlaps one that ends there, and one that
// starts at 101 does not.
bool Overlap(const IntRect& a, const IntRect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

// An empty box is passed over, so that its coordinates do not stretch the result.
IntRect Union(const IntRect& a, const IntRect& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    if (b.IsEmpty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right), std::max(a.bottom, b.bottom)};
}

// The dynamic programme step by step over the grouper's own stroke records
// (their histograms, boxes, moments and weights), with the crossing count
// taken over every stroke.
class PlainGrouper {
public:
    // Keeps a reference to the records and the pointer to the flags, so both must outlive this
    // object. Null flags mean that strokes are not told apart, which differs from a flag vector
    // that is too short.
    PlainGrouper(const std::vector<TextLineStroke>& strokes, int writingSize, const std::vector<std::uint8_t>* flags)
        : strokes_(strokes), s_(writingSize), flags_(flags)
    {
    }

    // best_[i] is the least cost of dividing strokes i to n - 1 into lines, and end_[i] the last
    // stroke of the line that starts at i. The loop runs backwards because a line i..j needs
    // best_[j + 1]; best_[n] = 0 stands for no strokes left. With n = 0 the body is not entered.
    void Run(std::size_t n)
    {
        best_.assign(n + 1, 0.0);
        end_.assign(n + 1, -1);
        for (std::size_t i = n; i-- > 0;) {
            Start(i);
            end_[i] = static_cast<int>(i);
            double cost = LineCost() + best_[i + 1];
            // A line is a run of consecutive strokes, so the first stroke that Extend refuses ends
            // the search for this start. LineCost then speaks of the line up to j, as Extend has
            // just updated it.
            for (std::size_t j = i + 1; j < n && Extend(j); ++j) {
                const double c = LineCost() + best_[j + 1];
                // The strict comparison keeps the shorter of two equally cheap lines, as it was
                // tried first. Ties must be settled this way for the line ends to agree.
                if (c < cost) {
                    cost = c;
                    end_[i] = static_cast<int>(j);
                }
            }
            best_[i] = cost;
        }
    }

    // Prices one line by itself and works without Run. It replaces the state of the current line
    // but leaves best_ and end_ alone. Infinity means that flags, pen or length forbid the line.
    double CostOf(std::size_t first, std::size_t last)
    {
        Start(first);
        for (std::size_t j = first + 1; j <= last; ++j) {
            if (!Extend(j)) {
                return std::numeric_limits<double>::infinity();
            }
        }
        return LineCost();
    }

    const std::vector<double>& Best() const { return best_; }
    const std::vector<int>& Ends() const { return end_; }

private:
    // Callers test flags_ for null first. A stroke past the end of the vector counts as not
    // flagged.
    bool Flagged(std::size_t k) const { return k < flags_->size() && (*flags_)[k] != 0; }

    // Makes a line of one stroke without asking for its flag, so a stroke that is not flagged
    // still gets a line of its own, though Extend will not lengthen it.
    void Start(std::size_t i)
    {
        const TextLineStroke& record = strokes_[i];
        start_ = i;
        last_ = i;
        histogram_ = record.histogram;
        box_ = record.box;
        moments_ = record.moments;
        textWeight_ = record.textWeight;
        backtrack_ = 0.0;
        gap_ = 0.0;
        Update();
    }

    // The refusals all come before the first change, so after false the state still describes the
    // line without j. With flags, both the first stroke and j must be flagged. The gap and the
    // backtrack are measured against box_.right and therefore have to precede the union with the
    // new box.
    bool Extend(std::size_t j)
    {
        if (flags_ != nullptr && (!Flagged(start_) || !Flagged(j))) {
            return false;
        }
        if (j - start_ + 1 > kMaxLineStrokes) {
            return false;
        }
        const TextLineStroke& record = strokes_[j];
        if (record.stroke->pen.Differs(strokes_[start_].stroke->pen)) {
            return false;
        }
        histogram_.Merge(record.histogram);
        // A line or a stroke without points has no gap and no backtrack.
        if (!box_.IsEmpty() && !record.box.IsEmpty()) {
            // Subtracted as doubles, since the difference of two extreme coordinates does not fit
            // in 32 bits. From a right end of 30 to a left side of 35 the gap adds 25.
            const double d = static_cast<double>(record.box.left) - static_cast<double>(box_.right);
            if (d > 0.0) {
                gap_ += d * d;
            }
            Backtrack(record.stroke->path.points, box_.right);
        }
        box_ = Union(box_, record.box);
        moments_.Add(record.moments);
        textWeight_ += record.textWeight;
        last_ = j;
        Update();
        return true;
    }

    // Charges the ink of a new stroke that lies left of the line's right end, by twice its length
    // times its mean distance from that end. With the end at 100, a flat segment from 90 to 110
    // has half its length of 20 on the left and adds 20 x 0.5 x (200 - 100 - 90) = 100. A single
    // point has no length and pays 10 per unit instead.
    void Backtrack(const std::vector<Point>& points, std::int32_t maxX)
    {
        const double X = maxX;
        if (points.size() == 1) {
            if (points[0].x < maxX) {
                backtrack_ += 10.0 * (X - points[0].x);
            }
            return;
        }
        for (std::size_t i = 1; i < points.size(); ++i) {
            const double a = std::min(points[i - 1].x, points[i].x);
            const double b = std::max(points[i - 1].x, points[i].x);
            if (a < X) {
                const double m = std::min(b, X);
                // A vertical segment lies wholly on one side, and the case also avoids dividing 0
                // by 0.
                const double share = b == a ? 1.0 : (m - a) / (b - a);
                const double length = std::sqrt(SquaredDistance2d(Point2d(points[i - 1]), Point2d(points[i])));
                backtrack_ += length * share * (2.0 * X - m - a);
            }
        }
    }

    // Recomputes the cost from the sums gathered so far, so it must run after each change to them.
    // The shape terms are divided by the squared writing size, while each crossing adds a full 1.
    void Update()
    {
        const double s = s_;
        double c = 0.1 * histogram_.Penalty() + 0.0033 * backtrack_;
        if (moments_.w > 0.0) {
            c += 0.0001 * (moments_.syy - moments_.sy * moments_.sy / moments_.w);
        }
        c += 0.0035 * gap_;
        const double h = box_.IsEmpty() ? 0.0 : static_cast<double>(box_.bottom) - static_cast<double>(box_.top);
        // The last term makes flat lines dear: with s = 10 a height of 0 costs 10 and a height of
        // 9 costs 0.1.
        c = c / (s * s) + 0.1 * s * s / ((h + 1.0) * (h + 1.0));
        cost_ = c + Crossings();
    }

    // Looks at all strokes outside the line, also those past the n given to Run. The negated
    // comparison makes a NaN end here too.
    int Crossings() const
    {
        if (!(moments_.w > 0.0)) {
            return 0;
        }
        int count = 0;
        for (std::size_t k = 0; k < strokes_.size(); ++k) {
            if (k < start_ || k > last_) {
                count += StrokeCrossings(k);
            }
        }
        return count;
    }

    // Counts the segments that meet the line's mean y between its box's left side plus s and right
    // side minus s. In a box narrower than 2 s these limits change places: for x 0..15 and s = 10
    // they are 10 and 5, and a segment counts only if it starts before 5 and ends after 10.
    int StrokeCrossings(std::size_t k) const
    {
        if ((flags_ != nullptr && Flagged(k)) || !Overlap(strokes_[k].box, box_)) {
            return 0;
        }
        const double Y = moments_.MeanY();
        const double innerLeft = static_cast<double>(box_.left) + s_;
        const double innerRight = static_cast<double>(box_.right) - s_;
        const std::vector<Point>& points = strokes_[k].stroke->path.points;
        int count = 0;
        for (std::size_t i = 1; i < points.size(); ++i) {
            Point2d a(points[i - 1]);
            Point2d b(points[i]);
            // Puts the left end first. A segment that passes the next test and starts before
            // innerLeft ends beyond it, so the divisions below have a positive divisor.
            if (b.x < a.x) {
                std::swap(a, b);
            }
            if (a.x >= innerRight || b.x <= innerLeft) {
                continue;
            }
            double ya = a.y;
            double yb = b.y;
            // Cuts the segment to the inner range, both times from the uncut ends. From (-50, -40)
            // to (150, 40) with the range 10..90, y runs from -16 to 16, which spans a mean y of
            // 0.
            if (a.x < innerLeft) {
                ya = a.y + (b.y - a.y) * (innerLeft - a.x) / (b.x - a.x);
            }
            if (b.x > innerRight) {
                yb = a.y + (b.y - a.y) * (innerRight - a.x) / (b.x - a.x);
            }
            // Both ends count, so a joint lying exactly on the mean y counts once for each of its
            // two segments.
            if (std::min(ya, yb) <= Y && Y <= std::max(ya, yb)) {
                ++count;
            }
        }
        return count;
    }

    // The constant 1 is charged for each line, so joining two lines saves 1 before the other terms
    // change.
    double LineCost() const { return cost_ + 1.0 - textWeight_; }

    const std::vector<TextLineStroke>& strokes_;
    double s_;
    const std::vector<std::uint8_t>* flags_;
    std::vector<double> best_;
    std::vector<int> end_;
    // From here on the fields describe the line start_..last_ that Start began and Extend
    // lengthened; cost_ is valid after Update.
    std::size_t start_ = 0;
    std::size_t last_ = 0;
    ProjectionHistogram histogram_;
    IntRect box_;
    PointMoments moments_;
    double textWeight_ = 0.0;
    double backtrack_ = 0.0;
    double gap_ = 0.0;
    double cost_ = 0.0;
};

// Comparing bits tells 0.0 from -0.0 and lets identical NaNs agree, which comparing doubles would
// not.
std::uint64_t Bits(double value)
{
    return std::bit_cast<std::uint64_t>(value);
}

// The flags matter only when withFlags is set, so an empty vector can still be passed on as flags
// that cover no stroke. A negative n means all strokes.
struct Ink {
    std::string name;
    StrokeList strokes;
    int writingSize = 16;
    // Flags given when set; they may be fewer than the strokes.
    std::vector<std::uint8_t> flags;
    bool withFlags = false;
    // Run over the first n strokes; the rest still cross.
    int n = -1;
};

Ink Unflagged(std::string name, StrokeList strokes, int writingSize)
{
    Ink ink;
    ink.name = std::move(name);
    ink.strokes = std::move(strokes);
    ink.writingSize = writingSize;
    return ink;
}

Ink Flagged(std::string name, StrokeList strokes, int writingSize, std::vector<std::uint8_t> flags)
{
    Ink ink = Unflagged(std::move(name), std::move(strokes), writingSize);
    ink.flags = std::move(flags);
    ink.withFlags = true;
    return ink;
}

// Runs the grouper and the plain programme and compares every start's line end
// and best cost, and the cost of a few lines taken alone.
void ExpectSameAsPlain(const Ink& ink)
{
    TextLineGrouper grouper = ink.withFlags ? TextLineGrouper(ink.strokes, ink.writingSize, ink.flags)
                                            : TextLineGrouper(ink.strokes, ink.writingSize);
    const int n = ink.n < 0 ? static_cast<int>(ink.strokes.Count()) : ink.n;
    grouper.Run(n);
    PlainGrouper plain(grouper.Strokes(), grouper.WritingSize(), ink.withFlags ? &ink.flags : nullptr);
    plain.Run(static_cast<std::size_t>(n));
    // A failed assertion leaves just this function, so the inks that follow are still compared.
    for (int i = 0; i < n; ++i) {
        const auto at = static_cast<std::size_t>(i);
        ASSERT_EQ(grouper.LineEnd(i), plain.Ends()[at]) << ink.name << ", line from " << i;
        ASSERT_EQ(Bits(grouper.BestCost(i)), Bits(plain.Best()[at]))
            << ink.name << ", from " << i << ": " << grouper.BestCost(i) << " against " << plain.Best()[at];
    }
    const std::size_t count = ink.strokes.Count();
    // Samples lines of 1 to 11 strokes, such as 7..14 and 14..17, over the whole list and not just
    // the first n. Where a line is not allowed, both sides must give infinity. For an empty ink
    // the loop does not start, so count - 1 cannot wrap.
    for (std::size_t first = 0; first < count; first += 7) {
        const std::size_t last = std::min(count - 1, first + first % 11);
        EXPECT_EQ(Bits(grouper.LineCostOf(static_cast<int>(first), static_cast<int>(last))),
                  Bits(plain.CostOf(first, last)))
            << ink.name << ", strokes " << first << " to " << last;
    }
}

StrokeList ListOf(const std::vector<search_ink::Stroke>& strokes)
{
    StrokeList list;
    for (const search_ink::Stroke& points : strokes) {
        list.strokes.emplace_back().path.points = points;
    }
    return list;
}

// Handwriting blocks with a box drawn over every block, strokes struck through
// the lines, dots, empty and one-point strokes and a second pen here and there.
StrokeList CrossedHandwriting(unsigned seed, int strokeCount, std::int32_t size)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> roll(0, 99);
    std::uniform_int_distribution<int> shift(-60, 60);
    StrokeList list;
    for (int block = 0; static_cast<int>(list.Count()) < strokeCount; ++block) {
        synthetic::HandwritingLayout layout = synthetic::PageBlockLayout(block);
        layout.writingSize = size;
        layout.seed = seed + static_cast<unsigned>(block);
        IntRect written;
        for (const StrokePath& path : synthetic::WriteHandwriting(layout).strokes) {
            const IntRect box = path.BoundingBox();
            written = {std::min(written.left, box.left), std::min(written.top, box.top),
                       std::max(written.right, box.right), std::max(written.bottom, box.bottom)};
            // Out of 100 rolls, 8 strike the word through, 3 add an empty stroke, 3 add a single
            // point, 2 change the word's colour and the rest leave it plain.
            const int kind = roll(random);
            InkStroke word;
            word.path = path;
            if (kind >= 14 && kind < 16) {
                word.pen.colour = 0xff0000b0u;
            }
            list.strokes.push_back(word);
            if (kind < 8) {
                // Struck through: a slanted stroke across the word, drawn after it.
                list.strokes.emplace_back().path = StrokePath{
                    {{box.left + shift(random), box.bottom + size / 2}, {box.right + shift(random), box.top - size / 2}}};
            } else if (kind < 11) {
                list.strokes.emplace_back();
            } else if (kind < 14) {
                list.strokes.emplace_back().path = StrokePath{{{path.points[0].x + shift(random), path.points[0].y}}};
            }
        }
        // The shift moves the box sideways by up to 60: at 60 its left side stands 40 inside the
        // block and runs through the words.
        list.strokes.emplace_back().path = synthetic::BoxStroke(written.left - 20 + shift(random), written.top - 10,
                                                                written.right - written.left + 40,
                                                                written.bottom - written.top + 20);
    }
    // The last block usually overshoots. Cutting to the exact count lets callers make flags of
    // matching length, though it can cut off that block's box.
    list.strokes.resize(static_cast<std::size_t>(strokeCount));
    return list;
}

// textShare is a percentage: at 85 the rolls 0 to 84 set the flag.
std::vector<std::uint8_t> RandomFlags(unsigned seed, std::size_t count, int textShare)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> roll(0, 99);
    std::vector<std::uint8_t> flags(count);
    for (std::uint8_t& flag : flags) {
        flag = roll(random) < textShare ? 1 : 0;
    }
    return flags;
}

TEST(TextLineGrouperAgainstPlain, RandomInks)
{
    std::vector<Ink> inks;
    for (const unsigned seed : {1u, 2u}) {
        for (const int size : {8, 16, 40, 120}) {
            const std::string tag = " seed " + std::to_string(seed) + " size " + std::to_string(size);
            inks.push_back(Unflagged("mixed page" + tag, ListOf(search_ink::RandomInk(seed, 160)), size));
            // The writing is at least 16 high, so at size 8 the grouper is told half the height
            // that the ink really has.
            inks.push_back(
                Unflagged("crossed handwriting" + tag, CrossedHandwriting(seed, 220, std::max(size, 16)), size));
        }
        const std::string tag = ", seed " + std::to_string(seed);
        inks.push_back(Flagged("crossed handwriting, random flags" + tag, CrossedHandwriting(seed + 10, 220, 30), 30,
                               RandomFlags(seed, 220, 85)));
        // Flags for the first half only: the rest counts as drawing.
        inks.push_back(Flagged("mixed page, flags for half" + tag, ListOf(search_ink::RandomInk(seed + 20, 160)), 40,
                               RandomFlags(seed + 1, 80, 70)));
        // The programme over a prefix: the strokes after it still cross its lines.
        Ink prefix = Unflagged("crossed handwriting over a prefix" + tag, CrossedHandwriting(seed + 30, 220, 40), 40);
        prefix.n = 130;
        inks.push_back(prefix);
    }
    for (const Ink& ink : inks) {
        ExpectSameAsPlain(ink);
    }
}

// Crossing ink exactly at the limits of what counts: spanning the line's mean y
// only at its box's edge, reaching exactly to or just into the inner range, and
// touching the line box only at its edge. Three strokes of one line at y = 0
// (mean y 0, box x 0..100, s = 10, so the inner range is 10..90) and, after
// them, the stroke under test.
TEST(TextLineGrouperAgainstPlain, CrossingsAtTheEdges)
{
    const auto horizontal = [](std::int32_t from, std::int32_t to, std::int32_t y) {
        return StrokePath{{{from, y}, {to, y}}};
    };
    struct Case {
        const char* name;
        StrokePath crossing;
    };
    // No counts are written down here; the two programmes just have to agree. The cut decides the
    // cases that reach just in: from (89, -30) to (120, 30) only x 89 to 90 lies inside, where y
    // goes from -30 to about -28, so the segment misses y 0 although it spans it as a whole.
    const Case cases[] = {
        {"hangs from the mean y", StrokePath{{{50, 0}, {50, 30}}}},
        {"stands on the mean y", StrokePath{{{50, -30}, {50, 0}}}},
        {"lies on the mean y", horizontal(40, 60, 0)},
        {"passes just below the mean y", StrokePath{{{50, 1}, {50, 30}}}},
        {"ends at the inner range's right end", StrokePath{{{90, -30}, {120, 30}}}},
        {"reaches just into the right end", StrokePath{{{89, -30}, {120, 30}}}},
        {"ends at the inner range's left end", StrokePath{{{-20, -30}, {10, 30}}}},
        {"reaches just into the left end", StrokePath{{{-20, -30}, {11, 30}}}},
        {"cut on both sides", StrokePath{{{-50, -40}, {150, 40}}}},
        {"cut on both sides, steep", StrokePath{{{0, -4000}, {100, 4000}}}},
        {"touches the line box's corner", StrokePath{{{100, 0}, {130, 30}}}},
        {"just beyond the line box", StrokePath{{{101, -30}, {101, 30}}}},
        {"a closed loop around the mean y", synthetic::BoxStroke(30, -20, 40, 40)},
        {"one point on the line", StrokePath{{{50, 0}}}},
    };
    for (const Case& c : cases) {
        const StrokeList strokes =
            synthetic::StrokeListOf({horizontal(0, 30, 0), horizontal(35, 65, 0), horizontal(70, 100, 0), c.crossing});
        ExpectSameAsPlain(Unflagged(c.name, strokes, 10));
        // Flagged as drawing, the crossing stroke still counts against the text line.
        ExpectSameAsPlain(Flagged(std::string(c.name) + ", flagged", strokes, 10, {1, 1, 1, 0}));
    }
}

TEST(TextLineGrouperAgainstPlain, WildCoordinates)
{
    const std::int32_t big = std::numeric_limits<std::int32_t>::max();
    const std::int32_t small = std::numeric_limits<std::int32_t>::min();
    const StrokeList strokes = synthetic::StrokeListOf({StrokePath{{{small, small}, {big, big}}}, StrokePath{{{0, 0}, {40, 0}}},
                                             StrokePath{{{big, 0}, {small, 0}}}, StrokePath{{{small, big}, {big, small}}},
                                             StrokePath{{{50, 0}, {90, 5}}}, StrokePath{{{10, small}, {10, big}}}});
    ExpectSameAsPlain(Unflagged("wild", strokes, 16));
    // The two flagged strokes, 1 and 4, have no flagged neighbour, so here each line is a single
    // stroke.
    ExpectSameAsPlain(Flagged("wild, flagged", strokes, 16, {0, 1, 0, 0, 1, 0}));
}

}  // namespace
