/*
 * Builds, combines and scores counts of stroke segments per y, held as a sorted list of changes
 * instead of bins. Build, AddSegment and Merge must leave that list sorted, with one change per y
 * and none zero, because CountAt and Pieces walk it once and rely on this. Pieces turns it into
 * stretches of constant count, from which LongestRunOf finds the main band and Penalty charges the
 * ink outside it. The range firstY_ to lastY_ is tracked separately and alone decides emptiness.
 */
#include "layout/textlines/ProjectionHistogram.h"

#include <algorithm>

#include "ink/Geometry.h"
#include "ink/StrokePath.h"

namespace {

// Sorts the changes and sums those at the same y, dropping the ones that cancel.
template <typename Change>
void Normalise(std::vector<Change>& changes)
{
    std::stable_sort(changes.begin(), changes.end(), [](const Change& a, const Change& b) { return a.y < b.y; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < changes.size();) {
        // Writes cannot overtake reads: i passes at least one element before kept moves by one, so
        // the list compacts in place.
        Change sum = changes[i];
        for (++i; i < changes.size() && changes[i].y == sum.y; ++i) {
            sum.delta += changes[i].delta;
        }
        if (sum.delta != 0) {
            changes[kept++] = sum;
        }
    }
    changes.resize(kept);
}

}  // namespace

void ProjectionHistogram::Build(const StrokePath& path, const IntRect& box)
{
    // firstY_ above lastY_ is the empty state, so an empty path or box leaves a valid empty
    // histogram whatever was held before.
    changes_.clear();
    firstY_ = 1;
    lastY_ = 0;
    if (path.points.empty() || box.IsEmpty()) {
        return;
    }
    firstY_ = box.top;
    lastY_ = box.bottom;
    if (path.IsSinglePoint()) {
        changes_.push_back({box.top, 1});
        changes_.push_back({std::int64_t{box.top} + 1, -1});
        return;
    }
    changes_.reserve(2 * (path.points.size() - 1));
    for (std::size_t i = 1; i < path.points.size(); ++i) {
        const std::int32_t y0 = path.points[i - 1].y;
        const std::int32_t y1 = path.points[i].y;
        // The closing change goes one past the segment's higher y, as both ends count. Points at y
        // 2, 5, 3 give +1 at 2, +1 at 3 and, once Normalise has summed them, -2 at 6: one count at
        // 2 and two at 3 to 5.
        changes_.push_back({std::min(y0, y1), 1});
        changes_.push_back({std::int64_t{std::max(y0, y1)} + 1, -1});
    }
    Normalise(changes_);
}

void ProjectionHistogram::AddSegment(std::int32_t y0, std::int32_t y1)
{
    const std::int32_t low = std::min(y0, y1);
    const std::int32_t high = std::max(y0, y1);
    changes_.push_back({low, 1});
    changes_.push_back({std::int64_t{high} + 1, -1});
    Normalise(changes_);
    IncludeRange(low, high);
}

void ProjectionHistogram::Merge(const ProjectionHistogram& other)
{
    if (other.IsEmpty()) {
        return;
    }
    std::vector<Change> merged;
    merged.reserve(changes_.size() + other.changes_.size());
    std::size_t a = 0;
    std::size_t b = 0;
    while (a < changes_.size() || b < other.changes_.size()) {
        if (b == other.changes_.size() || (a < changes_.size() && changes_[a].y < other.changes_[b].y)) {
            merged.push_back(changes_[a++]);
        } else if (a == changes_.size() || other.changes_[b].y < changes_[a].y) {
            merged.push_back(other.changes_[b++]);
        } else {
            // [1, 2] merged with [3, 4] has -1 and +1 at 3; they cancel, leaving one stretch from
            // 1 to 4.
            const std::int64_t delta = changes_[a].delta + other.changes_[b].delta;
            if (delta != 0) {
                merged.push_back({changes_[a].y, delta});
            }
            ++a;
            ++b;
        }
    }
    changes_.swap(merged);
    IncludeRange(other.firstY_, other.lastY_);
}

void ProjectionHistogram::IncludeRange(std::int32_t first, std::int32_t last)
{
    // The bounds of an empty range are placeholders and must be replaced, not widened, or they
    // would enter the range.
    if (IsEmpty()) {
        firstY_ = first;
        lastY_ = last;
        return;
    }
    firstY_ = std::min(firstY_, first);
    lastY_ = std::max(lastY_, last);
}

std::int32_t ProjectionHistogram::CountAt(std::int32_t y) const
{
    if (IsEmpty() || y < firstY_ || y > lastY_) {
        return 0;
    }
    std::int64_t count = 0;
    for (const Change& change : changes_) {
        if (change.y > y) {
            break;
        }
        count += change.delta;
    }
    return static_cast<std::int32_t>(count);
}

std::vector<ProjectionHistogram::Piece> ProjectionHistogram::Pieces() const
{
    std::vector<Piece> pieces;
    std::int64_t count = 0;
    for (std::size_t i = 0; i < changes_.size(); ++i) {
        count += changes_[i].delta;
        // Every opening change has a closing one, so the count is back to 0 at the last change and
        // no stretch follows it.
        if (count != 0 && i + 1 < changes_.size()) {
            pieces.push_back({changes_[i].y, changes_[i + 1].y - 1, count});
        }
    }
    return pieces;
}

ProjectionHistogram::Band ProjectionHistogram::LongestRun() const
{
    return LongestRunOf(Pieces());
}

ProjectionHistogram::Band ProjectionHistogram::LongestRunOf(const std::vector<Piece>& pieces) const
{
    Band best{firstY_, lastY_};
    double bestSum = 0.0;
    // A run of non-zero bins is a chain of pieces with no y between them. Every
    // bin of a run adds a positive count, so the strict comparison picks the run
    // with the largest total, the one met first from the top on a tie.
    for (std::size_t end = pieces.size(); end > 0;) {
        std::size_t begin = end - 1;
        double sum = static_cast<double>(pieces[begin].count) * static_cast<double>(pieces[begin].last - pieces[begin].first + 1);
        while (begin > 0 && pieces[begin - 1].last + 1 == pieces[begin].first) {
            --begin;
            sum += static_cast<double>(pieces[begin].count) * static_cast<double>(pieces[begin].last - pieces[begin].first + 1);
        }
        // Pieces 2-2 with count 1, 3-5 with count 2 and 9-9 with count 7 make two runs of total 7;
        // 9-9 is summed first and 2-5 does not exceed it, so the band is 9-9.
        if (sum > bestSum) {
            bestSum = sum;
            best = {static_cast<std::int32_t>(pieces[begin].first), static_cast<std::int32_t>(pieces[end - 1].last)};
        }
        end = begin;
    }
    return best;
}

double ProjectionHistogram::Penalty() const
{
    const std::vector<Piece> pieces = Pieces();
    const Band band = LongestRunOf(pieces);
    double penalty = 0.0;
    for (const Piece& piece : pieces) {
        const double bins = static_cast<double>(piece.last - piece.first + 1);
        // The band is made of whole pieces, so a piece lies inside it or wholly to one side. With
        // a band from 10, a count of 2 over 5 to 7 has mean distance 4 and adds 2 * 3 * 4 = 24.
        if (piece.last < band.first) {
            // The distances from the band form an arithmetic series over the piece.
            const double meanDistance = (static_cast<double>(band.first - piece.first) + static_cast<double>(band.first - piece.last)) / 2.0;
            penalty += static_cast<double>(piece.count) * bins * meanDistance;
        } else if (piece.first > band.last) {
            const double meanDistance = (static_cast<double>(piece.first - band.last) + static_cast<double>(piece.last - band.last)) / 2.0;
            penalty += 2.0 * static_cast<double>(piece.count) * bins * meanDistance;
        }
    }
    return penalty;
}
