#pragma once

// Reading the string table's source files (res/strings/*.tsv) and writing them
// as C++ literals. Used by the build-time generator and by its tests; nothing
// here is linked into the program.
//
// A source file is UTF-8, with or without a byte-order mark; lines end in LF or
// CR LF. A line is empty, a comment starting with `#`, or a number 0..65535, one
// tab and the text. In the text, `\n`, `\t` and `\\` stand for a line feed, a tab
// and a backslash; any other backslash is an error, as are an empty text, bytes
// that are not UTF-8 and control characters other than the tab.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace string_table_source {

struct Entry {
    int id = 0;
    std::u16string text;
    int line = 0;  // 1-based line in its file, for messages
};

struct ParseResult {
    std::vector<Entry> entries;
    std::string error;  // "line N: what", empty when the whole file is good
};

// Appends the UTF-16 form of the UTF-8 code point at `position` and moves past
// it; false for an invalid, overlong or surrogate sequence.
inline bool DecodeUtf8(std::string_view bytes, std::size_t& position, std::u16string& out)
{
    const auto lead = static_cast<unsigned char>(bytes[position]);
    int length = 0;
    char32_t code = 0;
    char32_t minimum = 0;
    if (lead < 0x80) {
        length = 1;
        code = lead;
    } else if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1Fu;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0Fu;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07u;
        minimum = 0x10000;
    } else {
        return false;
    }
    if (bytes.size() - position < static_cast<std::size_t>(length)) {
        return false;
    }
    for (int i = 1; i < length; ++i) {
        const auto continuation = static_cast<unsigned char>(bytes[position + static_cast<std::size_t>(i)]);
        if ((continuation & 0xC0u) != 0x80u) {
            return false;
        }
        code = (code << 6) | (continuation & 0x3Fu);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
        return false;
    }
    if (code >= 0x10000) {
        const char32_t offset = code - 0x10000;
        out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    } else {
        out.push_back(static_cast<char16_t>(code));
    }
    position += static_cast<std::size_t>(length);
    return true;
}

// The text after the tab; an error message, or nothing when it is good.
inline std::optional<std::string> DecodeText(std::string_view bytes, std::u16string& text)
{
    std::size_t position = 0;
    while (position < bytes.size()) {
        const char c = bytes[position];
        if (c == '\\') {
            const char escaped = position + 1 < bytes.size() ? bytes[position + 1] : '\0';
            if (escaped == 'n') {
                text.push_back(u'\n');
            } else if (escaped == 't') {
                text.push_back(u'\t');
            } else if (escaped == '\\') {
                text.push_back(u'\\');
            } else {
                return "unknown escape (only \\n, \\t and \\\\ are known)";
            }
            position += 2;
        } else if (static_cast<unsigned char>(c) < 0x20 && c != '\t') {
            return "control character in the text";
        } else if (!DecodeUtf8(bytes, position, text)) {
            return "the text is not UTF-8";
        }
    }
    if (text.empty()) {
        return "empty text";
    }
    return std::nullopt;
}

inline std::optional<std::string> ParseLine(std::string_view line, Entry& entry)
{
    const std::size_t tab = line.find('\t');
    if (tab == std::string_view::npos) {
        return "expected a number, a tab and the text";
    }
    const std::string_view number = line.substr(0, tab);
    if (number.empty() || number.size() > 5) {
        return "the number must be 0 to 65535";
    }
    int id = 0;
    for (const char digit : number) {
        if (digit < '0' || digit > '9') {
            return "the number must be 0 to 65535";
        }
        id = id * 10 + (digit - '0');
    }
    if (id > 65535) {
        return "the number must be 0 to 65535";
    }
    entry.id = id;
    return DecodeText(line.substr(tab + 1), entry.text);
}

inline ParseResult Parse(std::string_view content)
{
    ParseResult result;
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (content.starts_with(kByteOrderMark)) {
        content.remove_prefix(kByteOrderMark.size());
    }
    int lineNumber = 0;
    while (!content.empty()) {
        ++lineNumber;
        const std::size_t end = content.find('\n');
        std::string_view line = content.substr(0, end);
        content.remove_prefix(end == std::string_view::npos ? content.size() : end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        Entry entry;
        entry.line = lineNumber;
        if (const auto error = ParseLine(line, entry)) {
            result.entries.clear();
            result.error = "line " + std::to_string(lineNumber) + ": " + *error;
            return result;
        }
        result.entries.push_back(std::move(entry));
    }
    return result;
}

// A C++ char16_t literal body: printable ASCII as itself, `"` and `\` escaped,
// control characters as three octal digits and everything else as \u or \U,
// all of fixed length so no following character joins an escape. The text holds
// surrogates only in pairs (the decoder refuses lone ones).
inline std::string CppLiteral(std::u16string_view text)
{
    constexpr char kHex[] = "0123456789ABCDEF";
    std::string literal;
    const auto appendHex = [&](char32_t code, int digits) {
        for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4) {
            literal += kHex[(code >> shift) & 0xF];
        }
    };
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (unit == u'"' || unit == u'\\') {
            literal += '\\';
            literal += static_cast<char>(unit);
        } else if (unit >= 0x20 && unit < 0x7F) {
            literal += static_cast<char>(unit);
        } else if (unit < 0x80) {
            literal += '\\';
            literal += static_cast<char>('0' + ((unit >> 6) & 7));
            literal += static_cast<char>('0' + ((unit >> 3) & 7));
            literal += static_cast<char>('0' + (unit & 7));
        } else if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size()) {
            const char32_t code = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            literal += "\\U";
            appendHex(code, 8);
            ++i;
        } else {
            literal += "\\u";
            appendHex(unit, 4);
        }
    }
    return literal;
}

}  // namespace string_table_source
