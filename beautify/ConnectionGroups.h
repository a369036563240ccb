#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "layout/InkGroup.h"

// What one connector end touches. A group's first record is always the end that
// made it ('A' at position 0.0 or 'B' at 1.0 of the connector); the records after
// it name the items that end touches, one each, in list order.
struct ConnectionRecord {
    // Kind keyword of the item named.
    InkGroupLabel kind;
    // index of the item named (not its slot).
    std::int32_t item = 0;
    // Anchor letter: a connector's end 'A' or 'B' or body 'M'; a shape's corner,
    // side midpoint, side or outline.
    char anchor = 0;
    // Where on the item, by anchor (a fraction along a side or body, a corner number).
    double position = 0.0;
};

using ConnectionGroup = std::vector<ConnectionRecord>;

void AddConnectionRecord(double position, std::int32_t item, ConnectionGroup* group, char anchor, std::string_view kind);
