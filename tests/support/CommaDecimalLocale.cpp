/*
 * Builds the classic locale with only its number punctuation replaced, so that 0.5 prints as 0,5
 * and 1234567 as 1.234.567.
 */
#include "support/CommaDecimalLocale.h"

#include <string>

namespace {

class CommaNumpunct : public std::numpunct<char> {
protected:
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

}  // namespace

std::locale CommaDecimalLocale()
{
    // The locale takes ownership of the facet and the last locale using it deletes it, so there is
    // no delete here.
    return std::locale(std::locale::classic(), new CommaNumpunct);
}
