#pragma once

#include <optional>

// The arithmetic of the zooming view, in whole numbers formed in 64 bits.
// Scales are page units (0.1 mm) per pixel.

struct ZoomSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const ZoomSize&, const ZoomSize&) = default;
};

struct ZoomFit {
    ZoomSize scrollSize;
    double scale = 0.0;
};

// The page fitted into the client area with an 8-pixel margin; nothing when the
// page has no positive size or the fitted box is under 9 pixels either way.
std::optional<ZoomFit> FitPageToClient(int pageWidth, int pageHeight, int clientWidth, int clientHeight);

// The page's size in pixels at the scale, truncated (and kept within int).
ZoomSize ScrollSizeAtScale(int pageWidth, int pageHeight, double scale);

// One zoom step: in takes 1 off while the scale is at least 1.5, out adds 1
// while it is below 16; otherwise the scale stays.
double ZoomInStep(double scale);
double ZoomOutStep(double scale);

// The page's true size on a printer: pixels per inch x page units / 254.
ZoomSize PrintViewport(int dotsPerInchX, int dotsPerInchY, int pageWidth, int pageHeight);
