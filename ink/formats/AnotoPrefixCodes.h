#pragma once

#include <cstdint>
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

// The longest code of the table.
int AnotoCodeMaxLength(AnotoCodeTable table);

struct AnotoCodeMatch {
    std::int32_t symbol = 0;
    int length = 0;  // 0: the code is longer than the bits given
};

// The codeword that starts the `available` bits held in the low bits of
// `bits` (the first of them most significant). Bits beyond the table's longest
// code are not looked at.
AnotoCodeMatch MatchAnotoCode(AnotoCodeTable table, std::uint64_t bits, int available);
