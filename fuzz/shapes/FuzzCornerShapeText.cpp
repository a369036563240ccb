/*
 * Drives one shape after another from a single stream, each read starting where the last one
 * stopped; no result is compared, so only a crash, hang or sanitizer report counts as a finding.
 */
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "shapes/kinds/DiamondShape.h"
#include "shapes/kinds/ParallelogramShape.h"
#include "shapes/kinds/RectangleShape.h"
#include "shapes/kinds/TriangleShape.h"

// Reads the cornered kinds' text forms from arbitrary bytes, each kind in turn,
// until the stream fails, and uses what was read.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    // 64 rounds give each kind at most 16 turns; i = 5 gives 5 % 4 = 1, a parallelogram.
    for (int i = 0; i < 64 && !in.fail(); ++i) {
        std::unique_ptr<RecognizedShape> shape;
        switch (i % 4) {
        case 0:
            shape = std::make_unique<TriangleShape>();
            break;
        case 1:
            shape = std::make_unique<ParallelogramShape>();
            break;
        case 2:
            shape = std::make_unique<RectangleShape>();
            break;
        default:
            shape = std::make_unique<DiamondShape>();
            break;
        }
        // A failed read ends the loop only at its next test, so the shape it leaves is still
        // written and measured.
        shape->Read(in);
        std::ostringstream out;
        shape->Write(out);
        (void)shape->Area();
        (void)shape->Contains(shape->Center());
        (void)shape->SquaredDistance({0.0, 0.0});
        (void)shape->IsValid();
    }
    return 0;
}
