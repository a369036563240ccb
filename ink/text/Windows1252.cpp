#include "ink/text/Windows1252.h"

#include <array>

namespace {

constexpr char16_t kUndefined = 0xFFFF;

// Bytes 0x80..0x9F; every other byte maps to the unit of the same value.
constexpr std::array<char16_t, 32> kHighControlRange = {
    0x20AC, kUndefined, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, kUndefined, 0x017D, kUndefined,
    kUndefined, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, kUndefined, 0x017E, 0x0178,
};

}  // namespace

char16_t Cp1252ToWideChar(unsigned char byte)
{
    if (byte >= 0x80 && byte <= 0x9F) {
        return kHighControlRange[byte - 0x80];
    }
    return static_cast<char16_t>(byte);
}

int WideCharToCp1252(char16_t unit)
{
    if (unit >= 0xFF01 && unit <= 0xFF5E) {
        return unit - 0xFEE0;
    }
    // Bytes outside 0x80..0x9F map to themselves and no byte maps to U+0080..U+009F,
    // so only the 32 entries of that range need a search.
    if (unit < 0x100) {
        return unit >= 0x80 && unit <= 0x9F ? -1 : unit;
    }
    // The undefined entries are skipped, so U+FFFF never counts as representable.
    if (unit == kUndefined) {
        return -1;
    }
    for (int index = static_cast<int>(kHighControlRange.size()) - 1; index >= 0; --index) {
        if (kHighControlRange[static_cast<std::size_t>(index)] == unit) {
            return 0x80 + index;
        }
    }
    return -1;
}

std::u16string AnsiToWide(const std::string& bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    for (const char byte : bytes) {
        text.push_back(Cp1252ToWideChar(static_cast<unsigned char>(byte)));
    }
    return text;
}

std::string WideToAnsi(const std::u16string& text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (const char16_t unit : text) {
        const int byte = WideCharToCp1252(unit);
        bytes.push_back(static_cast<char>(byte < 0 ? 0xFF : byte));
    }
    return bytes;
}

bool IsAnsiRepresentable(const std::u16string& text)
{
    for (const char16_t unit : text) {
        if (WideCharToCp1252(unit) < 0) {
            return false;
        }
    }
    return true;
}
