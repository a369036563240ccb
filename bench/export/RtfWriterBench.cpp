/*
 * Times RtfWriter on a fixed page written to a string in memory. The strokes are made once before
 * the loop, while SendPage builds its texts anew for each page, so that small cost is part of the
 * result. Paragraphs, cells and rows are closed in the reverse order of their opening.
 */
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "bench/ink/RandomStrokes.h"
#include "export/RtfWriter.h"
#include "ink/StrokeList.h"

// RTF output of one large converted page: 500 strokes of 200 points as
// polylines, 200 text runs of 40 characters (a quarter outside ASCII), 20 shapes
// and a 5 x 5 table.

namespace {

std::u16string RunText(int run)
{
    std::u16string text;
    for (int i = 0; i < 40; ++i) {
        // Every fourth character is a Hangul syllable; the modulo keeps it inside that block of
        // 11172. Run 0 has 0xac03 at index 3.
        text.push_back(i % 4 == 3 ? static_cast<char16_t>(0xac00 + (run * 40 + i) % 11172)
                                  : static_cast<char16_t>(u'a' + (run + i) % 26));
    }
    return text;
}

void SendPage(DocumentWriter& writer, const StrokeList& strokes)
{
    writer.SetPageSize(2100, 2970);
    strokes.ExportPolylines(writer);
    for (int run = 0; run < 200; ++run) {
        // Ten runs share a paragraph: run 0 opens it and run 9 ends with the line break.
        if (run % 10 == 0) {
            writer.BeginPositionedParagraph(100 + run, 100 + run * 14);
        }
        writer.SetBold(run % 3 == 0);
        writer.SetTextColor(run % 5 == 0 ? 0xff0000 : 0);
        writer.WriteText(RunText(run) + (run % 10 == 9 ? u"\n" : u""));
    }
    for (int shape = 0; shape < 20; ++shape) {
        const double x = 100 + shape * 90;
        // The label is sent and closed before the shape it goes with.
        writer.BeginShapeText(0);
        writer.WriteText(u"label");
        writer.EndShapeText();
        switch (shape % 5) {
        case 0: writer.WriteRectangle(x, 2000, x + 80, 2010, x + 70, 2080, x - 10, 2070); break;
        case 1: writer.WriteEllipse(x + 40, 2040, 40, 25, 0.3); break;
        case 2: writer.WriteTriangle(x, 2080, x + 80, 2080, x + 40, 2000); break;
        case 3: writer.WriteArc(x + 40, 2040, 40, 25, 0.2, 0, 2.5); break;
        default: writer.WriteArrow(x, 2000, x + 80, 2080, 1, 1, true); break;
        }
    }
    for (int row = 1; row <= 5; ++row) {
        writer.BeginTableRow(200, 2200, 2200 + (row - 1) * 100, 2200 + row * 100);
        for (int column = 1; column <= 5; ++column) {
            writer.AddTableCell(200, 200 + column * 300);
            writer.BeginParagraph(0);
            writer.WriteText(u"cell");
            writer.EndParagraph();
            writer.EndTableCell();
        }
        writer.EndTableRow();
    }
}

void BM_RtfWriteLargePage(benchmark::State& state)
{
    StrokeList strokes;
    strokes.strokes = RandomWalkStrokes(500, 200, 7);
    std::size_t bytes = 0;
    for (auto _ : state) {
        std::ostringstream out;
        {
            // The writer ends before the text is measured, so what it writes on destruction
            // counts.
            RtfWriter writer(out);
            SendPage(writer, strokes);
        }
        // Summed over all iterations, as SetBytesProcessed expects a total; the label divides it
        // again.
        bytes += out.str().size();
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
    state.SetLabel(std::to_string(bytes / state.iterations()) + " bytes a page");
}
BENCHMARK(BM_RtfWriteLargePage)->Unit(benchmark::kMillisecond);

}  // namespace
