#include <cstddef>
#include <cstdint>

#include "fuzz/ink/AnotoLoadCheck.h"

// Arbitrary bytes as a .pgc pen file (see AnotoLoadCheck.h for what must hold).
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    return anoto_fuzz::CheckAnotoLoad(data, size, "pgc");
}
