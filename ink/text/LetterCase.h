#pragma once

#include <string>

// The system's own letter-case tables: a fixed set of Latin and Cyrillic letters,
// independent of the process locale. Letters outside them (Greek, most of Latin
// Extended) are no letters for these tests. Safe to call from any thread.

// The 93 upper-case letters and, at the same positions, their lower-case partners.
struct LetterCaseTables {
    std::u16string upper;
    std::u16string lower;
};
const LetterCaseTables& GetLetterCaseTables();

bool IsUpperLetter(char16_t unit);
// Sharp s (U+00DF) is lower case without an upper-case partner.
bool IsLowerLetter(char16_t unit);
bool IsLetter(char16_t unit);
bool IsDigitChar(char16_t unit);
bool IsLetterOrDigit(char16_t unit);
// The partner of a lower-case table letter; every other unit unchanged.
char16_t ToUpperLetter(char16_t unit);
bool EqualsIgnoreCase(char16_t a, char16_t b);

// Tab, line feed, space and no-break space (not carriage return, not U+3000).
bool IsSpaceChar(char16_t unit);
// The reference mark U+203B or any unit above U+2E7F.
bool IsCjkCharacter(char16_t unit);
