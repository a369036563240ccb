#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/EngineData.h"

namespace engine {

struct RenderSettings {
    double xHeightPixels = 25.0;
    double penFraction = 0.20;     // pen width / x-height
    double marginFraction = 0.30;  // margin / x-height
};

// An 8-bit grayscale image (0 black ink, 255 white) of some strokes, and the
// mapping back: ink x = originX + image x / scale (and so for y).
struct InkImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    double scale = 1.0;
    double originX = 0.0;
    double originY = 0.0;

    double ToInkX(double imageX) const { return originX + imageX / scale; }
    double ToImageX(double inkX) const { return (inkX - originX) * scale; }
};

// Upper bounds of an image, so hostile coordinates only shrink the drawing.
constexpr int kMaxImageWidth = 6000;
constexpr int kMaxImageHeight = 600;
// The least width-to-height bound a frame takes: an image of the margins alone
// is about square.
constexpr double kLeastImageAspect = 2.0;

// The size and mapping the strokes are drawn at, pixels not yet allocated: the
// settings' x-height (the ink's x-height is estimated from the strokes
// themselves), scaled down to the bounds, and to a width of at most maxAspect
// (at least kLeastImageAspect) times the height.
InkImage FrameStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                      const RenderSettings& settings, double maxAspect);
// Allocates the frame's pixels and draws the strokes into it, anti-aliased.
void DrawStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                 const RenderSettings& settings, InkImage& frame);
// Both steps, with no bound on the width-to-height ratio.
InkImage RenderStrokes(const std::vector<InkStrokeData>& strokes, const std::vector<int>& which,
                       const RenderSettings& settings);

}  // namespace engine
