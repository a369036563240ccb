#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "shapes/kinds/DrawingShape.h"

// Reads shape text forms from arbitrary bytes until the stream fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    for (int i = 0; i < 64 && !in.fail(); ++i) {
        DrawingShape shape;
        shape.Read(in);
        std::ostringstream out;
        shape.Write(out);
    }
    return 0;
}
