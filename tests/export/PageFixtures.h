#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "layout/InkGroup.h"
#include "recognition/content/TextLineItem.h"

// Small hand-built pages for the page structure tests.

// A level text line as a converted line is made: one box over the whole text,
// a space per character, one run. The x-height is xHeight, the ascender one
// more x-height above the mean line, the descender half an x-height below the
// base line.
inline TextLineItem MakeLine(double left, double right, double base, double xHeight, std::u16string text = u"word")
{
    TextLineItem line;
    line.base = base;
    line.mean = base - xHeight;
    line.ascender = base - 2 * xHeight;
    line.descender = base + xHeight / 2;
    line.boxLeft = {left};
    line.boxRight = {right};
    line.boxFirstChar = {0};
    line.boxLastChar = {static_cast<int>(text.size()) - 1};
    line.attributes.assign(text.size(), ' ');
    line.runs = {FormatRun{0x112233, 2.0f, 0, static_cast<int>(text.size()) - 1}};
    line.text = std::move(text);
    return line;
}

// Items numbered 0 to n - 1 in list order, each its own slot, the tidied
// vectors equal to the recognised ones.
struct PageItems {
    InkGroupSet set;
    std::vector<int> slotOfItem;
    std::vector<std::vector<double>> params;

    const InkGroup& Add(std::string_view kind, std::vector<double> values)
    {
        InkGroup group;
        group.index = static_cast<std::int32_t>(set.groups.size());
        group.label = InkGroupLabel(kind);
        group.params = values;
        slotOfItem.push_back(static_cast<int>(params.size()));
        params.push_back(std::move(values));
        set.groups.push_back(std::move(group));
        set.lastIndex = static_cast<std::int32_t>(set.groups.size()) - 1;
        return set.groups.back();
    }
};

// A rectangle from (left, top) to (right, bottom), corners in outline order.
inline std::vector<double> Rectangle(double left, double top, double right, double bottom)
{
    return {left, top, right, top, right, bottom, left, bottom};
}

// A table vector: the counts, then the column and row line positions.
inline std::vector<double> Table(std::vector<double> columns, std::vector<double> rows)
{
    std::vector<double> values{static_cast<double>(columns.size()), static_cast<double>(rows.size())};
    values.insert(values.end(), columns.begin(), columns.end());
    values.insert(values.end(), rows.begin(), rows.end());
    return values;
}
