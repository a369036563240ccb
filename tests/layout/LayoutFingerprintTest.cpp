#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "layout/InkLayoutAnalysis.h"
#include "testing/layout/SyntheticInks.h"

// Guards the speed-ups of the analysis and the fits it calls: every group,
// label, score, parameter and member of the synthetic benchmark inks, and the
// strokes handed back, bit for bit, folded into one hash per ink recorded
// before the speed-ups. A change that is only meant to be faster must keep
// them; one that is meant to alter results records new values.

namespace {

using search_ink::Stroke;

class Fingerprint {
public:
    void Add(std::uint64_t value)
    {
        for (int i = 0; i < 8; ++i) {
            hash_ = (hash_ ^ ((value >> (8 * i)) & 0xff)) * std::uint64_t{1099511628211};
        }
    }
    void Add(std::int64_t value) { Add(static_cast<std::uint64_t>(value)); }
    // Every NaN counts as one: the payload is no result.
    void Add(double value)
    {
        Add(std::isnan(value) ? std::uint64_t{0x7ff8000000000000} : std::bit_cast<std::uint64_t>(value));
    }
    std::uint64_t Value() const { return hash_; }

private:
    std::uint64_t hash_ = 14695981039346656037U;
};

std::uint64_t AnalysisFingerprint(const std::vector<Stroke>& ink, int stopAtPoll)
{
    std::vector<LayoutInputStroke> inputs;
    for (const Stroke& points : ink) {
        inputs.push_back({points.data(), static_cast<std::int32_t>(points.size())});
    }
    InkGroupSet out;
    StrokeRecordArray strokes;
    LayoutParams params;
    int polls = 0;
    const SearchKeepGoing keepGoing = [&] { return stopAtPoll == 0 || ++polls < stopAtPoll; };
    const int status = AnalyzeInkLayout(out, strokes, inputs, 0.6, 6.0, params, 100, -1, keepGoing);

    Fingerprint f;
    f.Add(std::int64_t{status});
    f.Add(params.appliedMoves);
    f.Add(params.freezeCount);
    f.Add(out.score);
    f.Add(std::int64_t{out.lastIndex});
    for (const InkGroup& group : out.groups) {
        f.Add(std::int64_t{group.index});
        for (const char c : group.label.View()) {
            f.Add(static_cast<std::uint64_t>(static_cast<unsigned char>(c)));
        }
        f.Add(group.score);
        f.Add(group.rawScore);
        f.Add(static_cast<std::uint64_t>(group.params.size()));
        for (const double p : group.params) {
            f.Add(p);
        }
        f.Add(static_cast<std::uint64_t>(group.strokes.size()));
        for (const std::int32_t s : group.strokes) {
            f.Add(std::int64_t{s});
        }
    }
    f.Add(static_cast<std::uint64_t>(strokes.size()));
    for (const StrokeRecord& stroke : strokes) {
        f.Add(static_cast<std::uint64_t>(stroke.points.size()));
        for (const Point& p : stroke.points) {
            f.Add(std::int64_t{p.x});
            f.Add(std::int64_t{p.y});
        }
    }
    FreeLayoutStrokes(strokes);
    return f.Value();
}

struct RecordedAnalysis {
    const char* ink;
    std::vector<Stroke> (*make)(int);
    int strokes;
    // 0 lets the first search run to its end.
    int stopAtPoll;
    std::uint64_t recorded;
};

// Recorded on x86-64 Debian 12, GCC 12.2, libstdc++; the hashes hold exact
// doubles, so another compiler or floating-point unit may differ without any
// fault in the analysis.
const RecordedAnalysis kRecorded[] = {
    {"Handwriting", bench_inks::Handwriting, 80, 0, 3232151563327258333U},
    {"Handwriting", bench_inks::Handwriting, 80, 3, 3652428663909779329U},
    {"BoxesAndArrows", bench_inks::BoxesAndArrows, 80, 0, 9753464077243422881U},
    {"BoxesAndArrows", bench_inks::BoxesAndArrows, 80, 3, 9714608978367438983U},
    {"Tables", bench_inks::Tables, 48, 0, 2087791265666981897U},
    {"HorizontalStrokes", bench_inks::HorizontalStrokes, 30, 0, 12254309299268972008U},
    {"LargeDrawing", bench_inks::LargeDrawing, 80, 0, 10810832723807413423U},
};

TEST(LayoutFingerprint, TheSyntheticInksGiveTheRecordedAnalyses)
{
    for (const RecordedAnalysis& recorded : kRecorded) {
        const std::uint64_t now = AnalysisFingerprint(recorded.make(recorded.strokes), recorded.stopAtPoll);
        EXPECT_EQ(now, recorded.recorded) << recorded.ink << "/" << recorded.strokes << " stop at poll "
                                          << recorded.stopAtPoll << ": " << now;
    }
}

}  // namespace
