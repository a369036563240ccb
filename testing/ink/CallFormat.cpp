/*
 * Builds the text pieces of a call log: each helper turns one value into a string, and Call joins
 * those strings into one entry. No state is kept, so equal arguments give equal text and two logs
 * can be compared as strings.
 */
#include "testing/ink/CallFormat.h"

#include <charconv>
#include <cstdio>

namespace call_format {

// Plain to_chars picks the shorter of fixed and scientific form, so 100000 becomes "1e+05" while
// Integer gives "100000". It writes no terminating zero, hence the string is built from the
// pointer range.
std::string Number(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string Integer(std::int64_t value)
{
    return std::to_string(value);
}

std::string Hex(std::uint32_t value)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "0x%08x", static_cast<unsigned>(value));
    return buffer;
}

std::string Bool(bool value)
{
    return value ? "true" : "false";
}

std::string Text(const std::u16string& text)
{
    std::string out = "\"";
    for (const char16_t unit : text) {
        if (unit >= 0x20 && unit < 0x7f && unit != '\\' && unit != '"') {
            out.push_back(static_cast<char>(unit));
        } else {
            // An escape takes six characters plus the terminating zero. Quotes and backslashes
            // come here too, and a surrogate pair gives two escapes.
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\u%04X", static_cast<unsigned>(unit));
            out += buffer;
        }
    }
    return out + "\"";
}

// Two points give "[1 2, 3 4]"; a count of zero or less gives "[]" without reading the pointer.
std::string Points(const Point* points, int count)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += Integer(points[i].x) + " " + Integer(points[i].y);
    }
    return out + "]";
}

std::string Points(const PointF* points, int count)
{
    std::string out = "[";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            out += ", ";
        }
        out += Number(points[i].x) + " " + Number(points[i].y);
    }
    return out + "]";
}

std::string Call(std::string_view name, std::initializer_list<std::string> arguments)
{
    std::string out(name);
    out += "(";
    bool first = true;
    for (const std::string& argument : arguments) {
        if (!first) {
            out += ", ";
        }
        out += argument;
        first = false;
    }
    return out + ")";
}

}  // namespace call_format
