#pragma once

#include <cstdint>
#include <ios>
#include <istream>
#include <optional>
#include <ostream>
#include <string>

// Numbers as text, independent of the process locale (Qt sets the global locale
// from the environment, and a comma-decimal locale must not change any file).

// C's "%g" with precision 6 in the "C" locale: 2.5, 0.123457, 1e+06.
std::string FormatGeneral6(double value);

// Writes FormatGeneral6 (value) to the stream.
void WriteGeneral6(std::ostream& out, double value);

// Reads a count of records that follow in a file: nothing, with the stream
// failed, when it is missing or below least. The count must not size an
// allocation; readers take the records one by one.
std::optional<std::int32_t> ReadCount(std::istream& in, std::int32_t least);

// Writes a decimal integer without any locale grouping.
void WriteInteger(std::ostream& out, std::int64_t value);
void WriteUnsigned(std::ostream& out, std::uint64_t value);

// Appends a decimal integer to a string, for writers that build their text in memory.
void AppendInteger(std::string& out, std::int64_t value);

// Every stream that numbers are read from or written to is imbued with the
// classic locale by whoever opens it, so formatted extraction parses "2.5".
void ImbueClassic(std::ios_base& stream);
