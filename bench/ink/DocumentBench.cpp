#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "bench/ink/RandomStrokes.h"
#include "ink/PageCollection.h"
#include "ink/formats/InkFileDispatch.h"
#include "ink/text/NumberText.h"
#include "ink/text/TextModeStreams.h"
#include "testing/ink/FakePageContent.h"
#include "testing/ink/UnipenSamples.h"

// Throughput of the native document and of the UNIPEN reader. The document is
// a full note: 100 pages of 50 strokes of 200 points, 10 shape groups and 10
// text lines each (about 10 MB), beside the stroke list's own text form
// (StrokeListBench).

namespace {

void FillNote(PageCollection& note)
{
    note.Clear();
    for (int page = 1; page < 100; ++page) {
        note.InsertPage(note.PageCount());
    }
    unsigned seed = 11;
    for (const auto& page : note.Pages()) {
        page->strokes.strokes = RandomWalkStrokes(50, 200, seed++);
        auto& content = FakeContentOf(page->Content());
        content.groups.assign(10, "rectangle");
        content.lines.assign(10, "handwriting");
    }
}

std::string NativeText(const PageCollection& note)
{
    std::ostringstream out(std::ios::out | std::ios::binary);
    ImbueClassic(out);
    WriteInkDocument(note, out, "tavlo", nullptr);
    return out.str();
}

void BM_NativeDocumentSave(benchmark::State& state)
{
    PageCollection note(FakePageContent::Factory());
    FillNote(note);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string text = NativeText(note);
        bytes += text.size();
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_NativeDocumentSave)->Unit(benchmark::kMillisecond);

void BM_NativeDocumentLoad(benchmark::State& state)
{
    PageCollection note(FakePageContent::Factory());
    FillNote(note);
    const std::string text = NativeText(note);
    for (auto _ : state) {
        std::istringstream in(text, std::ios::in | std::ios::binary);
        ImbueClassic(in);
        PageCollection loaded(FakePageContent::Factory());
        if (!ReadInkDocument(loaded, in, "tavlo", false, nullptr)) {
            state.SkipWithError("load failed");
        }
        benchmark::DoNotOptimize(loaded.PageCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_NativeDocumentLoad)->Unit(benchmark::kMillisecond);

// Every UNIPEN sample (lines and words), read as a text-mode file would be.
void BM_UnipenSamplesRead(benchmark::State& state)
{
    std::vector<std::string> files;
    std::size_t total = 0;
    for (const char* folder : {"lines", "words"}) {
        for (const std::filesystem::path& path : unipen::SampleFiles(folder)) {
            std::ifstream in(path, std::ios::binary);
            files.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
            total += files.back().size();
        }
    }
    if (files.empty()) {
        state.SkipWithError("no samples");
        return;
    }
    for (auto _ : state) {
        for (const std::string& bytes : files) {
            std::istringstream raw(bytes, std::ios::in | std::ios::binary);
            CrLfInputBuffer filter(raw.rdbuf());
            std::istream in(&filter);
            ImbueClassic(in);
            PageCollection loaded;
            if (!ReadInkDocument(loaded, in, "unp", false, nullptr)) {
                state.SkipWithError("sample failed");
            }
            benchmark::DoNotOptimize(loaded.Width());
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * total));
}
BENCHMARK(BM_UnipenSamplesRead)->Unit(benchmark::kMillisecond);

}  // namespace
