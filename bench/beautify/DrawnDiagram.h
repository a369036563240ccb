#pragma once

#include <cmath>
#include <string_view>
#include <vector>

#include "layout/InkGroup.h"

// A page of boxes joined by arrows, with circles, curl arrows and plumb lines,
// as the recogniser hands them over (heads in recognised form). Five items per
// cell, cells 700 units apart in rows of ten; `count` items in all.
namespace drawn_diagram {

inline void AddItem(InkGroupSet& set, std::string_view kind, std::vector<double> values)
{
    InkGroup item;
    item.index = static_cast<int>(set.groups.size());
    item.label.Assign(kind);
    item.params = std::move(values);
    set.groups.push_back(std::move(item));
    set.lastIndex = static_cast<int>(set.groups.size()) - 1;
}

inline InkGroupSet Diagram(int count)
{
    InkGroupSet set;
    for (int i = 0; set.lastIndex + 1 < count; ++i) {
        const double x = (i % 10) * 700.0;
        const double y = (i / 10) * 700.0;
        const auto add = [&](std::string_view kind, std::vector<double> values) {
            if (set.lastIndex + 1 < count) {
                AddItem(set, kind, std::move(values));
            }
        };
        add("rectangle", {x, y + 2, x + 200, y, x + 203, y + 101, x + 1, y + 100});
        add("arrow", {x + 205, y + 52, x + 395, y + 48, x + 395, y + 48, x + 375, y + 38, x + 375, y + 58, 1.0});
        add("circle", {x + 500, y + 50, 60});
        const double endX = x + 350 + 150 * std::cos(2.8);
        const double endY = y + 120 + 80 * std::sin(2.8);
        add("curlarrow", {x + 350, y + 120, 150, 80, 0.0, 0.3, 2.8, endX, endY, endX + 18, endY - 6, endX + 12, endY - 16,
                          0.0});
        add("line", {x + 100, y + 104, x + 101, y + 400});
    }
    return set;
}

}  // namespace drawn_diagram
