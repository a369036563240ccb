#include <benchmark/benchmark.h>

#include <string_view>
#include <vector>

#include "bench/beautify/DrawnDiagram.h"
#include "beautify/ArrowHead.h"
#include "beautify/ConnectorAttachment.h"
#include "beautify/ConnectorEnds.h"

// Attachment compares every connector end with every item: quadratic in the
// number of items. The display caps a page at 99 items, the export does not.

namespace {

void BM_AttachConnectorEnds(benchmark::State& state)
{
    const InkGroupSet set = drawn_diagram::Diagram(static_cast<int>(state.range(0)));
    std::vector<int> slots;
    ItemParams params;
    int connectors = 0;
    for (const InkGroup& item : set.groups) {
        slots.push_back(static_cast<int>(params.size()));
        params.push_back(item.params);
        if (item.label == "arrow") {
            BuildArrowHead(&params.back());
        } else if (item.label == "curlarrow") {
            BuildCurlArrowHead(&params.back());
        }
        connectors += IsConnectorKind(item.label.View()) ? 1 : 0;
    }
    std::size_t groups = 0;
    for (auto _ : state) {
        std::vector<ConnectionGroup> out;
        AttachConnectorEnds(&set, slots, params, &out, 70.0, true);
        groups = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // Every end that opens a group of its own is matched against every other item.
    state.counters["match_calls_at_most"] = 2.0 * connectors * (static_cast<double>(set.groups.size()) - 1.0);
    state.counters["groups"] = static_cast<double>(groups);
}

}  // namespace

BENCHMARK(BM_AttachConnectorEnds)->Arg(20)->Arg(99)->Arg(500)->Unit(benchmark::kMicrosecond);
