#pragma once

#include <locale>

// A locale whose numbers use a decimal comma and grouped thousands, as a German
// desktop would set. Built from a facet, so it exists on every machine.
std::locale CommaDecimalLocale();

// Makes CommaDecimalLocale the global locale for the lifetime of the object.
class ScopedCommaDecimalLocale {
public:
    ScopedCommaDecimalLocale() : previous_(std::locale::global(CommaDecimalLocale())) {}
    ~ScopedCommaDecimalLocale() { std::locale::global(previous_); }
    ScopedCommaDecimalLocale(const ScopedCommaDecimalLocale&) = delete;
    ScopedCommaDecimalLocale& operator=(const ScopedCommaDecimalLocale&) = delete;

private:
    std::locale previous_;
};
