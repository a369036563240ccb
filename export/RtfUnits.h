#pragma once

#include <cstdint>

#include "ink/NumericConversions.h"

// Page units (0.1 mm) and radians into the units of an RTF document. Every
// conversion truncates toward zero and saturates; a value that is not finite
// becomes 0. The products keep this order: a 3.0 pen is 10799 EMU, not 10800.

inline constexpr double kTwipsPerPageUnit = 5.669291338582677;  // 1440 / 254
inline constexpr double kRotationPerRadian = 3754936.206169363;  // 65536 x 180 / pi

inline std::int32_t Twips(double value)
{
    return SaturatingToInt(value * kTwipsPerPageUnit);
}

inline std::int32_t Emu(double value)
{
    return SaturatingToInt(value * kTwipsPerPageUnit * 635);
}

inline std::int32_t HalfPoints(double value)
{
    return SaturatingToInt(value * kTwipsPerPageUnit * 0.1);
}

// Clockwise rotation in 1/65536 degree.
inline std::int32_t Rotation(double radians)
{
    return SaturatingToInt(radians * kRotationPerRadian);
}

// The difference of two converted values, which may leave the int range.
inline std::int32_t TwipsSpan(double from, double to)
{
    return SaturatingToInt(static_cast<std::int64_t>(Twips(to)) - Twips(from));
}

// 0x00RRGGBB as RTF shape properties store it, 0x00BBGGRR; the alpha byte a
// careless caller leaves is dropped first.
inline std::int32_t SwappedColour(int rgb)
{
    const std::uint32_t c = static_cast<std::uint32_t>(rgb) & 0xffffffu;
    return static_cast<std::int32_t>(((c & 0xffu) << 16) + (c & 0xff00u) + (c >> 16));
}
