#pragma once

#include <cstddef>
#include <cwchar>
#include <locale>

// The conversion between 16-bit units and UTF-8 bytes that the wide file streams
// install. It keeps no state between calls. Reading takes the 1 to 6 byte form
// and keeps one unit per sequence (the low 16 bits of larger values); writing
// gives every unit 1 to 3 bytes, a surrogate half its own sequence.
class Utf8Codecvt : public std::codecvt<char16_t, char, std::mbstate_t> {
public:
    explicit Utf8Codecvt(std::size_t references = 0) : std::codecvt<char16_t, char, std::mbstate_t>(references) {}

    // Bytes to units. An invalid lead or continuation byte is an error with
    // `fromNext` at that byte; input ending inside a sequence is partial with
    // `fromNext` at its lead byte; a full output is partial too.
    result In(const char* from, const char* fromEnd, const char*& fromNext, char16_t* to, char16_t* toEnd,
              char16_t*& toNext) const;
    // Units to bytes. An output ending inside a sequence is partial with both
    // positions at the start of that unit's sequence.
    result Out(const char16_t* from, const char16_t* fromEnd, const char16_t*& fromNext, char* to, char* toEnd,
               char*& toNext) const;
    // The bytes taken by at most `maxUnits` complete sequences from the start of
    // the range. A byte that starts no sequence counts as one, so the count always
    // advances.
    int Length(const char* from, const char* end, std::size_t maxUnits) const;

protected:
    result do_in(state_type& state, const char* from, const char* fromEnd, const char*& fromNext, char16_t* to,
                 char16_t* toEnd, char16_t*& toNext) const override;
    result do_out(state_type& state, const char16_t* from, const char16_t* fromEnd, const char16_t*& fromNext,
                  char* to, char* toEnd, char*& toNext) const override;
    result do_unshift(state_type& state, char* to, char* toEnd, char*& toNext) const override;
    int do_encoding() const noexcept override { return 0; }
    int do_max_length() const noexcept override { return 6; }
    bool do_always_noconv() const noexcept override { return false; }
    int do_length(state_type& state, const char* from, const char* end, std::size_t maxUnits) const override;
};
