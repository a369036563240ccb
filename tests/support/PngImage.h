#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

// A decoded PNG picture as 8-bit RGB, for tests that look at what an outside
// program rendered. Reads the non-interlaced 8-bit grey, RGB and RGBA pictures
// that renderers write (pdftoppm -png among them); anything else is refused.
struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgb;  // rows top to bottom, three bytes a pixel

    const std::uint8_t* Pixel(int x, int y) const { return &rgb[(static_cast<std::size_t>(y) * width + x) * 3]; }
};

std::optional<RgbImage> ReadPng(const std::filesystem::path& path);
