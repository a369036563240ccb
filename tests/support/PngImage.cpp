/*
 * Decodes a PNG file into 8-bit RGB. ReadPng walks the chunks, takes the size and colour type from
 * IHDR and joins the IDAT contents, then inflates them, lets Unfilter restore the pixel bytes and
 * copies these into three channels. Any format it does not handle, or data that does not add up,
 * gives an empty result and not a partial picture.
 */
#include "support/PngImage.h"

#include <zlib.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// Each byte is widened to unsigned 32 bits before the shift; as a plain int, a high byte of 0x80
// or more would be shifted into the sign bit.
std::uint32_t BigEndian32(const unsigned char* bytes)
{
    return (std::uint32_t{bytes[0]} << 24) | (std::uint32_t{bytes[1]} << 16) | (std::uint32_t{bytes[2]} << 8) |
           bytes[3];
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the target is 18, the distances are 8, 2 and 6, and b is returned.
int Paeth(int a, int b, int c)
{
    const int p = a + b - c;
    const int pa = std::abs(p - a);
    const int pb = std::abs(p - b);
    const int pc = std::abs(p - c);
    if (pa <= pb && pa <= pc) {
        return a;
    }
    return pb <= pc ? b : c;
}

// Undoes the per-row filters into `out`; false on an unknown filter.
bool Unfilter(std::vector<unsigned char>& data, std::size_t rowBytes, int height, int pixelBytes,
              std::vector<unsigned char>& out)
{
    out.assign(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        // Each row in data is one filter byte followed by rowBytes of content, hence the step of
        // rowBytes + 1; out holds the content alone.
        const unsigned char filter = data[y * (rowBytes + 1)];
        const unsigned char* in = &data[y * (rowBytes + 1) + 1];
        unsigned char* row = &out[y * rowBytes];
        const unsigned char* above = y > 0 ? &out[(y - 1) * rowBytes] : nullptr;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            // Left means the same channel one pixel back, not the previous byte. Neighbours
            // outside the picture count as 0.
            const bool hasLeft = i >= static_cast<std::size_t>(pixelBytes);
            const int left = hasLeft ? row[i - pixelBytes] : 0;
            const int up = above != nullptr ? above[i] : 0;
            const int upLeft = above != nullptr && hasLeft ? above[i - pixelBytes] : 0;
            int predicted = 0;
            switch (filter) {
            case 0: predicted = 0; break;
            case 1: predicted = left; break;
            case 2: predicted = up; break;
            case 3: predicted = (left + up) / 2; break;
            case 4: predicted = Paeth(left, up, upLeft); break;
            default: return false;
            }
            // The sum is meant to wrap at 256: 250 + 10 is stored as 4. Later bytes are predicted
            // from these restored values, so rows must be done top to bottom and left to right.
            row[i] = static_cast<unsigned char>(in[i] + predicted);
        }
    }
    return true;
}

}  // namespace

std::optional<RgbImage> ReadPng(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    const std::string file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
    if (file.size() < 8 || file.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0) {
        return std::nullopt;
    }
    RgbImage image;
    int channels = 0;
    std::string compressed;
    // A chunk takes 12 bytes besides its content: length, type and checksum, four each.
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = BigEndian32(bytes + at);
        // Written as a subtraction so that a huge length cannot overflow a sum; the loop condition
        // keeps the right side from going below zero.
        if (length > file.size() - at - 12) {
            return std::nullopt;
        }
        const std::string type = file.substr(at + 4, 4);
        const unsigned char* content = bytes + at + 8;
        if (type == "IHDR" && length >= 13) {
            image.width = static_cast<int>(BigEndian32(content));
            image.height = static_cast<int>(BigEndian32(content + 4));
            const int depth = content[8];
            const int colourType = content[9];
            channels = colourType == 0 ? 1 : colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
            // Sizes too big for an int turn negative in the cast and are refused here too. Byte 12
            // is the interlace method.
            if (depth != 8 || channels == 0 || content[12] != 0 || image.width <= 0 || image.height <= 0 ||
                image.width > 20000 || image.height > 20000) {
                return std::nullopt;
            }
        } else if (type == "IDAT") {
            // The IDAT chunks are pieces of one zlib stream and can only be inflated once joined.
            compressed.append(file, at + 8, length);
        } else if (type == "IEND") {
            break;
        }
        at += 12 + length;
    }
    // Still 0 when no usable IHDR was found.
    if (channels == 0) {
        return std::nullopt;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(image.width) * channels;
    std::vector<unsigned char> raw((rowBytes + 1) * image.height);
    uLongf rawSize = raw.size();
    // The inflated size must match exactly. A 2 by 2 RGB picture needs (6 + 1) * 2 = 14 bytes;
    // fewer or more are refused.
    if (uncompress(raw.data(), &rawSize, reinterpret_cast<const Bytef*>(compressed.data()), compressed.size()) !=
            Z_OK ||
        rawSize != raw.size()) {
        return std::nullopt;
    }
    std::vector<unsigned char> pixels;
    if (!Unfilter(raw, rowBytes, image.height, channels, pixels)) {
        return std::nullopt;
    }
    image.rgb.resize(static_cast<std::size_t>(image.width) * image.height * 3);
    for (std::size_t p = 0; p < static_cast<std::size_t>(image.width) * image.height; ++p) {
        for (int c = 0; c < 3; ++c) {
            // Grey repeats its one channel three times. For RGBA the alpha byte is left out, with
            // no blending.
            image.rgb[p * 3 + c] = pixels[p * channels + (channels == 1 ? 0 : c)];
        }
    }
    return image;
}
