#include "shapes/fits/LineFit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

#include "shapes/fits/CornerFits.h"
#include "shapes/fits/MomentColumns.h"

void LineFitGroup::Clear()
{
    strokes_.clear();
    moments_.Clear();
    residual_ = 0.0;
}

void LineFitGroup::AddStroke(PointArray stroke)
{
    if (stroke.IsDot()) {
        return;
    }
    strokes_.push_back(stroke);
    moments_.AddPolyline(stroke.points, stroke.count);
    residual_ = moments_.LineResidual();
}

void LineFitGroup::Merge(const LineFitGroup& other)
{
    strokes_.insert(strokes_.end(), other.strokes_.begin(), other.strokes_.end());
    moments_.Add(other.moments_);
    residual_ = moments_.LineResidual();
}

LineFitGroup LineFitGroup::ForEqualStroke(PointArray stroke) const
{
    LineFitGroup group = *this;
    group.strokes_.assign(1, stroke);
    return group;
}

Segment2d LineFitGroup::EndPoints() const
{
    AxisProjection projection;
    projection.Set(moments_.MeanX(), moments_.MeanY(), moments_.Orientation());
    for (const PointArray& stroke : strokes_) {
        for (int i = 0; i < stroke.count; ++i) {
            projection.Add(stroke[i].x, stroke[i].y);
        }
    }
    return projection.Ends();
}

namespace {

// The weights of the residual and of the uncovered span in SegmentError.
constexpr double kResidualWeight = 725.0;
constexpr double kGapWeight = 14.1;

enum class EventKind { StrokeStart, StrokeEnd, SegmentStart, SegmentEnd };

struct Event {
    double value;
    EventKind kind;
};

// Up to this many events sort in place on the stack by insertion.
constexpr std::size_t kLocalEvents = 48;

// By value, equal values in the order made: what std::stable_sort gives, but
// without its buffer. Any stable sort gives that one order when every value
// compares (no NaN); with a NaN the order is left to std::stable_sort itself.
void SortEvents(Event* events, std::size_t count)
{
    for (std::size_t k = 0; k < count; ++k) {
        if (std::isnan(events[k].value)) {
            std::stable_sort(events, events + count, [](const Event& a, const Event& b) { return a.value < b.value; });
            return;
        }
    }
    if (count > kLocalEvents) {
        std::stable_sort(events, events + count, [](const Event& a, const Event& b) { return a.value < b.value; });
        return;
    }
    for (std::size_t k = 1; k < count; ++k) {
        const Event event = events[k];
        std::size_t at = k;
        while (at > 0 && event.value < events[at - 1].value) {
            events[at] = events[at - 1];
            --at;
        }
        events[at] = event;
    }
}

}  // namespace

double LineFitGroup::SegmentError(double x1, double y1, double x2, double y2) const
{
    const double squaredLength = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    if (squaredLength == 0.0) {
        return 1e6;
    }
    AxisProjection projection;
    projection.Set(moments_.MeanX(), moments_.MeanY(), moments_.Orientation());
    const std::size_t count = 2 * strokes_.size() + 2;
    std::array<Event, kLocalEvents> local;
    std::vector<Event> heap;
    if (count > local.size()) {
        heap.resize(count);
    }
    Event* const events = count > local.size() ? heap.data() : local.data();
    std::size_t made = 0;
    for (auto stroke = strokes_.rbegin(); stroke != strokes_.rend(); ++stroke) {
        for (int i = 0; i < stroke->count; ++i) {
            projection.Add((*stroke)[i].x, (*stroke)[i].y);
        }
        events[made++] = {projection.lo, EventKind::StrokeStart};
        events[made++] = {projection.hi, EventKind::StrokeEnd};
        projection.Reset();
    }
    projection.Add(x1, y1);
    projection.Add(x2, y2);
    events[made++] = {projection.lo, EventKind::SegmentStart};
    events[made++] = {projection.hi, EventKind::SegmentEnd};
    SortEvents(events, count);

    // Sweeping down, count the span not covered by both the segment and some
    // stroke: holes between strokes inside the segment and ink beyond it.
    double gap = 0.0;
    int open = 0;
    bool inside = false;
    for (std::size_t k = count - 1; k >= 1; --k) {
        switch (events[k].kind) {
        case EventKind::StrokeEnd:
            ++open;
            break;
        case EventKind::StrokeStart:
            --open;
            break;
        case EventKind::SegmentEnd:
            inside = true;
            break;
        case EventKind::SegmentStart:
            inside = false;
            break;
        }
        if (!(inside && open > 0)) {
            gap += events[k].value - events[k - 1].value;
        }
    }
    return (residual_ * kResidualWeight + gap * gap * kGapWeight) / squaredLength;
}

double LineFitGroup::SegmentErrorLowerBound(double x1, double y1, double x2, double y2) const
{
    const double squaredLength = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    if (squaredLength == 0.0) {
        return 0.0;
    }
    // SegmentError's sum less its second term: rounding is monotonic, so
    // adding a term that is not negative never gives less.
    return residual_ * kResidualWeight / squaredLength;
}

double LineFitGroup::MergeGain(const LineFitGroup& a, const LineFitGroup& b)
{
    PointMoments both = a.Moments();
    both.Add(b.Moments());
    return a.Residual() + b.Residual() - both.LineResidual();
}

std::optional<Point2d> IntersectFittedLines(const LineFitGroup& a, const LineFitGroup& b)
{
    if (!(a.Moments().w > 0.0) || !(b.Moments().w > 0.0)) {
        return std::nullopt;
    }
    const PointMoments::Line first = a.Moments().LineEquation();
    const PointMoments::Line second = b.Moments().LineEquation();
    return IntersectLines(first.a, first.b, first.c, second.a, second.b, second.c);
}

void LineFitList::AddStroke(PointArray stroke)
{
    if (stroke.IsDot()) {
        return;
    }
    LineFitGroup group;
    group.AddStroke(stroke);
    groups_.push_back(std::move(group));
}

bool LineFitList::MergeToCount(int target, double bound)
{
    MergeGroups(target, bound);
    return Size() == target;
}

void LineFitList::MergeGroups(int target, double bound)
{
    MergeGroupsWith(target, bound, -1, nullptr);
}

void LineFitList::MergeGroupsKeeping(int target, double bound, int keepAt, LineFitList& kept)
{
    MergeGroupsWith(target, bound, keepAt, &kept);
}

namespace {

// The merge gains between the groups of one greedy merge, kept so that a group
// whose best partner went away scans its row of known gains instead of
// fitting every pair again. A merge leaves all but the merged group's gains
// as they were. Rows and columns follow the groups' positions (the group
// moved into a freed position takes its row and column along), so a rescan
// reads one contiguous row; MergeGain gives the same bits in either order,
// so each pair is fitted once for both cells.
class PairGainTable {
public:
    // Beyond this many groups the table would take too much memory and the
    // gains are computed afresh.
    static constexpr int kMaxGroups = 1024;

    explicit PairGainTable(int n) : stride_(static_cast<std::size_t>(n))
    {
        if (n <= kMaxGroups) {
            values_ = std::make_unique_for_overwrite<double[]>(stride_ * stride_);
        }
    }

    bool Holds() const { return values_ != nullptr; }
    void Set(int i, int j, double gain)
    {
        values_[Cell(i, j)] = gain;
        values_[Cell(j, i)] = gain;
    }
    double At(int i, int j) const { return values_[Cell(i, j)]; }
    const double* Row(int i) const { return &values_[Cell(i, 0)]; }
    // The group at position from (the last of count) moves to position to.
    void Move(int from, int to, int count)
    {
        for (int x = 0; x < count; ++x) {
            values_[Cell(to, x)] = values_[Cell(from, x)];
            values_[Cell(x, to)] = values_[Cell(x, from)];
        }
    }

private:
    std::size_t Cell(int i, int j) const { return static_cast<std::size_t>(i) * stride_ + static_cast<std::size_t>(j); }

    std::size_t stride_;
    std::unique_ptr<double[]> values_;
};

// The largest of values[from, to) above floor, or floor; NaNs count for
// nothing. Four running maxima instead of one keep the loop from waiting on
// each comparison; the largest value is the same in any order (only the sign
// of a zero may differ, and callers compare, never copy, the result).
double LargestAbove(const double* values, int from, int to, double floor)
{
    double a = floor;
    double b = floor;
    double c = floor;
    double d = floor;
    int x = from;
    for (; x + 4 <= to; x += 4) {
        a = values[x] > a ? values[x] : a;
        b = values[x + 1] > b ? values[x + 1] : b;
        c = values[x + 2] > c ? values[x + 2] : c;
        d = values[x + 3] > d ? values[x + 3] : d;
    }
    for (; x < to; ++x) {
        a = values[x] > a ? values[x] : a;
    }
    return std::max(std::max(a, b), std::max(c, d));
}

}  // namespace

void LineFitList::MergeGroupsWith(int target, double bound, int keepAt, LineFitList* kept)
{
    int n = Size();
    // Kept as soon as keepAt or fewer groups remain, or else as the merging ends.
    bool keptOnce = false;
    const auto keep = [&] {
        if (kept != nullptr && !keptOnce) {
            *kept = *this;
            keptOnce = true;
        }
    };
    if (n <= keepAt) {
        keep();
    }
    if (n <= target) {
        keep();
        return;
    }
    PairGainTable table(n);
    const auto known = [&](int i, int j) {
        return table.Holds() ? table.At(i, j) : LineFitGroup::MergeGain(groups_[i], groups_[j]);
    };
    // Each group's best merge gain and the partner giving it.
    std::vector<double> best(n, bound);
    std::vector<int> partner(n, 0);
    auto offer = [&](int i, int j, double gain) {
        if (gain > best[i]) {
            best[i] = gain;
            partner[i] = j;
        }
    };
    MomentColumns columns(groups_);
    // One group's gains against all others, as MergeGain gives them.
    std::vector<double> fresh(static_cast<std::size_t>(n));
    for (int i = n - 1; i >= 1; --i) {
        columns.Gains(i, 0, i, fresh.data());
        for (int j = i - 1; j >= 0; --j) {
            const double gain = fresh[static_cast<std::size_t>(j)];
            if (table.Holds()) {
                table.Set(i, j, gain);
            }
            offer(i, j, gain);
            offer(j, i, gain);
        }
    }

    while (n > target) {
        // Strict: the first index with the largest gain.
        int k = 0;
        for (int i = 1; i < n; ++i) {
            if (best[i] > best[k]) {
                k = i;
            }
        }
        if (!(best[k] > bound)) {
            break;
        }
        int j = partner[k];
        const int last = n - 1;
        if (j == last) {
            std::swap(k, j);  // the group that goes away is then the last one
        }
        groups_[j].Merge(groups_[k]);
        columns.Set(j, groups_[j]);
        if (k != last) {
            groups_[k] = std::move(groups_[last]);
            columns.Move(last, k);
            if (table.Holds()) {
                table.Move(last, k, last);
            }
            best[k] = best[last];
            partner[k] = partner[last];
        }
        groups_.pop_back();
        best.pop_back();
        partner.pop_back();
        n = last;

        // The merged group's gains first, so the rescans below find them.
        columns.Gains(j, 0, n, fresh.data());
        if (table.Holds()) {
            for (int i = 0; i < n; ++i) {
                if (i != j) {
                    table.Set(j, i, fresh[static_cast<std::size_t>(i)]);
                }
            }
        }
        for (int i = n - 1; i >= 0; --i) {
            if (i == j) {
                continue;
            }
            if (partner[i] == k || partner[i] == j) {
                const double before = best[i];
                best[i] = bound;
                if (table.Holds() && fresh[static_cast<std::size_t>(i)] > before) {
                    // The row's other gains are as they were, none above the
                    // old best, so the merged group's new gain is the one
                    // largest.
                    best[i] = fresh[static_cast<std::size_t>(i)];
                    partner[i] = j;
                } else if (table.Holds()) {
                    // The scan below on the row at hand: the first largest
                    // gain above the bound.
                    const double* row = table.Row(i);
                    const double top = std::max(LargestAbove(row, 0, i, bound), LargestAbove(row, i + 1, n, bound));
                    if (top > bound) {
                        int at = 0;
                        while (at == i || !(row[at] == top)) {
                            ++at;
                        }
                        best[i] = row[at];
                        partner[i] = at;
                    }
                } else {
                    for (int other = 0; other < n; ++other) {
                        if (other != i) {
                            offer(i, other, known(i, other));
                        }
                    }
                }
            } else if (partner[i] == last) {
                partner[i] = k;
            }
        }

        best[j] = bound;
        for (int i = 0; i < n; ++i) {
            if (i != j) {
                const double gain = fresh[static_cast<std::size_t>(i)];
                offer(j, i, gain);
                offer(i, j, gain);
            }
        }
        if (n <= keepAt) {
            keep();
        }
    }
    keep();
}

std::optional<Point2d> LineFitList::Intersection(int i, int j) const
{
    return IntersectFittedLines(groups_[i], groups_[j]);
}
