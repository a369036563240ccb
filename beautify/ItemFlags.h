#pragma once

#include <cstdint>
#include <vector>

#include "beautify/ConnectionGroups.h"
#include "beautify/ItemGeometry.h"
#include "layout/InkGroup.h"

// The per-item flag byte of straightening, indexed by slot: which items are
// attached, which may still be shifted on each axis, and whether a connector
// runs level or plumb.
namespace item_flags {
inline constexpr std::uint8_t kAttached = 0x01;
inline constexpr std::uint8_t kFreeY = 0x04;
inline constexpr std::uint8_t kFreeX = 0x08;
inline constexpr std::uint8_t kVertical2 = 0x10;
inline constexpr std::uint8_t kVertical1 = 0x20;
inline constexpr std::uint8_t kHorizontal2 = 0x40;
inline constexpr std::uint8_t kHorizontal1 = 0x80;
}  // namespace item_flags

using ItemFlags = std::vector<std::uint8_t>;

// The number of slots the per-slot vectors of one run need: lastIndex + 1, or
// more when the list holds items beyond that.
std::size_t SlotCount(const InkGroupSet* items, const ItemParams& params);

// The flag entry of an item index, or null when it has no slot.
std::uint8_t* FlagOf(ItemFlags* flags, const std::vector<int>& slotOfItem, int index);

// Items named by a record get Attached; attached lines and arrows get the
// plumb bits (x tested first), the level bits or all of them, arcs and curl
// arrows all of them, other kinds only the free bits.
void ComputeItemFlags(const InkGroupSet* items, ItemFlags* flags, const std::vector<int>& slotOfItem,
                      const ItemParams& params, const std::vector<ConnectionGroup>& groups);

// End A and end B of a line or an arrow (its tail and tip) as whole numbers.
void ConnectorEndPoints(Point* endA, Point* endB, const ItemParams& params, const std::vector<int>& slotOfItem,
                        int index, std::string_view kind);
