/*
 * Draws strokes as anti-aliased black lines on white in two steps. Framing chooses scale, origin
 * and size from the ink's bounds and estimated x-height; drawing then allocates the pixels and
 * maps each point through that frame. Both steps derive the pen radius from the settings, so they
 * need the same settings and strokes for the margin to fit the pen.
 */
#include "engine/core/InkImage.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/InkGeometry.h"
#include "engine/core/LineLayout.h"

namespace engine {

namespace {

struct Vec {
    double x, y;
};

// Distance-based coverage of a round pen of the given radius along a segment.
void DrawSegment(InkImage& image, Vec a, Vec b, double radius)
{
    const double left = std::floor(std::min(a.x, b.x) - radius - 1.0);
    const double right = std::ceil(std::max(a.x, b.x) + radius + 1.0);
    const double top = std::floor(std::min(a.y, b.y) - radius - 1.0);
    const double bottom = std::ceil(std::max(a.y, b.y) + radius + 1.0);
    // Clipping to the image happens in double, because converting a double outside int's range is
    // undefined. A segment wholly outside leaves an empty range, and the loops do nothing.
    const int x0 = static_cast<int>(std::max(left, 0.0));
    const int x1 = static_cast<int>(std::min(right, static_cast<double>(image.width - 1)));
    const int y0 = static_cast<int>(std::max(top, 0.0));
    const int y1 = static_cast<int>(std::min(bottom, static_cast<double>(image.height - 1)));
    const double dx = b.x - a.x;
    const double dy = b.y - a.y;
    const double lengthSquared = dx * dx + dy * dy;
    // Pixels clearly beyond the pen's reach, with room for hypot's rounding,
    // get no coverage; they are most of each box, so hypot is spared there.
    const double reachSquared = (radius + 0.5) * (radius + 0.5) * (1.0 + 1e-9);
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            std::uint8_t& pixel = image.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                                               static_cast<std::size_t>(x)];
            if (pixel == 0) {
                continue;  // nothing darker to draw
            }
            const double px = x + 0.5 - a.x;
            const double py = y + 0.5 - a.y;
            // Position of the point on the segment nearest the pixel's centre, from 0 at a to 1 at
            // b. Clamping it rounds the ends, and a segment of zero length uses a, which draws a
            // disc.
            double t = lengthSquared > 0.0 ? (px * dx + py * dy) / lengthSquared : 0.0;
            t = std::clamp(t, 0.0, 1.0);
            const double ex = px - t * dx;
            const double ey = py - t * dy;
            if (ex * ex + ey * ey > reachSquared) {
                continue;
            }
            const double distance = std::hypot(ex, ey);
            // Coverage falls from 1 to 0 across one pixel at the pen's edge: with radius 2.5,
            // distance 2 gives 1, 2.5 gives 0.5 (value 128) and 3 gives 0.
            const double coverage = std::clamp(radius + 0.5 - distance, 0.0, 1.0);
            if (coverage <= 0.0) {
                continue;
            }
            const auto value = static_cast<std::uint8_t>(std::lround(255.0 * (1.0 - coverage)));
            // Keeping the darker value, not adding coverage, stops overlapping pieces from
            // darkening their joints and makes the drawing order irrelevant.
            pixel = std::min(pixel, value);
        }
    }
}

}  // namespace

InkImage FrameStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                      const RenderSettings& settings, double maxAspect)
{
    InkImage image;
    const std::optional<InkBox> box = BoundsOf(strokes, which);
    if (!box) {
        return image;
    }
    const auto [left, top, right, bottom] = *box;
    // The floor of 1 avoids dividing by zero for a dot or perfectly flat ink.
    const double inkXHeight = std::max(EstimateXHeight(strokes, which), 1.0);
    const double margin = settings.marginFraction * settings.xHeightPixels;
    const double radius = std::max(settings.penFraction * settings.xHeightPixels / 2.0, 0.5);
    double scale = settings.xHeightPixels / inkXHeight;
    // Downscale what would not fit the bounds.
    const double room = 2.0 * (margin + radius) + 2.0;
    // Room is the part of the size that does not scale. With the default settings it is 2 * (7.5 +
    // 2.5) + 2 = 22 pixels, so ink 11956 wide gets a scale of at most 5978 / 11956 = 0.5.
    scale = std::min(scale, (kMaxImageWidth - room) / std::max(right - left, 1.0));
    scale = std::min(scale, (kMaxImageHeight - room) / std::max(bottom - top, 1.0));
    // Tesseract scales every line to one height, so its work grows with the
    // width over the height: (right - left) * scale + room may be at most
    // aspect * ((bottom - top) * scale + room).
    const double aspect = std::max(maxAspect, kLeastImageAspect);
    // Solves that inequality for the scale. Ink of 300 by 50 with aspect 2 and room 22 has excess
    // 200, so the scale is at most 22 / 200 = 0.11, giving about 55 by 27.5. Without excess any
    // scale satisfies the bound, and an infinite aspect skips the step.
    if (const double excess = (right - left) - aspect * (bottom - top); std::isfinite(aspect) && excess > 0.0) {
        scale = std::min(scale, (aspect - 1.0) * room / excess);
    }
    image.scale = scale;
    // Dividing by the scale turns pixels into ink units, so the leftmost ink lands margin + radius
    // pixels inside the image.
    image.originX = left - (margin + radius) / scale;
    image.originY = top - (margin + radius) / scale;
    image.width = std::clamp(static_cast<int>(std::ceil((right - left) * scale + room)), 1, kMaxImageWidth);
    image.height = std::clamp(static_cast<int>(std::ceil((bottom - top) * scale + room)), 1, kMaxImageHeight);
    return image;
}

void DrawStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                 const RenderSettings& settings, InkImage& image)
{
    image.pixels.assign(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height), 255);
    const double scale = image.scale;
    const double radius = std::max(settings.penFraction * settings.xHeightPixels / 2.0, 0.5);
    const double pieceLength = std::max(2.0 * radius, 1.0);
    for (int index : which) {
        const InkStrokeData& stroke = strokes[static_cast<std::size_t>(index)];
        for (std::size_t i = 0; i < stroke.size(); ++i) {
            const InkPoint& from = stroke[i];
            const InkPoint& to = i + 1 < stroke.size() ? stroke[i + 1] : stroke[i];
            // The last point starts no segment, except in a stroke of one point, which goes on as
            // a zero-length segment and becomes a dot.
            if (i + 1 == stroke.size() && stroke.size() > 1) {
                break;
            }
            Vec a{(from.x - image.originX) * scale, (from.y - image.originY) * scale};
            Vec b{(to.x - image.originX) * scale, (to.y - image.originY) * scale};
            // Long segments in short pieces, so each piece's box stays small.
            const int pieces = std::max(1, static_cast<int>(std::ceil(std::hypot(b.x - a.x, b.y - a.y) / pieceLength)));
            for (int k = 0; k < pieces; ++k) {
                // Each piece ends at the fraction where the next begins, so the line has no gaps.
                const double t0 = static_cast<double>(k) / pieces;
                const double t1 = static_cast<double>(k + 1) / pieces;
                DrawSegment(image, {a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0},
                            {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1}, radius);
            }
        }
    }
}

InkImage RenderStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                       const RenderSettings& settings)
{
    InkImage image = FrameStrokes(strokes, which, settings, std::numeric_limits<double>::infinity());
    // Width stays 0 when the strokes hold no point; the image is then returned without pixels.
    if (image.width > 0) {
        DrawStrokes(strokes, which, settings, image);
    }
    return image;
}

}  // namespace engine
