/*
 * Computes page sizes in pixels for fitting, zooming and printing, without touching any widget.
 * Products are formed before dividing, in 64 bits, and results are saturated to int.
 */
#include "app/views/ZoomGeometry.h"

#include <algorithm>
#include <cstdint>

#include "ink/NumericConversions.h"

namespace {

constexpr int kFitMargin = 8;
constexpr int kSmallestFit = 9;
constexpr std::int64_t kPageUnitsPerInch = 254;

}  // namespace

std::optional<ZoomFit> FitPageToClient(int pageWidth, int pageHeight, int clientWidth, int clientHeight)
{
    if (pageWidth <= 0 || pageHeight <= 0) {
        return std::nullopt;
    }
    const std::int64_t w = pageWidth;
    const std::int64_t h = pageHeight;
    const std::int64_t cx = clientWidth;
    const std::int64_t cy = clientHeight;
    // A page of 2100 x 2970 in a client of 800 x 600 gives e = 1131 and c = 424, so the box is 424
    // x 600. Less the margin it is 416 x 592, and the scale is the smaller of 5.048 and 5.017.
    const std::int64_t e = cx * h / w;
    const std::int64_t c = cy * w / h;
    const std::int64_t a = std::min(cx, c);
    const std::int64_t b = std::min(cy, e);
    // At least 9 pixels leave 1 after the margin, so the divisions below never meet zero.
    if (a < kSmallestFit || b < kSmallestFit) {
        return std::nullopt;
    }
    ZoomFit fit;
    fit.scrollSize = {SaturatingToInt(a - kFitMargin), SaturatingToInt(b - kFitMargin)};
    fit.scale = std::min(static_cast<double>(w) / static_cast<double>(a - kFitMargin),
                         static_cast<double>(h) / static_cast<double>(b - kFitMargin));
    return fit;
}

ZoomSize ScrollSizeAtScale(int pageWidth, int pageHeight, double scale)
{
    // Written as a negation so that NaN is refused along with zero and negative scales.
    if (!(scale > 0.0)) {
        return {};
    }
    return {SaturatingToInt(static_cast<double>(pageWidth) / scale),
            SaturatingToInt(static_cast<double>(pageHeight) / scale)};
}

double ZoomInStep(double scale)
{
    return scale >= 1.5 ? scale - 1.0 : scale;
}

double ZoomOutStep(double scale)
{
    return scale < 16.0 ? scale + 1.0 : scale;
}

ZoomSize PrintViewport(int dotsPerInchX, int dotsPerInchY, int pageWidth, int pageHeight)
{
    // At 300 dots per inch a width of 2100 units gives 630000 / 254 = 2480 pixels.
    return {SaturatingToInt(static_cast<std::int64_t>(dotsPerInchX) * pageWidth / kPageUnitsPerInch),
            SaturatingToInt(static_cast<std::int64_t>(dotsPerInchY) * pageHeight / kPageUnitsPerInch)};
}
