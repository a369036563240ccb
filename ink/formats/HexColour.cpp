/*
 * Converts leading hexadecimal digits to a number by hand, with no exceptions or locale involved.
 */
#include "ink/formats/HexColour.h"

std::uint32_t ParseHexDigits(std::string_view text)
{
    std::uint32_t value = 0;
    for (const char ch : text) {
        std::uint32_t digit = 0;
        if (ch >= '0' && ch <= '9') {
            digit = static_cast<std::uint32_t>(ch - '0');
        } else if (ch >= 'a' && ch <= 'f') {
            digit = static_cast<std::uint32_t>(ch - 'a' + 10);
        } else if (ch >= 'A' && ch <= 'F') {
            digit = static_cast<std::uint32_t>(ch - 'A' + 10);
        } else {
            break;
        }
        // Each digit moves the earlier ones up four bits: "1aG" gives 1, then 26, and stops at G.
        value = (value << 4) | digit;
    }
    return value;
}
