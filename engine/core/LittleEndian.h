#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The engine's files store their numbers little endian, whatever the machine.

namespace engine {

// The integer stored at `offset`; the bytes must be there.
template <typename T>
T ReadLittleEndian(std::string_view bytes, std::size_t offset)
{
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        value |= static_cast<T>(static_cast<T>(static_cast<std::uint8_t>(bytes[offset + i])) << (8 * i));
    }
    return value;
}

inline void AppendLittleEndian32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
    }
}

}  // namespace engine
