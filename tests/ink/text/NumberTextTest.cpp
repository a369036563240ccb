/*
 * Checks the conversions between numbers and text: six-digit formatting, a truncating conversion
 * from double to int, and reading a bounded count. Most tests run a table of cases through one
 * function. The locale test instead installs a global locale with a decimal comma and shows that
 * the writers and an imbued reader do not follow it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <locale>
#include <optional>
#include <sstream>

#include "ink/NumericConversions.h"
#include "ink/text/NumberText.h"
#include "support/CommaDecimalLocale.h"

namespace {

// 1e6 and 0.00001 mark where the form changes: exponents from -4 to 5 stay in plain digits, so
// 123456 and 0.0001 do, and others turn scientific.
TEST(FormatGeneral6, MatchesPrintfG)
{
    struct Case {
        double value;
        const char* expected;
    };
    const Case cases[] = {
        {2.5, "2.5"},        {0.1234567, "0.123457"}, {1e6, "1e+06"},     {123456.0, "123456"},
        {1234567.0, "1.23457e+06"}, {0.0001, "0.0001"},  {0.00001, "1e-05"}, {-3.0, "-3"},
        {0.0, "0"},          {1e-300, "1e-300"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatGeneral6(c.value), c.expected);
    }
}

TEST(FormatGeneral6, IgnoresCommaDecimalGlobalLocale)
{
    // This has to come before the streams below, because a stream copies the global locale when it
    // is constructed.
    const ScopedCommaDecimalLocale comma;
    std::ostringstream plain;
    plain << 2.5 << ' ' << 1234567;
    ASSERT_EQ(plain.str(), "2,5 1.234.567") << "the test locale must really use a decimal comma";
    std::ostringstream out;
    WriteGeneral6(out, 2.5);
    out << ' ';
    WriteInteger(out, 1234567);
    std::istringstream in("0.75");
    ImbueClassic(in);
    double read = 0;
    in >> read;
    EXPECT_EQ(out.str(), "2.5 1234567");
    EXPECT_EQ(read, 0.75);
}

// Fractions are cut toward zero and large finite values stop at the int limits, but infinity gives
// 0, not the maximum.
TEST(SaturatingToInt, ClampsAndZeroesNonFinite)
{
    struct Case {
        double value;
        std::int32_t expected;
    };
    const Case cases[] = {
        {1.9, 1},
        {-1.9, -1},
        {3e9, 2147483647},
        {-3e9, -2147483647 - 1},
        {std::numeric_limits<double>::infinity(), 0},
        {std::numeric_limits<double>::quiet_NaN(), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SaturatingToInt(c.value), c.expected) << c.value;
    }
}

TEST(ReadCount, TakesACountAtLeastTheLeastAndFailsTheStreamOtherwise)
{
    struct Case {
        const char* text;
        std::int32_t least;
        std::optional<std::int32_t> count;
    };
    const Case cases[] = {
        {"3 rest", 0, 3},
        {"0", 0, 0},
        {"-1", 0, std::nullopt},
        {"0", 1, std::nullopt},
        {"1", 1, 1},
        {"x", 0, std::nullopt},
        {"", 0, std::nullopt},
        {"99999999999", 0, std::nullopt},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        EXPECT_EQ(ReadCount(in, c.least), c.count) << c.text;
        // A refused count must also leave the stream failed. That holds for "-1" with a least of
        // 0, which parses as a number but is too small.
        EXPECT_EQ(in.fail(), !c.count.has_value()) << c.text;
    }
}

}  // namespace
