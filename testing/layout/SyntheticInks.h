/*
 * Generates inks of different character for timing the layout: writing, diagrams, near-horizontal
 * lines, one connected drawing and ruled tables. Positions follow from the item number by division
 * and remainder, without random draws here, so a larger count extends the same pattern. Generators
 * that add whole shapes run until the count is reached or passed and then cut the surplus, which
 * can leave the last shape incomplete.
 */
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "testing/ink/SyntheticHandwriting.h"
#include "testing/layout/SearchInk.h"

// The synthetic inks of the layout benchmarks, each cut to a stroke count and
// made the same way on every run.
namespace bench_inks {

using search_ink::Stroke;

// Keeps only the points of each path; they are copied, so the paths may go away afterwards.
inline std::vector<Stroke> ToStrokes(const std::vector<StrokePath>& paths)
{
    std::vector<Stroke> out;
    for (const StrokePath& path : paths) {
        out.push_back(path.points);
    }
    return out;
}

inline std::vector<Stroke> Handwriting(int strokeCount)
{
    synthetic::HandwritingLayout layout;
    // Asks for more words than strokes, so that one stroke per word is already enough: 12 strokes
    // give 3 lines of 5 words, 15 in all.
    layout.lineCount = strokeCount / 5 + 1;
    layout.wordsPerLine = 5;
    layout.dotted = true;
    std::vector<Stroke> ink = ToStrokes(synthetic::WriteHandwriting(layout).strokes);
    // Cuts the surplus; a shortfall would be filled with empty strokes.
    ink.resize(static_cast<std::size_t>(strokeCount));
    return ink;
}

// Four-stroke boxes joined by three-stroke arrows, in rows.
inline std::vector<Stroke> BoxesAndArrows(int strokeCount)
{
    std::vector<Stroke> ink;
    for (int item = 0; static_cast<int>(ink.size()) < strokeCount; ++item) {
        // Each item is seven strokes, five items to a row. The arrow runs at half the box height
        // from 10 units right of its box to 10 units left of the next column, where the fifth
        // arrow of a row finds no box.
        const std::int32_t left = 100 + (item % 5) * 600;
        const std::int32_t top = 100 + (item / 5) * 400;
        for (Stroke& side : search_ink::FourStrokeBox(left, top, 300, 200)) {
            ink.push_back(std::move(side));
        }
        for (Stroke& part : search_ink::ThreeStrokeArrow({left + 310, top + 100}, {left + 590, top + 100})) {
            ink.push_back(std::move(part));
        }
    }
    ink.resize(static_cast<std::size_t>(strokeCount));
    return ink;
}

// Four lines to a row, each 200 long with gaps of 50, and rows 30 apart. The far end is 1 unit
// higher, level or 1 lower in turn; with four columns and three slopes, the slopes shift from row
// to row.
inline std::vector<Stroke> HorizontalStrokes(int strokeCount)
{
    std::vector<Stroke> ink;
    for (int i = 0; i < strokeCount; ++i) {
        const std::int32_t left = 100 + (i % 4) * 250;
        const std::int32_t y = 100 + (i / 4) * 30;
        ink.push_back(search_ink::Straight({left, y}, {left + 200, y + (i % 3) - 1}, 20));
    }
    return ink;
}

// One large drawing: a long wandering line drawn in pieces, each piece
// starting where the last one ended.
inline std::vector<Stroke> LargeDrawing(int strokeCount)
{
    std::vector<Stroke> ink;
    Point at{1000, 1000};
    for (int i = 0; i < strokeCount; ++i) {
        Stroke piece;
        for (int step = 0; step <= 12; ++step) {
            // Step 12 of one piece has the same t as step 0 of the next, so the angle runs on
            // smoothly. Step 0 has offset zero, so a piece begins exactly at the previous end.
            const double t = 0.05 * (i * 12 + step);
            piece.push_back({at.x + static_cast<std::int32_t>(std::lround(step * 8 * std::cos(t))),
                             at.y + static_cast<std::int32_t>(std::lround(step * 8 * std::sin(1.7 * t)))});
        }
        at = piece.back();
        ink.push_back(std::move(piece));
    }
    return ink;
}

// 3 x 3 tables of eight ruled lines each, in rows.
inline std::vector<Stroke> Tables(int strokeCount)
{
    std::vector<Stroke> ink;
    for (int item = 0; static_cast<int>(ink.size()) < strokeCount; ++item) {
        const std::int32_t left = 100 + (item % 4) * 800;
        const std::int32_t top = 100 + (item / 4) * 500;
        for (int row = 0; row <= 3; ++row) {
            // 60 steps over 600 units and 30 over 300 below put the points of both directions 10
            // units apart.
            ink.push_back(search_ink::Straight({left, top + row * 100}, {left + 600, top + row * 100}, 60));
        }
        for (int column = 0; column <= 3; ++column) {
            ink.push_back(search_ink::Straight({left + column * 200, top}, {left + column * 200, top + 300}, 30));
        }
    }
    // With 20 strokes, for example, the third table keeps only its four horizontal lines.
    ink.resize(static_cast<std::size_t>(strokeCount));
    return ink;
}

}  // namespace bench_inks
