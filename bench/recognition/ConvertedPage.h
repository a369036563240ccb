/*
 * Generates a repeatable page from two counts, with no recogniser involved. The constructor lays
 * out the shapes first, putting lines into the closed ones until lineCount is reached, and then
 * adds the remaining lines below the grid. AddShape and AddLine append to the two public vectors,
 * and the length of lines decides both when to stop and where paragraphs break.
 */
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "ink/text/NumberText.h"
#include "recognition/content/ContentShapeGroup.h"
#include "recognition/content/ContentTextLine.h"
#include "shapes/ShapeFactory.h"

// A converted page for the benchmarks of its layouts: shapes on a grid
// (rectangles, circles, lines and arrows between them) with a text line in
// every closed one, and paragraphs of free lines below them.
struct ConvertedPage {
    std::vector<ContentShapeGroup> groups;
    std::vector<ContentTextLine> lines;

    static InkStroke StrokeOf(std::vector<Point> points)
    {
        InkStroke stroke;
        stroke.path.points = std::move(points);
        return stroke;
    }

    void AddShape(const std::string& text, std::vector<Point> ink)
    {
        std::istringstream in(text);
        // Has to come before ReadShape, since the stream's locale governs how numbers such as 0.9
        // are parsed.
        ImbueClassic(in);
        const std::unique_ptr<Shape> shape = ReadShape(in);
        ContentShapeGroup group;
        group.AddStroke(StrokeOf(std::move(ink)));
        // If no shape could be read, the group is still added with its ink but without a
        // candidate.
        if (shape) {
            group.AddCandidate(*shape);
        }
        groups.push_back(std::move(group));
    }

    void AddLine(int left, int right, int base)
    {
        ContentTextLine line;
        std::vector<Point> ink;
        for (int x = left; x <= right; x += 8) {
            // x / 8 goes up by one per step, so the ink zigzags between base and base - 30, the
            // line's mean height.
            ink.push_back({x, base - ((x / 8) % 2 == 0 ? 30 : 0)});
        }
        line.strokes.strokes.push_back(StrokeOf(std::move(ink)));
        line.text = u"handwritten words";
        line.leftX = left;
        line.rightX = right;
        line.base = base;
        line.mean = base - 30;
        line.ascender = base - 60;
        line.descender = base + 15;
        lines.push_back(std::move(line));
    }

    ConvertedPage(int lineCount, int shapeCount)
    {
        for (int i = 0; i < shapeCount; ++i) {
            // Five shapes to a row, 400 apart: i = 7 lands at x = 1000, y = 600 and, as 7 % 4 is
            // 3, becomes an arrow.
            const int x = 200 + 400 * (i % 5);
            const int y = 200 + 400 * (i / 5);
            const std::string at = std::to_string(x) + " " + std::to_string(y);
            switch (i % 4) {
            case 0:
                AddShape("rectangle 0.9 " + std::to_string(x - 150) + " " + std::to_string(y - 100) + " " +
                             std::to_string(x + 150) + " " + std::to_string(y - 100) + " " + std::to_string(x + 150) +
                             " " + std::to_string(y + 100) + " " + std::to_string(x - 150) + " " +
                             std::to_string(y + 100),
                         {{x - 150, y - 100}, {x + 150, y - 100}, {x + 150, y + 100}, {x - 150, y + 100}});
                break;
            case 1:
                AddShape("circle 0.9 " + at + " 120", {{x - 120, y}, {x, y - 120}, {x + 120, y}, {x, y + 120}});
                break;
            case 2:
                AddShape("line 0.9 " + std::to_string(x - 150) + " " + at, {{x - 150, y}, {x, y}});
                break;
            default:
                AddShape("arrow 0.9 " + std::to_string(x - 200) + " " + at + " 3 0 1",
                         {{x - 200, y}, {x, y}});
                break;
            }
            if (i % 4 < 2 && static_cast<int>(lines.size()) < lineCount) {
                AddLine(x - 60, x + 60, y + 15);
            }
        }
        // Clears the last row: 20 shapes end at y = 1500 and the first free base is 2400.
        int base = 400 * (shapeCount / 5 + 2);
        while (static_cast<int>(lines.size()) < lineCount) {
            AddLine(150, 1500, base);
            base += (lines.size() % 8 == 0) ? 200 : 110;
        }
    }
};
