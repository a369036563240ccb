#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

// Builds the bytes of a binary device file field by field. Header-only so
// tests, fuzz seeds and benchmarks share it.
class DeviceFileBytes {
public:
    DeviceFileBytes& Text(std::string_view text)
    {
        bytes_.append(text);
        return *this;
    }
    DeviceFileBytes& U8(std::initializer_list<unsigned> values)
    {
        for (const unsigned value : values) {
            bytes_.push_back(static_cast<char>(value & 0xff));
        }
        return *this;
    }
    DeviceFileBytes& U8(unsigned value) { return U8({value}); }
    DeviceFileBytes& Zeros(std::size_t count)
    {
        bytes_.append(count, '\0');
        return *this;
    }
    DeviceFileBytes& U16LE(unsigned value) { return U8({value, value >> 8}); }
    DeviceFileBytes& U32LE(std::uint32_t value) { return U8({value, value >> 8, value >> 16, value >> 24}); }
    DeviceFileBytes& U16BE(unsigned value) { return U8({value >> 8, value}); }
    DeviceFileBytes& Bytes(std::string_view more) { return Text(more); }

    const std::string& Str() const { return bytes_; }
    std::size_t Size() const { return bytes_.size(); }
    operator const std::string&() const { return bytes_; }  // NOLINT: reads like the bytes it holds

private:
    std::string bytes_;
};
