#include <benchmark/benchmark.h>

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "export/PageStructure.h"

namespace {

// A converted page laid out in rows: shapes (rectangles, ellipses, circles,
// arrows, lines) with a line of text inside each closed one, a 4 x 4 table
// with a line per cell, and paragraphs of free lines between the rows.
struct SyntheticPage {
    InkGroupSet items;
    std::vector<int> slotOfItem;
    std::vector<ShapeParams> params;
    std::vector<TextLineItem> lines;

    void AddItem(const char* kind, ShapeParams values)
    {
        InkGroup group;
        group.index = static_cast<std::int32_t>(items.groups.size());
        group.label = InkGroupLabel(kind);
        group.params = values;
        slotOfItem.push_back(static_cast<int>(params.size()));
        params.push_back(std::move(values));
        items.groups.push_back(std::move(group));
        items.lastIndex = group.index;
    }

    void AddLine(double left, double right, double base)
    {
        TextLineItem line;
        line.base = base;
        line.mean = base - 30;
        line.ascender = base - 60;
        line.descender = base + 15;
        line.text = u"handwritten words";
        line.boxLeft = {left};
        line.boxRight = {right};
        line.boxFirstChar = {0};
        line.boxLastChar = {static_cast<int>(line.text.size()) - 1};
        line.attributes.assign(line.text.size(), ' ');
        line.runs = {FormatRun{0x0000b0, 3.0f, 0, static_cast<int>(line.text.size()) - 1}};
        lines.push_back(std::move(line));
    }

    SyntheticPage(int lineCount, int itemCount)
    {
        std::uint32_t seed = 12345;
        auto next = [&seed](int range) {
            seed = seed * 1103515245u + 12345u;
            return static_cast<int>((seed >> 16) % static_cast<std::uint32_t>(range));
        };
        // The table first, with one line per cell.
        AddItem("table", {5, 5, 100, 300, 500, 700, 900, 100, 200, 300, 400, 500});
        for (int c = 0; c < 4 && static_cast<int>(lines.size()) < lineCount; ++c) {
            for (int r = 0; r < 4 && static_cast<int>(lines.size()) < lineCount; ++r) {
                AddLine(120 + 200 * c, 260 + 200 * c, 170 + 100 * r);
            }
        }
        double y = 600;
        for (int k = 1; k < itemCount; ++k) {
            const double x = 100 + 400 * (k % 5);
            switch (k % 5) {
            case 0:
                AddItem("rectangle", {x, y, x + 300, y, x + 300, y + 200, x, y + 200});
                break;
            case 1:
                AddItem("ellipse", {x + 150, y + 100, 150, 90, 0.1});
                break;
            case 2:
                AddItem("circle", {x + 100, y + 100, 100});
                break;
            case 3:
                AddItem("arrow", {x, y + 100, x + 250, y + 100, x + 300, y + 100, x + 270, y + 90, x + 270, y + 110, 1});
                break;
            default:
                AddItem("line", {x, y + 50, x + 300, y + 180});
                break;
            }
            if (k % 5 != 3 && k % 5 != 4 && static_cast<int>(lines.size()) < lineCount) {
                AddLine(x + 60, x + 200, y + 115);
            }
            if (k % 5 == 4) {
                // A few free lines below each row of shapes.
                y += 260;
                for (int line = 0; line < 3 && static_cast<int>(lines.size()) < lineCount; ++line) {
                    AddLine(100 + next(40), 1500 + next(300), y + 40);
                    y += 70;
                }
            }
        }
        while (static_cast<int>(lines.size()) < lineCount) {
            AddLine(100 + next(40), 1500 + next(300), y + 40);
            y += 70;
        }
    }
};

void BM_AssemblePageStructure(benchmark::State& state)
{
    SyntheticPage page(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state) {
        // The page has no underlines, so the items and lines stay as they are.
        PageStructureParams tuning = ExportPageStructureParams(70.0, false);
        std::list<ElementGroup> groups;
        AssemblePageStructure(page.items, {}, page.slotOfItem, page.params, page.lines, tuning, groups);
        benchmark::DoNotOptimize(groups);
    }
    state.SetLabel(std::to_string(page.lines.size()) + " lines, " + std::to_string(page.items.groups.size()) +
                   " items");
}

}  // namespace

// A typical converted page, then a large one, then the growth with the lines.
BENCHMARK(BM_AssemblePageStructure)
    ->Args({40, 21})
    ->Args({300, 200})
    ->Args({75, 50})
    ->Args({150, 100})
    ->Args({600, 400})
    ->Unit(benchmark::kMicrosecond);
