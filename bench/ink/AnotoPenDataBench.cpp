#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

#include "ink/PageCollection.h"
#include "ink/formats/InkFileReaders.h"
#include "testing/ink/AnotoStrokeEncoder.h"

// Decode throughput of a .pgd pen file of about 10 MB through the load
// dispatch: pages of 1,000 strokes of 500 points, written by the test encoder
// as a pen writes them (mostly small deltas on the prediction, a byte delta
// now and then, a 16-bit time step at every 100th point).

namespace {

using namespace anoto_encoder;

// With one time unit between points the prediction is 2 x1 - x0, so a walk
// whose velocity changes by at most 3 per point keeps every correction a
// small delta.
EncodedStroke PenStroke(std::mt19937& random)
{
    std::uniform_int_distribution<int> turn(-3, 3);
    std::uniform_int_distribution<int> press(-2, 2);
    EncodedStroke stroke;
    stroke.timeFieldBits = 16;
    stroke.timeField = 1200;
    stroke.penFieldBits = 8;
    std::int32_t x = 20000 + static_cast<std::int32_t>(random() % 10000);
    std::int32_t y = 20000 + static_cast<std::int32_t>(random() % 10000);
    std::int32_t vx = 0;
    std::int32_t vy = 0;
    std::int32_t force = 20;
    std::int64_t time = 0;
    stroke.points.push_back({x, y, time, force});
    for (int i = 1; i < 500; ++i) {
        const bool fieldStep = i % 100 == 0;
        vx = std::clamp(vx + turn(random), -30, 30);
        vy = std::clamp(vy + turn(random), -30, 30);
        x += vx;
        y += vy;
        force = std::clamp(force + press(random), 0, 60);
        time += fieldStep ? 300 : 1;
        // After a long step the prediction overshoots: such a point and the
        // two after it are written absolute or as byte deltas of a fresh pair.
        const bool nearLongStep = i % 100 <= 2;
        const CoordinateCoding coding = i == 1 || i % 50 == 25 ? CoordinateCoding::kByteDelta
                                        : nearLongStep        ? CoordinateCoding::kAbsolute
                                                              : CoordinateCoding::kSmallDelta;
        stroke.points.push_back({x, y, time, force, coding, fieldStep ? StepCoding::kField16 : StepCoding::kTable});
    }
    return stroke;
}

std::string TenMegabytePgd()
{
    std::mt19937 random(29);
    PgdPage page;
    page.width = "700";
    page.height = "990";
    for (int s = 0; s < 1000; ++s) {
        page.block.strokes.push_back(PenStroke(random));
    }
    PgdDocument document;
    document.withPenBlock = true;
    document.pens = {{0, 0xff203040, 4}};
    const std::size_t pageBytes = EncodeStrokeBlock(page.block).size();
    document.pages.assign(std::max<std::size_t>(1, (10u << 20) / pageBytes + 1), page);
    return EncodePgd(document);
}

void BM_AnotoPgdLoad(benchmark::State& state)
{
    const std::string bytes = TenMegabytePgd();
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / ("quillora-bench-" + std::to_string(::getpid()) + ".pgd");
    std::ofstream(path, std::ios::binary) << bytes;
    const std::vector<std::string> importable = ImportableInkFileExtensions();
    std::int64_t points = 0;
    for (auto _ : state) {
        PageCollection note;
        if (!note.LoadInkFile(path, false, nullptr, importable)) {
            state.SkipWithError("the file did not load");
            break;
        }
        points = 0;
        for (const auto& page : note.Pages()) {
            for (const InkStroke& stroke : page->strokes.strokes) {
                points += static_cast<std::int64_t>(stroke.Points().size());
            }
        }
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * points);  // points decoded
    state.counters["file_MB"] = static_cast<double>(bytes.size()) / (1 << 20);
}
BENCHMARK(BM_AnotoPgdLoad)->Unit(benchmark::kMillisecond);

}  // namespace
