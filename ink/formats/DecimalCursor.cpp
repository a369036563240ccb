/*
 * Parses numbers with from_chars, which ignores the locale, and advances the position only past
 * what was accepted. A failed read leaves the caller's value alone.
 */
#include "ink/formats/DecimalCursor.h"

#include <charconv>
#include <cmath>

namespace {

bool IsBlank(char ch) { return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\r' || ch == '\v' || ch == '\f'; }

// from_chars takes no "+" sign; a stream extraction does.
std::size_t SignLength(std::string_view rest)
{
    // The plus is dropped only when something other than a sign follows, so "+-5" is refused
    // instead of read as -5.
    return rest.size() > 1 && rest[0] == '+' && rest[1] != '-' && rest[1] != '+' ? 1 : 0;
}

}  // namespace

void DecimalCursor::SkipBlanks()
{
    while (position_ < text_.size() && IsBlank(text_[position_])) {
        ++position_;
    }
}

bool DecimalCursor::NextDouble(double& value)
{
    SkipBlanks();
    const std::string_view rest = text_.substr(position_);
    const std::size_t sign = SignLength(rest);
    double parsed = 0.0;
    const auto result = std::from_chars(rest.data() + sign, rest.data() + rest.size(), parsed,
                                        std::chars_format::fixed | std::chars_format::scientific);
    // from_chars also accepts "inf" and "nan", which the finiteness test turns away.
    if (result.ec != std::errc() || !std::isfinite(parsed)) {
        return false;
    }
    // Measured from the start of rest, so a skipped plus counts too: "+12" advances by 3.
    position_ += static_cast<std::size_t>(result.ptr - rest.data());
    value = parsed;
    return true;
}

bool DecimalCursor::NextInt(std::int32_t& value)
{
    SkipBlanks();
    const std::string_view rest = text_.substr(position_);
    const std::size_t sign = SignLength(rest);
    std::int32_t parsed = 0;
    const auto result = std::from_chars(rest.data() + sign, rest.data() + rest.size(), parsed);
    // Covers a number outside 32 bits as well as a missing one. "3.7" succeeds with 3 and leaves
    // ".7" unread.
    if (result.ec != std::errc()) {
        return false;
    }
    position_ += static_cast<std::size_t>(result.ptr - rest.data());
    value = parsed;
    return true;
}

bool DecimalCursor::NextChar(char& ch)
{
    SkipBlanks();
    if (AtEnd()) {
        return false;
    }
    ch = text_[position_++];
    return true;
}

bool LeadingInt(std::string_view text, std::int32_t& value) { return DecimalCursor(text).NextInt(value); }

bool LeadingDouble(std::string_view text, double& value) { return DecimalCursor(text).NextDouble(value); }
