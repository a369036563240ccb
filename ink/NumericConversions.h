#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

// Conversions that never overflow: hostile coordinates from a damaged file must
// not reach undefined behaviour.

// Truncates toward zero, saturating at the int range; a non-finite value becomes 0.
inline std::int32_t SaturatingToInt(double value)
{
    if (!std::isfinite(value)) {
        return 0;
    }
    if (value >= 2147483647.0) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value <= -2147483648.0) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

inline std::int32_t SaturatingToInt(std::int64_t value)
{
    if (value > std::numeric_limits<std::int32_t>::max()) {
        return std::numeric_limits<std::int32_t>::max();
    }
    if (value < std::numeric_limits<std::int32_t>::min()) {
        return std::numeric_limits<std::int32_t>::min();
    }
    return static_cast<std::int32_t>(value);
}

// Squared length of an integer vector. The differences are exact in 64 bits; the
// products are formed in double, which equals 64-bit integer arithmetic for every
// value below 2^53 (page coordinates stay far below) and cannot overflow.
inline double SquaredLength(std::int64_t dx, std::int64_t dy)
{
    const double x = static_cast<double>(dx);
    const double y = static_cast<double>(dy);
    return x * x + y * y;
}

inline double DotProduct(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
    return static_cast<double>(ax) * static_cast<double>(bx) + static_cast<double>(ay) * static_cast<double>(by);
}

inline double CrossProduct(std::int64_t ax, std::int64_t ay, std::int64_t bx, std::int64_t by)
{
    return static_cast<double>(ax) * static_cast<double>(by) - static_cast<double>(ay) * static_cast<double>(bx);
}
