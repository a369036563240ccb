/*
 * Checks the frame's arithmetic on plain numbers, without a window: the first rectangle for a
 * given screen, the width of a column, and the conversion between typed font sizes, points and
 * page units.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "app/frame/FrameLayout.h"

namespace {

TEST(FrameLayout, FirstRectangleFitsAndCentresOnTheScreen)
{
    // The height leaves 32 of the screen unused: 600 - 32 = 568. On the larger screen the top is
    // (1080 - 32 - 728) / 2 = 160 and the left (1920 - 850) / 2 = 535.
    EXPECT_EQ(InitialFrameRect(QRect(0, 0, 800, 600)), QRect(0, 0, 800, 568));
    EXPECT_EQ(InitialFrameRect(QRect(0, 0, 1920, 1080)), QRect(535, 160, 850, 728));
    EXPECT_EQ(InitialFrameRect(QRect(1920, 0, 1920, 1080)), QRect(1920 + 535, 160, 850, 728));
}

TEST(FrameLayout, ColumnsShareTheClientWidthWithAMinimum)
{
    // Ten are taken off before halving: (1010 - 10) / 2 = 500, and 1011 rounds down to the same.
    EXPECT_EQ(HalfColumnWidth(1010), 500);
    EXPECT_EQ(HalfColumnWidth(1011), 500);
    EXPECT_EQ(HalfColumnWidth(15), 10);
}

struct SizeCase {
    const char* text;
    std::optional<double> pageUnits;
    std::optional<int> points;
};

class FontSizeText : public ::testing::TestWithParam<SizeCase> {};

TEST_P(FontSizeText, ReadsPointsRefusesNonPositiveAndClampsLargeSizes)
{
    const SizeCase& c = GetParam();
    const std::optional<double> pageUnits = CorrectionFontSizeFromText(QString::fromUtf8(c.text));
    // Stops here on a mismatch, as the comparison below dereferences both optionals.
    ASSERT_EQ(pageUnits.has_value(), c.pageUnits.has_value());
    if (pageUnits) {
        EXPECT_NEAR(*pageUnits, *c.pageUnits, 0.00005);
    }
    EXPECT_EQ(EditorFontSizeFromText(QString::fromUtf8(c.text)), c.points);
}

// Text that is no number counts as 20 points. The editor takes whole numbers only, so 11.5 and 1e9
// also give it 20, while 5000 is clamped to 1638.
INSTANTIATE_TEST_SUITE_P(Cases, FontSizeText,
                         ::testing::Values(SizeCase{"abc", 70.5556, 20}, SizeCase{"11.5", 40.5694, 20},
                                           SizeCase{"12", 42.3333, 12}, SizeCase{"0", std::nullopt, std::nullopt},
                                           SizeCase{"-3", std::nullopt, std::nullopt},
                                           SizeCase{"1e9", 1638 * kPageUnitsPerPoint, 20},
                                           SizeCase{"inf", std::nullopt, 20},
                                           SizeCase{"5000", 1638 * kPageUnitsPerPoint, 1638}));

TEST(FontSizeText, ShownSizeRoundsToWholePointsAndSaturates)
{
    EXPECT_EQ(CorrectionFontSizeText(70.0), QStringLiteral("20"));
    EXPECT_EQ(CorrectionFontSizeText(35.0), QStringLiteral("10"));
    EXPECT_EQ(CorrectionFontSizeText(1e300), QStringLiteral("2147483647"));
    EXPECT_EQ(CorrectionFontSizeText(std::numeric_limits<double>::quiet_NaN()), QStringLiteral("0"));
}

}  // namespace
