/*
 * Expands eight compact run lists into canonical prefix codes and the direct lookups that decode
 * them. A list gives only symbols and code lengths; Build derives the codewords from their order,
 * then fills a lookup with an entry for each bit pattern as long as the table's longest code.
 * Table does this for all eight at the first request and keeps the results, so both accessors
 * return references into the same shared tables.
 */
#include "ink/formats/AnotoPrefixCodes.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <set>
#include <utility>

namespace {

// Consecutive symbols first to last that share one code length, in the order
// they receive their codes. A run marked `rest` holds only the values of its
// range that no earlier run of the table listed.
struct SymbolRun {
    int length;
    std::int32_t first;
    std::int32_t last;
    bool rest = false;
};

using RunList = std::initializer_list<SymbolRun>;

// Gives symbol 0 the code 0, symbol 1 the code 10 and symbol 2 the code 11. Reordering the runs of
// a table would change its codes, even with the lengths kept.
const RunList kDRuns = {{1, 0, 0}, {2, 1, 2}};
// Symbol 2 has no codeword: 10 stands for 1 and 11 for 3.
const RunList kERuns = {{1, 0, 0}, {2, 1, 1}, {2, 3, 3}};
const RunList kSRuns = {{1, 0, 1}};
// The closing run gives 16 bits to the values from 33 to 127 not listed before it, so it has to
// stay last.
const RunList kTRuns = {
    {1, 1, 1},     {2, 2, 2},     {4, 0, 0},     {4, 3, 4},     {6, 5, 6},     {7, 7, 8},     {8, 9, 9},
    {9, 10, 11},   {10, 12, 14},  {11, 15, 15},  {12, 16, 19},  {12, 21, 22},  {13, 20, 20},  {13, 23, 27},
    {14, 28, 32},  {14, 35, 37},  {14, 40, 40},  {15, 38, 39},  {15, 41, 41},  {15, 44, 45},  {15, 48, 48},
    {15, 50, 50},  {15, 53, 53},  {15, 59, 60},  {15, 67, 67},  {15, 73, 73},  {15, 82, 82},  {15, 91, 91},
    {15, 98, 99},  {15, 102, 102}, {16, 33, 127, true},
};
// Runs of equal length follow each other in code order, not in numeric order: 3, 4 and 5 get 0000,
// 0001 and 0010, then 0 opens the five-bit codes with 00110.
const RunList kXRuns = {
    {4, 3, 5},     {5, 0, 2},     {5, 6, 9},     {5, -8, -1},   {6, 10, 13},   {6, -13, -9},  {7, 14, 19},
    {7, -18, -14}, {8, 20, 24},   {8, 26, 26},   {8, -25, -19}, {9, 25, 25},   {9, 27, 34},   {9, 36, 36},
    {9, 38, 38},   {9, -36, -36}, {9, -34, -26}, {10, 35, 35},  {10, 37, 37},  {10, 39, 47},  {10, 49, 49},
    {10, 55, 55},  {10, -57, -57}, {10, -50, -50}, {10, -47, -46}, {10, -44, -37}, {10, -35, -35},
};
const RunList kYRuns = {
    {5, 0, 8},     {5, -9, -1},   {6, 9, 13},    {6, -14, -10}, {7, 14, 20},   {7, -20, -15}, {8, 21, 31},
    {8, -27, -21}, {9, 32, 46},   {9, 49, 49},   {9, -45, -43}, {9, -40, -28}, {10, 47, 48},  {10, 50, 64},
    {10, 66, 69},  {10, 71, 73},  {10, 78, 78},  {10, 85, 85},  {10, -75, -75}, {10, -69, -69}, {10, -64, -64},
    {10, -62, -46}, {10, -42, -41},
};
const RunList kF0Runs = {
    {1, 0, 0},   {6, 1, 1},   {6, 4, 4},   {6, 7, 7},   {6, 9, 11},  {6, 13, 13}, {6, 15, 15}, {6, 17, 17},
    {6, 20, 28}, {6, 30, 30}, {7, 2, 3},   {7, 5, 6},   {7, 8, 8},   {7, 12, 12}, {7, 14, 14}, {7, 16, 16},
    {7, 18, 19}, {7, 29, 29}, {7, 31, 36}, {7, 49, 49}, {7, 52, 52}, {8, 37, 37}, {8, 45, 48}, {8, 50, 51},
    {8, 53, 54}, {9, 38, 41}, {9, 44, 44}, {9, 55, 56}, {10, 43, 43}, {10, 57, 58}, {11, 42, 42}, {11, 59, 63},
};
const RunList kF1Runs = {
    {1, 0, 0},     {3, 1, 1},     {4, -1, -1},   {5, 2, 2},     {5, -2, -2},   {6, 3, 3},     {6, -3, -3},
    {7, 4, 4},     {7, 52, 53},   {7, -4, -4},   {8, 5, 6},     {8, 49, 51},   {8, 54, 55},   {8, -17, -12},
    {8, -7, -5},   {9, 7, 13},    {9, 30, 31},   {9, 36, 41},   {9, 46, 46},   {9, 48, 48},   {9, 56, 57},
    {9, -56, -49}, {9, -40, -40}, {9, -38, -38}, {9, -21, -18}, {9, -11, -8},  {10, 14, 29},  {10, 32, 35},
    {10, 42, 45},  {10, 47, 47},  {10, 58, 58},  {10, -57, -57}, {10, -48, -41}, {10, -39, -39}, {10, -37, -31},
    {10, -29, -22}, {11, -59, -58}, {11, -30, -30}, {12, 59, 59},  {12, -64, -64}, {13, 60, 63},  {13, -63, -60},
};

// A table's codewords and its lookup.
struct BuiltTable {
    std::vector<AnotoCodeword> codewords;
    AnotoCodeLookup lookup;
};

// Canonical assignment: by increasing length, counting up within a length,
// and the next code shifted left when the length grows.
BuiltTable Build(const RunList& runs)
{
    std::vector<AnotoCodeword> codewords;
    // Needed only for a rest run, which passes over the symbols already coded.
    std::set<std::int32_t> listed;
    std::uint32_t code = 0;
    int length = 0;
    for (const SymbolRun& run : runs) {
        for (std::int32_t symbol = run.first; symbol <= run.last; ++symbol) {
            if (run.rest && listed.count(symbol) != 0) {
                continue;
            }
            // Lengths must not fall from one run to the next, as a negative shift is undefined. In
            // kF1Runs, 0 takes the code 0, the counter goes to 1, and the step to three bits makes
            // it 100 for symbol 1.
            code <<= (run.length - length);
            length = run.length;
            codewords.push_back(AnotoCodeword{symbol, code, length});
            listed.insert(symbol);
            ++code;
        }
    }
    // The last length is also the longest, because lengths never fall along a list.
    const int maxLength = length;
    std::vector<AnotoCodeLookup::Entry> entries(std::size_t{1} << maxLength);
    for (const AnotoCodeword& word : codewords) {
        // A codeword fills each index that begins with its bits, whatever the spare bits hold. In
        // kDRuns the longest code has 2 bits, so symbol 0 fills indexes 0 and 1, and symbols 1 and
        // 2 take 2 and 3.
        const int spare = maxLength - word.length;
        const std::size_t begin = static_cast<std::size_t>(word.code) << spare;
        const std::size_t end = static_cast<std::size_t>(word.code + 1) << spare;
        for (std::size_t index = begin; index < end && index < entries.size(); ++index) {
            // The narrow entry types suffice: symbols run from -75 to 127 and lengths up to 16.
            entries[index] = AnotoCodeLookup::Entry{static_cast<std::int16_t>(word.symbol),
                                                    static_cast<std::uint8_t>(word.length)};
        }
    }
    return BuiltTable{std::move(codewords), AnotoCodeLookup(maxLength, std::move(entries))};
}

const BuiltTable& Table(AnotoCodeTable which)
{
    // The order must match the enumerators of AnotoCodeTable, whose values are the indexes. A
    // local static is initialised once, even when several threads make the first call.
    static const std::array<BuiltTable, 8> tables = {
        Build(kDRuns), Build(kERuns), Build(kSRuns),  Build(kTRuns),
        Build(kXRuns), Build(kYRuns), Build(kF0Runs), Build(kF1Runs),
    };
    return tables[static_cast<std::size_t>(which)];
}

}  // namespace

const std::vector<AnotoCodeword>& AnotoCodewords(AnotoCodeTable table) { return Table(table).codewords; }

const AnotoCodeLookup& AnotoLookup(AnotoCodeTable table) { return Table(table).lookup; }
