#include "app/frame/FrameLayout.h"

#include <algorithm>
#include <cmath>

#include "ink/NumericConversions.h"

// Computes the frame's geometry and converts between font-box text and sizes; both text readers
// share ReadPoints and differ in number format and unit.
QRect InitialFrameRect(const QRect& screen)
{
    const int usableHeight = screen.height() - 32;
    // On a 1920 x 1080 screen this gives 850 x 728 at (535, 160).
    const int width = std::min(850, screen.width());
    const int height = std::min(728, usableHeight);
    return {screen.x() + (screen.width() - width) / 2, screen.y() + (usableHeight - height) / 2, width, height};
}

int HalfColumnWidth(int clientWidth)
{
    // The 10 is the splitter handle's width: 1000 gives 495 per column.
    return std::max(kMinimumColumnWidth, (clientWidth - 10) / 2);
}

namespace {

std::optional<double> ReadPoints(const QString& text, bool whole)
{
    bool ok = false;
    const QString trimmed = text.trimmed();
    // QString's conversions read the C locale whatever the process locale is.
    double points = whole ? static_cast<double>(trimmed.toInt(&ok)) : trimmed.toDouble(&ok);
    if (!ok) {
        // Empty text or "abc" becomes 20, whereas a readable "0" yields none. With `whole` set,
        // "10.5" does not read either and also becomes 20.
        points = kUnreadableFontPoints;
    }
    if (!std::isfinite(points) || points <= 0.0) {
        return std::nullopt;
    }
    return std::min(points, kLargestFontPoints);
}

}  // namespace

std::optional<double> CorrectionFontSizeFromText(const QString& text)
{
    const auto points = ReadPoints(text, false);
    if (!points) {
        return std::nullopt;
    }
    return *points * kPageUnitsPerPoint;
}

std::optional<int> EditorFontSizeFromText(const QString& text)
{
    const auto points = ReadPoints(text, true);
    if (!points) {
        return std::nullopt;
    }
    return static_cast<int>(*points);
}

QString CorrectionFontSizeText(double pageUnits)
{
    // 70 page units are 19.84 points, shown as "20".
    return QString::number(SaturatingToInt(pageUnits * kPointsPerPageUnit + 0.5));
}
