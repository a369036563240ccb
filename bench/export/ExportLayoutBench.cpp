/*
 * Times turning a page built from a line count and a shape count into RTF text in memory.
 */
#include <benchmark/benchmark.h>

#include <sstream>

#include "bench/recognition/ConvertedPage.h"
#include "export/ExportLayout.h"
#include "export/RtfWriter.h"

namespace {

// One page's export: the layout (tidying and page structure) written as RTF.
void BM_ExportLayoutPage(benchmark::State& state)
{
    const ConvertedPage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        std::ostringstream out;
        {
            // The block destroys the writer before the text is read, so anything it writes at its
            // end is included.
            const ExportLayout layout(page.groups, page.lines, 40.0, false);
            RtfWriter writer(out);
            layout.WriteTo(writer, true);
        }
        benchmark::DoNotOptimize(out.str().size());
    }
}
BENCHMARK(BM_ExportLayoutPage)
    ->ArgsProduct({{10, 50, 200}, {20, 99}})
    ->ArgNames({"lines", "shapes"})
    ->Unit(benchmark::kMillisecond);

}  // namespace
