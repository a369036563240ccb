#pragma once

#include <optional>

#include <QRect>
#include <QString>

// The frame's first rectangle on a screen: at most 850 x (screen height - 32),
// centred horizontally and in the screen height less 32.
QRect InitialFrameRect(const QRect& screen);

// Column 0 starts this wide; later both columns share the client width.
inline constexpr int kFirstColumnWidth = 634;
inline constexpr int kMinimumColumnWidth = 10;
int HalfColumnWidth(int clientWidth);

// Font-size boxes. Page units per point, and the largest size accepted.
inline constexpr double kPageUnitsPerPoint = 3.5277777777777777;
inline constexpr double kPointsPerPageUnit = 0.28346456692913385;
inline constexpr double kLargestFontPoints = 1638.0;
inline constexpr int kUnreadableFontPoints = 20;

// The correction box's text as a size in page units: a decimal number of
// points, 20 when it does not read as one; none for a size of 0 or less or one
// that is not finite; sizes above the largest are clamped.
std::optional<double> CorrectionFontSizeFromText(const QString& text);
// The editor box's text as whole points, by the same rules.
std::optional<int> EditorFontSizeFromText(const QString& text);
// What the correction box shows for a size in page units (whole points, rounded).
QString CorrectionFontSizeText(double pageUnits);
