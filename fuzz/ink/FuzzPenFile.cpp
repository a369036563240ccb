#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "fuzz/ink/DeviceFileFuzzing.h"
#include "ink/formats/PenLayerData.h"

// The input is a pen file; it is also taken as a raw layer: Base64 text whose
// bytes inflate into a buffer of a size given by its first byte.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::vector<std::uint8_t> compressed;
    if (DecodeBase64(text, compressed)) {
        if (compressed.size() > text.size()) {
            std::abort();
        }
        std::vector<std::uint8_t> inflated(size > 0 ? data[0] * 64u : 0u);
        InflateBuffer(compressed, inflated);
        const std::vector<std::uint8_t> raw(data, data + size);
        InflateBuffer(raw, inflated);
    }
    return device_fuzzing::FuzzDeviceFile(data, size, "pen");
}
