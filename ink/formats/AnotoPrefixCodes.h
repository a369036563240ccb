#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// The eight canonical prefix codes of Anoto stroke data. Each is complete and
// none is longer than 16 bits, so one lookup of the next bits decodes a symbol.
enum class AnotoCodeTable {
    kD,   // mode after a point: 0 small delta next, 1 table step, 2 field step
    kE,   // width of a plain time-step field: 0, 1 or 3 for 8, 16 or 32 bits
    kS,   // 1 absolute position, 0 byte deltas
    kT,   // time step 0 to 127 (0 ends the stroke)
    kX,   // small x delta
    kY,   // small y delta
    kF0,  // force of the first point, 0 to 63
    kF1,  // force change of a later point, -64 to 63
};

inline constexpr AnotoCodeTable kAllAnotoCodeTables[] = {
    AnotoCodeTable::kD, AnotoCodeTable::kE, AnotoCodeTable::kS,  AnotoCodeTable::kT,
    AnotoCodeTable::kX, AnotoCodeTable::kY, AnotoCodeTable::kF0, AnotoCodeTable::kF1,
};

struct AnotoCodeword {
    std::int32_t symbol = 0;
    std::uint32_t code = 0;  // the low `length` bits, first bit most significant
    int length = 0;
};

// Every codeword of the table in the order the codes were assigned.
const std::vector<AnotoCodeword>& AnotoCodewords(AnotoCodeTable table);

struct AnotoCodeMatch {
    std::int32_t symbol = 0;
    int length = 0;  // 0: the code is longer than the bits given
};

// A table's decoding lookup, indexed by its longest code's worth of bits.
class AnotoCodeLookup {
public:
    struct Entry {
        std::int16_t symbol = 0;
        std::uint8_t length = 0;  // 0: no code starts with these bits
    };

    AnotoCodeLookup(int maxLength, std::vector<Entry> entries) : maxLength_(maxLength), entries_(std::move(entries)) {}

    int MaxLength() const { return maxLength_; }

    // The codeword that starts the `available` bits held in the low bits of
    // `bits` (the first of them most significant). Bits beyond the longest
    // code are not looked at.
    AnotoCodeMatch Match(std::uint64_t bits, int available) const
    {
        std::uint64_t index = 0;
        if (available >= maxLength_) {
            index = bits >> (available - maxLength_);
        } else if (available > 0) {
            index = bits << (maxLength_ - available);
        }
        const Entry entry = entries_[static_cast<std::size_t>(index & ((std::uint64_t{1} << maxLength_) - 1))];
        if (entry.length == 0 || entry.length > available) {
            return {};
        }
        return AnotoCodeMatch{entry.symbol, entry.length};
    }

private:
    int maxLength_;
    std::vector<Entry> entries_;
};

const AnotoCodeLookup& AnotoLookup(AnotoCodeTable table);

inline AnotoCodeMatch MatchAnotoCode(AnotoCodeTable table, std::uint64_t bits, int available)
{
    return AnotoLookup(table).Match(bits, available);
}
