/*
 * Works out whether each attached line or arrow runs plumb, level or slanted, and marks which
 * attached items may still be shifted. ComputeItemFlags makes two passes: the first marks the
 * items named in connection records, the second adds direction and free bits to those items only.
 * Flags and parameter vectors are both reached through slotOfItem, so they must follow the same
 * mapping; an index that does not fit yields null and is passed over.
 */
#include "beautify/ItemFlags.h"

#include <algorithm>

std::size_t SlotCount(const InkGroupSet* items, const ItemParams& params)
{
    // A lastIndex of -1 or below gives 0 before the cast, so a negative count never becomes a huge
    // size.
    return std::max(static_cast<std::size_t>(std::max(items->lastIndex + 1, 0)), params.size());
}

std::uint8_t* FlagOf(ItemFlags* flags, const std::vector<int>& slotOfItem, int index)
{
    if (index < 0 || static_cast<std::size_t>(index) >= slotOfItem.size()) {
        return nullptr;
    }
    const int slot = slotOfItem[static_cast<std::size_t>(index)];
    if (slot < 0 || static_cast<std::size_t>(slot) >= flags->size()) {
        return nullptr;
    }
    return &(*flags)[static_cast<std::size_t>(slot)];
}

void ConnectorEndPoints(Point* endA, Point* endB, const ItemParams& params, const std::vector<int>& slotOfItem,
                        int index, std::string_view kind)
{
    const std::vector<double>* values = ItemValues(slotOfItem, params, index);
    if (values == nullptr || !HasValuesFor(kind, *values)) {
        *endA = {};
        *endB = {};
        return;
    }
    const std::vector<double>& v = *values;
    *endA = WholePointAt(v, 0);
    *endB = WholePointAt(v, kind == "line" ? 2 : 4);
}

void ComputeItemFlags(const InkGroupSet* items, ItemFlags* flags, const std::vector<int>& slotOfItem,
                      const ItemParams& params, const std::vector<ConnectionGroup>& groups)
{
    using namespace item_flags;
    for (const ConnectionGroup& group : groups) {
        for (const ConnectionRecord& record : group) {
            // The flag is assigned, not ORed, so bits left from an earlier run are dropped;
            // entries of items without a record keep their old value.
            if (std::uint8_t* flag = FlagOf(flags, slotOfItem, record.item)) {
                *flag = kAttached;
            }
        }
    }
    for (const InkGroup& item : items->groups) {
        std::uint8_t* flag = FlagOf(flags, slotOfItem, item.index);
        if (flag == nullptr || (*flag & kAttached) == 0) {
            continue;
        }
        const std::string_view kind = item.label.View();
        const std::vector<double>* v = ItemValues(slotOfItem, params, item.index);
        // A line or arrow with too few values falls to the next branch and gets both directions,
        // which AlignAttachedShapes treats as no usable axis.
        if ((kind == "line" || kind == "arrow") && v != nullptr && HasValuesFor(kind, *v)) {
            Point a;
            Point b;
            ConnectorEndPoints(&a, &b, params, slotOfItem, item.index, kind);
            if (a.x == b.x) {
                *flag |= kVertical1 | kVertical2 | kFreeX | kFreeY;
            } else if (a.y == b.y) {
                *flag |= kHorizontal1 | kHorizontal2 | kFreeX | kFreeY;
            } else {
                *flag |= kVertical1 | kVertical2 | kHorizontal1 | kHorizontal2 | kFreeX | kFreeY;
            }
        } else if (kind == "arc" || kind == "curlarrow" || kind == "line" || kind == "arrow") {
            *flag |= kVertical1 | kVertical2 | kHorizontal1 | kHorizontal2 | kFreeX | kFreeY;
        } else {
            *flag |= kFreeX | kFreeY;
        }
    }
}
