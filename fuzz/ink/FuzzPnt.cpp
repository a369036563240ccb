/*
 * Puts arbitrary bytes through the shared device-file check as .pnt.
 */
#include <cstddef>
#include <cstdint>

#include "fuzz/ink/DeviceFileFuzzing.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return device_fuzzing::FuzzDeviceFile(data, size, "pnt");
}
