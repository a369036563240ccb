#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

// Reads decimal numbers one after the other from a text, as a classic-locale
// stream extraction would: blanks before a number are skipped, a point is the
// decimal separator, and a number ends at the first character that cannot
// continue it. The text must outlive the cursor.
class DecimalCursor {
public:
    explicit DecimalCursor(std::string_view text) : text_(text) {}

    // False, with the position after the skipped blanks, when no number starts there.
    bool NextDouble(double& value);
    bool NextInt(std::int32_t& value);
    // One character after skipped blanks; false at the end.
    bool NextChar(char& ch);
    bool AtEnd() const { return position_ == text_.size(); }

private:
    void SkipBlanks();

    std::string_view text_;
    std::size_t position_ = 0;
};

// The first integer of the text (after blanks, ignoring what follows it).
bool LeadingInt(std::string_view text, std::int32_t& value);
bool LeadingDouble(std::string_view text, double& value);
