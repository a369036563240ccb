/*
 * Formats numbers with std::to_chars, which ignores locales, and reads record counts from streams.
 * The stream writers use unformatted output, so a field width or fill set on the stream has no
 * effect. ReadCount uses formatted extraction and therefore depends on the stream's locale.
 */
#include "ink/text/NumberText.h"

#include <charconv>
#include <cmath>
#include <locale>

std::string FormatGeneral6(double value)
{
    // Six significant digits need far less, as in -1.23457e-308, so the conversion cannot run out
    // of room.
    char buffer[64];
    // to_chars never consults the locale and follows printf's %g layout.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    return std::string(buffer, result.ptr);
}

void WriteGeneral6(std::ostream& out, double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6);
    out.write(buffer, result.ptr - buffer);
}

void WriteInteger(std::ostream& out, std::int64_t value)
{
    // The longest value, -9223372036854775808, takes 20 characters.
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}

void WriteUnsigned(std::ostream& out, std::uint64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.write(buffer, result.ptr - buffer);
}

void AppendInteger(std::string& out, std::int64_t value)
{
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

void ImbueClassic(std::ios_base& stream)
{
    stream.imbue(std::locale::classic());
}

std::optional<std::int32_t> ReadCount(std::istream& in, std::int32_t least)
{
    std::int32_t count = 0;
    if (!(in >> count)) {
        return std::nullopt;
    }
    if (count < least) {
        // Makes a count that is too small look like an unreadable one: with least 0, "-1" fails
        // the stream while "0" is returned.
        in.setstate(std::ios::failbit);
        return std::nullopt;
    }
    return count;
}
