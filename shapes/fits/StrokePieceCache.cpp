#include "shapes/fits/StrokePieceCache.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <type_traits>

#include "shapes/fits/PolylineSimplification.h"

namespace {

// At most this many points enter the hash: a lookup compares the points in
// full anyway, so the hash only has to tell most strokes apart, and hashing
// every point of long strokes cost more than the comparison.
constexpr int kHashedPoints = 16;

std::uint64_t HashOf(PointArray stroke, std::uint64_t toleranceBits)
{
    // FNV-1a over the tolerance, the count and up to kHashedPoints points
    // spread over the stroke, its first and last included.
    std::uint64_t hash = 1469598103934665603ull;
    const auto mix = [&hash](std::uint64_t value) {
        hash ^= value;
        hash *= 1099511628211ull;
    };
    mix(toleranceBits);
    mix(static_cast<std::uint32_t>(stroke.count));
    const auto mixPoint = [&](int i) {
        mix(static_cast<std::uint64_t>(static_cast<std::uint32_t>(stroke[i].x)) << 32 |
            static_cast<std::uint32_t>(stroke[i].y));
    };
    if (stroke.count <= kHashedPoints) {
        for (int i = 0; i < stroke.count; ++i) {
            mixPoint(i);
        }
        return hash;
    }
    const std::int64_t last = stroke.count - 1;
    for (int k = 0; k < kHashedPoints; ++k) {
        mixPoint(static_cast<int>(last * k / (kHashedPoints - 1)));
    }
    return hash;
}

static_assert(std::has_unique_object_representations_v<Point>, "points compare as bytes");

bool SamePoints(const std::vector<Point>& stored, PointArray stroke)
{
    return stored.size() == static_cast<std::size_t>(stroke.count) &&
           (stroke.count == 0 || std::memcmp(stored.data(), stroke.points, stored.size() * sizeof(Point)) == 0);
}

}  // namespace

StrokePieceCache::Entry& StrokePieceCache::Find(PointArray stroke, double tolerance)
{
    const auto toleranceBits = std::bit_cast<std::uint64_t>(tolerance);
    const std::uint64_t hash = HashOf(stroke, toleranceBits);
    std::size_t slot = 0;
    if (!slots_.empty()) {
        const std::size_t mask = slots_.size() - 1;
        for (slot = static_cast<std::size_t>(hash) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
            Entry& entry = entries_[slots_[slot] - 1];
            if (entry.hash == hash && entry.toleranceBits == toleranceBits && SamePoints(entry.points, stroke)) {
                return entry;
            }
        }
    }

    Entry entry;
    entry.points.assign(stroke.points, stroke.points + stroke.count);
    entry.hash = hash;
    entry.toleranceBits = toleranceBits;
    const PointArray own{entry.points.data(), stroke.count};
    SimplifyPolyline(entry.kept, own, tolerance);
    for (std::size_t k = 1; k < entry.kept.size(); ++k) {
        const PointArray piece{own.points + entry.kept[k - 1], entry.kept[k] - entry.kept[k - 1] + 1};
        if (!piece.IsDot()) {
            Piece fitted{entry.kept[k - 1], {}};
            fitted.fit.AddStroke(piece);
            entry.pieces.push_back(std::move(fitted));
        }
    }
    // The entry's blocks with a guess of the allocator's and the table's
    // overhead.
    const std::size_t bytes = sizeof(Entry) + 64 + entry.points.size() * sizeof(Point) +
                              entry.kept.size() * sizeof(int) + entry.pieces.size() * (sizeof(Piece) + 48);
    if (bytes_ + bytes > kMaxBytes) {
        entries_.clear();
        std::fill(slots_.begin(), slots_.end(), 0u);
        bytes_ = 0;
    }
    bytes_ += bytes;
    // At most half the slots in use, so that probes stay short.
    if (2 * (entries_.size() + 1) > slots_.size()) {
        slots_.assign(std::max<std::size_t>(64, 2 * slots_.size()), 0u);
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t e = 0; e < entries_.size(); ++e) {
            std::size_t at = static_cast<std::size_t>(entries_[e].hash) & mask;
            while (slots_[at] != 0) {
                at = (at + 1) & mask;
            }
            slots_[at] = static_cast<std::uint32_t>(e + 1);
        }
    }
    const std::size_t mask = slots_.size() - 1;
    for (slot = static_cast<std::size_t>(hash) & mask; slots_[slot] != 0; slot = (slot + 1) & mask) {
    }
    // The points' buffer moves with the entry, so the fits' views stay valid
    // when the entries grow.
    entries_.push_back(std::move(entry));
    slots_[slot] = static_cast<std::uint32_t>(entries_.size());
    return entries_.back();
}

const std::vector<int>& StrokePieceCache::Kept(PointArray stroke, double tolerance)
{
    return Find(stroke, tolerance).kept;
}

void StrokePieceCache::AddPieces(LineFitList& pieces, PointArray stroke, double tolerance)
{
    const Entry& entry = Find(stroke, tolerance);
    for (const Piece& piece : entry.pieces) {
        const PointArray view{stroke.points + piece.first, piece.fit.Strokes().front().count};
        pieces.AddGroup(piece.fit.ForEqualStroke(view));
    }
}
