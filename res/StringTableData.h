#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// The compiled table behind StringTableText, generated at build time from
// res/strings/*.tsv. Sorted by id, ids unique.
struct StringTableEntry {
    std::uint16_t id;
    std::u16string_view text;
};

extern const std::span<const StringTableEntry> kStringTableEntries;
