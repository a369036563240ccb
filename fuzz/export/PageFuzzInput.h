#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "ink/Geometry.h"
#include "layout/InkGroup.h"
#include "layout/LayoutStrokes.h"
#include "recognition/content/TextLineItem.h"
#include "testing/fuzz/FuzzBytes.h"

// A page of text lines, items and strokes read from fuzz bytes: page-sized
// numbers mostly, with NaN, infinities, huge values and zeros mixed in, short
// vectors, inverted boxes, empty texts and runs past the text.
class PageFuzzInput : public FuzzBytes {
public:
    using FuzzBytes::FuzzBytes;

    TextLineItem Line()
    {
        TextLineItem line;
        const bool sloped = (Byte() & 3) == 0;
        line.slope = sloped ? Value() / 1024.0 : 0.0;
        line.base = Value();
        const double xHeight = (Byte() & 7) == 0 ? Value() : 10.0 + SmallInt(60);
        line.mean = line.base - xHeight;
        line.ascender = line.mean - xHeight;
        line.descender = line.base + xHeight / 2;
        const int boxes = SmallInt(4);
        double x = Value();
        for (int k = 0; k < boxes; ++k) {
            line.boxLeft.push_back(x);
            x += (Byte() & 7) == 0 ? Value() : 10.0 + SmallInt(200);
            line.boxRight.push_back(x);
            line.boxFirstChar.push_back(WildInt());
            line.boxLastChar.push_back(WildInt());
        }
        if ((Byte() & 7) == 0 && !line.boxRight.empty()) {
            line.boxRight.pop_back();  // box vectors of different lengths
        }
        static constexpr std::u16string_view kCharacters = u"ab .?!;:\tx\n";
        const int length = SmallInt(9);
        for (int k = 0; k < length; ++k) {
            line.text.push_back(kCharacters[Byte() % kCharacters.size()]);
        }
        line.attributes.assign(static_cast<std::size_t>(SmallInt(10)), ' ');
        const int runs = SmallInt(3);
        for (int k = 0; k < runs; ++k) {
            line.runs.push_back(FormatRun{0x123456, 2.0f, WildInt(), WildInt()});
        }
        return line;
    }

    // Adds an item numbered in list order, its tidied vector in its own slot.
    void Item(InkGroupSet& set, std::vector<int>& slotOfItem, std::vector<std::vector<double>>& params)
    {
        static constexpr std::array<std::string_view, 14> kKinds{
            "line",   "arrow",     "arc",   "curlarrow", "drawing", "triangle", "parallelogram",
            "rectangle", "diamond", "circle", "ellipse",  "table",   "text",     "line"};
        InkGroup group;
        group.index = static_cast<std::int32_t>(set.groups.size());
        const std::string_view kind = kKinds[Byte() % kKinds.size()];
        group.label = InkGroupLabel(kind);
        std::vector<double> values;
        if (kind == "table" && (Byte() & 3) != 0) {
            const int columns = SmallInt(6);
            const int rows = SmallInt(6);
            values = {static_cast<double>(columns), static_cast<double>(rows)};
            const int stored = (Byte() & 7) == 0 ? SmallInt(4) : columns + rows;
            double at = Value();
            for (int k = 0; k < stored; ++k) {
                at += SmallInt(200);
                values.push_back(at);
            }
        } else {
            const int count = SmallInt(16);
            for (int k = 0; k < count; ++k) {
                values.push_back(Value());
            }
        }
        const int strokes = SmallInt(4);
        for (int k = 0; k < strokes; ++k) {
            group.strokes.push_back(WildInt());
        }
        group.params = values;
        // Now and then the tidied vector differs from the recognised one.
        if ((Byte() & 7) == 0) {
            values.resize(static_cast<std::size_t>(SmallInt(16)), Value());
        }
        slotOfItem.push_back(static_cast<int>(params.size()));
        params.push_back(std::move(values));
        set.groups.push_back(std::move(group));
        set.lastIndex = static_cast<std::int32_t>(set.groups.size()) - 1;
    }

    // A few strokes of points; the views point into points, which must live on.
    void Strokes(std::vector<std::vector<Point>>& points, std::vector<StrokeRecordView>& views)
    {
        points = WildStrokes(*this, 4, 5);
        for (const std::vector<Point>& stroke : points) {
            views.push_back(StrokeRecordView{stroke.data(), static_cast<int>(stroke.size())});
        }
    }
};

// One page's items, strokes and lines, decoded in the order the page targets
// read them. The stroke views point into points, so the content never copies.
struct PageFuzzContent {
    explicit PageFuzzContent(PageFuzzInput& input)
    {
        const int itemCount = input.SmallInt(12);
        for (int k = 0; k < itemCount; ++k) {
            input.Item(items, slotOfItem, params);
        }
        input.Strokes(points, strokes);
        while (!input.Done() && lines.size() < 24) {
            lines.push_back(input.Line());
        }
    }
    PageFuzzContent(const PageFuzzContent&) = delete;
    PageFuzzContent& operator=(const PageFuzzContent&) = delete;

    InkGroupSet items;
    std::vector<int> slotOfItem;
    std::vector<std::vector<double>> params;
    std::vector<std::vector<Point>> points;
    std::vector<StrokeRecordView> strokes;
    std::vector<TextLineItem> lines;
};
