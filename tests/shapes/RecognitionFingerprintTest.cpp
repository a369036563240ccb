/*
 * Generates a fixed series of random inks, runs them through the recogniser core and through
 * ClassifyStrokeGroup, and compares hashes of the results with recorded ones. InkSource makes the
 * inks from one engine, so each ink depends on all draws before it. Every result value is added to
 * three Fingerprint objects at once: the whole run, the ink and the kind. Tables gathers the
 * finished hashes, and ExpectRecorded turns differences into a readable list and can print
 * replacement tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <numbers>
#include <random>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "shapes/ShapeRecognizerCore.h"
#include "shapes/StrokeGroupClassifier.h"
#include "tests/shapes/RecordedFingerprints.h"

// Guards the speed-ups of the fits: every ranking, score and parameter of a few
// hundred random inks, bit for bit, folded into one fingerprint recorded before
// the fits were optimised, and into one hash per ink and per kind that say
// where a change lies. A change that is meant to alter results must record
// a new fingerprint; one that is only meant to be faster must not.

namespace {

using Stroke = std::vector<Point>;
using Ink = std::vector<Stroke>;

// Raw generator output only: the standard distributions differ between
// libraries, the engine does not.
class InkSource {
public:
    // The seed fixes the whole series; adding, removing or reordering a draw anywhere changes the
    // inks that follow.
    explicit InkSource(std::uint64_t seed) : engine_(seed) {}

    // Both ends are included and lo must not exceed hi. The span is computed in 64 bits because
    // -2000000000 to 2000000000 holds 4000000001 values, more than an int can count.
    int Between(int lo, int hi)
    {
        const auto span = static_cast<std::uint64_t>(std::int64_t{hi} - lo + 1);
        return static_cast<int>(lo + static_cast<std::int64_t>(engine_() % span));
    }
    // 53 random bits over 2^53, which gives a value in [0, 1) without rounding.
    double Unit() { return static_cast<double>(engine_() >> 11) / 9007199254740992.0; }

    Ink Next()
    {
        switch (Between(0, 5)) {
        case 0:
            return {Conic(Between(40, 400), 2.0 * std::numbers::pi)};
        case 1:
            return {Conic(Between(40, 400), Unit() * 5.0 + 0.5)};
        case 2:
            return Polygon(Between(3, 5));
        case 3:
            return CurlArrow();
        case 4:
            return Scribbles(Between(1, 6), 1000);
        default:
            // Far from the origin and wide, as damaged or hostile files give.
            return Scribbles(Between(1, 4), 2000000000);
        }
    }

private:
    Point Jittered(double x, double y, int jitter)
    {
        // Braced values are evaluated left to right, so x takes its draw before y. A jitter of 0
        // still uses both draws, which keeps the number of draws independent of the jitter.
        return {static_cast<int>(std::lround(x)) + Between(-jitter, jitter),
                static_cast<int>(std::lround(y)) + Between(-jitter, jitter)};
    }

    // Samples an ellipse arc with half axes radius and b, starting at a random angle and turned by
    // another. It gives count + 1 points with both ends included, so a sweep of 2 pi comes back to
    // its start apart from jitter.
    Stroke Conic(int radius, double sweep)
    {
        const double cx = Between(-2000, 2000);
        const double cy = Between(-2000, 2000);
        const double b = radius * (0.3 + 0.7 * Unit());
        const double angle = Unit() * std::numbers::pi;
        const double from = Unit() * 2.0 * std::numbers::pi;
        const int count = Between(8, 160);
        const int jitter = Between(0, 4);
        Stroke stroke;
        for (int i = 0; i <= count; ++i) {
            const double t = from + sweep * i / count;
            const double u = radius * std::cos(t);
            const double v = b * std::sin(t);
            // Turns (u, v) by angle about the origin before moving it to the centre; at angle 0 it
            // stays (u, v).
            stroke.push_back(Jittered(cx + u * std::cos(angle) - v * std::sin(angle),
                                      cy + u * std::sin(angle) + v * std::cos(angle), jitter));
        }
        return stroke;
    }

    // Gives steps + 1 points including both ends. steps must be at least 1, as it is the divisor.
    Stroke Straight(Point from, Point to, int steps, int jitter)
    {
        Stroke stroke;
        for (int i = 0; i <= steps; ++i) {
            stroke.push_back(Jittered(from.x + static_cast<double>(to.x - from.x) * i / steps,
                                      from.y + static_cast<double>(to.y - from.y) * i / steps, jitter));
        }
        return stroke;
    }

    // The corners are independent random points, so sides may cross or be very short. Half of the
    // polygons are drawn as one outline, the others as one stroke per side.
    Ink Polygon(int corners)
    {
        std::vector<Point> vertices;
        for (int i = 0; i < corners; ++i) {
            vertices.push_back({Between(0, 800), Between(0, 800)});
        }
        const int jitter = Between(0, 3);
        Ink ink;
        if (Between(0, 1) == 0) {
            Stroke outline;
            for (int i = 0; i < corners; ++i) {
                // The modulo joins the last corner to the first and closes the shape.
                const Stroke side = Straight(vertices[i], vertices[(i + 1) % corners], Between(2, 40), jitter);
                // Later sides drop their first point because the previous side already ended at
                // that corner. Three sides of 10 steps give 11 + 10 + 10 = 31 points.
                outline.insert(outline.end(), side.begin() + (i == 0 ? 0 : 1), side.end());
            }
            ink.push_back(outline);
        } else {
            for (int i = 0; i < corners; ++i) {
                ink.push_back(Straight(vertices[i], vertices[(i + 1) % corners], Between(2, 40), jitter));
            }
        }
        return ink;
    }

    // An arc and two short barbs as three strokes. The barbs start at the last jittered arc point
    // and go to both sides towards larger y, whatever direction the arc ends in.
    Ink CurlArrow()
    {
        Stroke arc = Conic(Between(100, 400), 1.5 + Unit() * 3.0);
        const Point tip = arc.back();
        const int size = Between(20, 80);
        return {arc, Straight(tip, {tip.x - size, tip.y + size}, 10, 1),
                Straight(tip, {tip.x + size, tip.y + size}, 10, 1)};
    }

    Ink Scribbles(int count, int range)
    {
        Ink ink;
        for (int s = 0; s < count; ++s) {
            Stroke stroke;
            // A stroke can be a single point, so dots occur among the scribbles.
            const int points = Between(1, 60);
            for (int i = 0; i < points; ++i) {
                stroke.push_back({Between(-range, range), Between(-range, range)});
            }
            ink.push_back(stroke);
        }
        return ink;
    }

    std::mt19937_64 engine_;
};

// A running hash over bytes. Each byte is mixed in before a multiplication, so the order of the
// Add calls matters as much as the values.
class Fingerprint {
public:
    void Add(std::uint64_t value)
    {
        // Bytes are taken by shifting, lowest first, so the byte order of the machine does not
        // matter.
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xff)) * std::uint64_t{1099511628211};
        }
    }
    // Every NaN counts as one: the payload is no result.
    void Add(double value) { Add(std::isnan(value) ? std::uint64_t{0x7ff8000000000000} : std::bit_cast<std::uint64_t>(value)); }
    void Add(const ShapeParams& params)
    {
        // The count goes in first so that the same numbers split differently between two lists
        // hash differently. The cast selects the integer overload.
        Add(static_cast<std::uint64_t>(params.size()));
        for (const double p : params) {
            Add(p);
        }
    }
    std::uint64_t Value() const { return hash_; }

private:
    // The start is not zero because zero bytes would then leave the hash at zero and go unnoticed.
    std::uint64_t hash_ = 14695981039346656037U;
};

// Every ink feeds the whole hash, so changing this count calls for new recorded values.
constexpr int kInkCount = 400;

// Where the recorded values below were made: the hashes hold raw generator
// output and exact doubles, so another compiler, standard library or
// floating-point unit may differ without any fault in the fits.
constexpr const char* kRecordedOn = "x86-64 Debian 12, GCC 12.2, libstdc++, -O2";

// Per-ink and per-kind hashes beside the whole fingerprint, so that a change
// names the first ink and the kinds it touched. Set
// QUILLORA_RECORD_FINGERPRINTS to print new tables after an intended change.
struct FingerprintTables {
    std::uint64_t whole = 0;
    std::vector<std::uint64_t> perInk;
    std::vector<KindHash> perKind;
};

// Finds the hash of a kind or appends a fresh one, so kinds stand in the order they first appear.
// Appending to a deque leaves references to its other elements valid, which a vector would not
// promise.
Fingerprint& KindFingerprint(std::deque<std::pair<std::string, Fingerprint>>& kinds, const std::string& kind)
{
    for (auto& [name, fingerprint] : kinds) {
        if (name == kind) {
            return fingerprint;
        }
    }
    return kinds.emplace_back(kind, Fingerprint{}).second;
}

// Prints the tables as C++ source to standard output. The U suffix is needed because a hash above
// 9223372036854775807 fits no signed 64-bit type, and the casts match %llu where std::uint64_t is
// another type.
void PrintTables(const char* name, const FingerprintTables& tables)
{
    std::printf("// %s\nconstexpr std::uint64_t kWhole = %lluU;\nconstexpr std::uint64_t kPerInk[] = {", name,
                static_cast<unsigned long long>(tables.whole));
    for (std::size_t i = 0; i < tables.perInk.size(); ++i) {
        std::printf("%s%lluU", i % 4 == 0 ? "\n    " : " ", static_cast<unsigned long long>(tables.perInk[i]));
        std::printf(",");
    }
    std::printf("\n};\nconst KindHash kPerKind[] = {\n");
    for (const KindHash& kind : tables.perKind) {
        std::printf("    {\"%s\", %lluU},\n", kind.kind.c_str(), static_cast<unsigned long long>(kind.hash));
    }
    std::printf("};\n");
}

// Names the first ink whose hash changed and every kind whose hash changed.
void ExpectRecorded(const char* name, const FingerprintTables& now, std::uint64_t whole,
                    std::span<const std::uint64_t> perInk, std::span<const KindHash> perKind)
{
    // Printing does not skip the comparison, so a recording run still fails while the old tables
    // are compiled in.
    if (std::getenv("QUILLORA_RECORD_FINGERPRINTS") != nullptr) {
        PrintTables(name, now);
    }
    std::string changes;
    // Only the indices present in both lists are compared; the whole hash covers a difference in
    // length.
    for (std::size_t i = 0; i < now.perInk.size() && i < perInk.size(); ++i) {
        if (now.perInk[i] != perInk[i]) {
            changes += "first changed ink: " + std::to_string(i) + "\n";
            break;
        }
    }
    // A recorded kind that no longer turns up counts as changed too.
    for (const KindHash& recorded : perKind) {
        const auto same = std::find_if(now.perKind.begin(), now.perKind.end(),
                                       [&](const KindHash& k) { return k.kind == recorded.kind; });
        if (same == now.perKind.end() || same->hash != recorded.hash) {
            changes += "changed kind: " + recorded.kind + "\n";
        }
    }
    for (const KindHash& kind : now.perKind) {
        if (std::none_of(perKind.begin(), perKind.end(), [&](const KindHash& k) { return k.kind == kind.kind; })) {
            changes += "new kind: " + kind.kind + "\n";
        }
    }
    EXPECT_EQ(now.whole, whole) << changes << "recorded on " << kRecordedOn;
    // Catches a table that disagrees although the whole hash matches, for example when only one of
    // the two was updated.
    EXPECT_EQ(changes, "") << "recorded on " << kRecordedOn;
}

FingerprintTables Tables(const Fingerprint& whole, std::vector<std::uint64_t> perInk,
                         const std::deque<std::pair<std::string, Fingerprint>>& kinds)
{
    FingerprintTables tables{whole.Value(), std::move(perInk), {}};
    for (const auto& [kind, fingerprint] : kinds) {
        tables.perKind.push_back({kind, fingerprint.Value()});
    }
    return tables;
}

TEST(RecognitionFingerprint, RecognizeGivesTheRecordedResults)
{
    InkSource source(20240611);
    Fingerprint fingerprint;
    std::vector<std::uint64_t> perInk;
    std::deque<std::pair<std::string, Fingerprint>> perKind;
    // One core serves all inks, so state that Clear left behind could alter a later ink and show
    // up in the hashes.
    ShapeRecognizerCore core;
    for (int n = 0; n < kInkCount; ++n) {
        core.Clear();
        for (const Stroke& stroke : source.Next()) {
            for (const Point& p : stroke) {
                core.AddPoint(p.x, p.y);
            }
            core.EndStroke();
        }
        core.Recognize(12);
        Fingerprint ink;
        // The order of the models is hashed under a name of its own beside the kinds, which
        // separates a changed ranking from a changed fit.
        Fingerprint& ranking = KindFingerprint(perKind, "ranking");
        for (Fingerprint* f : {&fingerprint, &ink, &ranking}) {
            f->Add(static_cast<std::uint64_t>(core.Ranking().size()));
            for (const int index : core.Ranking()) {
                f->Add(static_cast<std::uint64_t>(index));
            }
        }
        // Goes through all models, not just the ranking, so a change in a poor fit is noticed as
        // well.
        for (int i = 0; i < core.ModelCount(); ++i) {
            ShapeParams params;
            core.Model(i).GetParams(params);
            Fingerprint& kind = KindFingerprint(perKind, core.Model(i).KindName());
            for (Fingerprint* f : {&fingerprint, &ink, &kind}) {
                f->Add(core.Model(i).Score());
                f->Add(params);
            }
        }
        perInk.push_back(ink.Value());
    }
    const FingerprintTables now = Tables(fingerprint, std::move(perInk), perKind);
    // The whole hash is pinned here and in the table, so after an intended change both places need
    // the new value.
    EXPECT_EQ(now.whole, std::uint64_t{7979654292769984637});
    ExpectRecorded("Recognize", now, recorded_recognize::kWhole, recorded_recognize::kPerInk,
                   recorded_recognize::kPerKind);
}

TEST(RecognitionFingerprint, ClassifyStrokeGroupGivesTheRecordedResults)
{
    InkSource source(777);
    Fingerprint fingerprint;
    std::vector<std::uint64_t> perInk;
    std::deque<std::pair<std::string, Fingerprint>> perKind;
    ShapeKindWeights weights;
    weights.fill(1.0);
    for (int n = 0; n < kInkCount; ++n) {
        // The views below point into these strokes, so the ink must be a named object that
        // outlives the call.
        const Ink ink = source.Next();
        std::vector<PointArray> views;
        for (const Stroke& stroke : ink) {
            views.push_back({stroke.data(), static_cast<int>(stroke.size())});
        }
        ShapeGroupResult result;
        int strokeCount = 0;
        ClassifyStrokeGroup(result, views, strokeCount, weights);
        Fingerprint one;
        // Only the chosen kind receives the result. An ink that moves from circle to ellipse
        // therefore changes the hashes of both kinds.
        for (Fingerprint* f : {&fingerprint, &one, &KindFingerprint(perKind, result.kind)}) {
            f->Add(result.score);
            for (const char c : result.kind) {
                f->Add(static_cast<std::uint64_t>(c));
            }
            f->Add(result.params);
            f->Add(static_cast<std::uint64_t>(strokeCount));
        }
        perInk.push_back(one.Value());
    }
    const FingerprintTables now = Tables(fingerprint, std::move(perInk), perKind);
    EXPECT_EQ(now.whole, std::uint64_t{3009017374102278540});
    ExpectRecorded("ClassifyStrokeGroup", now, recorded_classify::kWhole, recorded_classify::kPerInk,
                   recorded_classify::kPerKind);
}

}  // namespace
