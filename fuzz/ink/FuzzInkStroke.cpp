/*
 * Parses strokes one after another from a single stream, then writes and measures those that read
 * well.
 */
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ink/InkStroke.h"
#include "ink/text/NumberText.h"

// Reads strokes from arbitrary bytes until the stream fails.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    // The cap of 64 bounds the work for one input.
    for (int i = 0; i < 64 && in.good(); ++i) {
        InkStroke stroke;
        stroke.Read(in);
        // Also false once a read has hit the end of the data.
        if (in.good()) {
            std::ostringstream out;
            stroke.Write(out);
            (void)stroke.BoundingBox();
            (void)stroke.path.Length();
        }
    }
    return 0;
}
