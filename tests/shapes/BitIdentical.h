#pragma once

#include <bit>
#include <cmath>
#include <cstdint>

// Equal bit for bit, except that any two NaNs match: a payload is no result.
inline bool SameBits(double a, double b)
{
    if (std::isnan(a) || std::isnan(b)) {
        return std::isnan(a) && std::isnan(b);
    }
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}
