#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "ink/Geometry.h"
#include "ink/NumericConversions.h"

// The fuzz targets' one decoder of their input bytes. Reads past the end give
// zeros, so a target decodes any input to its end without checks of its own;
// only raw points stop where a whole point no longer fits, so that a damaged
// file's coordinates arrive exactly as its bytes spell them.
class FuzzBytes {
public:
    FuzzBytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

    bool Done() const { return at_ >= size_; }
    std::size_t Remaining() const { return Done() ? 0 : size_ - at_; }

    std::uint8_t Byte() { return at_ < size_ ? data_[at_++] : 0; }
    int SmallInt(int range) { return static_cast<int>(Byte()) % range; }

    // Little-endian, as the seeds were written.
    std::int16_t Int16()
    {
        const auto low = static_cast<std::uint16_t>(Byte());
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(low | (Byte() << 8)));
    }
    std::int32_t Int32()
    {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            value |= static_cast<std::uint32_t>(Byte()) << (8 * i);
        }
        return static_cast<std::int32_t>(value);
    }

    // Page-sized numbers mostly, with NaN, infinities, huge values and zeros mixed in.
    double Value()
    {
        const std::uint8_t mode = Byte();
        switch (mode % 16) {
        case 0:
            return std::numeric_limits<double>::quiet_NaN();
        case 1:
            return (mode & 0x10) != 0 ? std::numeric_limits<double>::infinity()
                                      : -std::numeric_limits<double>::infinity();
        case 2: {
            constexpr std::array<double, 8> kWild{1e300, -1e300, 1e20, -1e20, 2e7, 1e-300, 2147483648.0, -3e9};
            return kWild[mode >> 5];
        }
        case 3:
            return 0.0;
        default: {
            const std::uint8_t first = Byte();  // the high byte
            const auto high = static_cast<std::int16_t>((first << 8) | Byte());
            return static_cast<double>(high) / ((mode & 0x10) != 0 ? 8.0 : 1.0);
        }
        }
    }

    // Small counts and indexes from -4 up, now and then the int extremes.
    int WildInt()
    {
        const std::uint8_t mode = Byte();
        if (mode == 0xff) {
            return std::numeric_limits<int>::max();
        }
        if (mode == 0xfe) {
            return std::numeric_limits<int>::min();
        }
        return static_cast<int>(mode % 24) - 4;
    }

    // Two raw int32, x first; false, reading nothing, when fewer than eight bytes remain.
    template <typename P = Point>
    bool RawPoint(P& point)
    {
        if (Remaining() < 8) {
            return false;
        }
        point.x = Int32();
        point.y = Int32();
        return true;
    }

    // Up to `count` raw points, as many as whole ones remain.
    template <typename P = Point>
    std::vector<P> RawPoints(int count)
    {
        std::vector<P> points;
        P point;
        for (int i = 0; i < count && RawPoint(point); ++i) {
            points.push_back(point);
        }
        return points;
    }

    // Two wild values, saturated to the int range.
    Point WildPoint()
    {
        const std::int32_t x = SaturatingToInt(Value());
        return {x, SaturatingToInt(Value())};
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// The stroke layouts the targets share.

// Per stroke a point-count byte (modulo `pointCountRange`; 0 makes an empty
// stroke), then that many raw points, cut short at the end; at most `maxStrokes`.
template <typename P = Point>
std::vector<std::vector<P>> CountedStrokes(FuzzBytes& bytes, int pointCountRange, std::size_t maxStrokes)
{
    std::vector<std::vector<P>> strokes;
    while (!bytes.Done() && strokes.size() < maxStrokes) {
        const int count = bytes.SmallInt(pointCountRange);
        strokes.push_back(bytes.RawPoints<P>(count));
    }
    return strokes;
}

// Raw points to the end, starting with one stroke; a point whose x is
// `breakX` starts the next one, until there are `maxStrokes`.
template <typename P = Point>
std::vector<std::vector<P>> MarkedStrokes(FuzzBytes& bytes, std::int32_t breakX, std::size_t maxStrokes)
{
    std::vector<std::vector<P>> strokes(1);
    P point;
    while (strokes.size() < maxStrokes && bytes.RawPoint(point)) {
        if (point.x == breakX) {
            strokes.emplace_back();
        } else {
            strokes.back().push_back(point);
        }
    }
    return strokes;
}

// Fewer than `strokeRange` strokes of fewer than `pointRange` wild points each.
inline std::vector<std::vector<Point>> WildStrokes(FuzzBytes& bytes, int strokeRange, int pointRange)
{
    std::vector<std::vector<Point>> strokes(static_cast<std::size_t>(bytes.SmallInt(strokeRange)));
    for (std::vector<Point>& stroke : strokes) {
        const int length = bytes.SmallInt(pointRange);
        for (int p = 0; p < length; ++p) {
            stroke.push_back(bytes.WildPoint());
        }
    }
    return strokes;
}
