#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "shapes/kinds/ArcShape.h"
#include "shapes/kinds/CircleShape.h"
#include "shapes/kinds/EllipseShape.h"
#include "shapes/kinds/LineShape.h"

// Reads line, arc, ellipse and circle text forms from arbitrary bytes and runs
// their geometry on whatever was read: damaged values must not hang or crash.
namespace {

void Exercise(RecognizedShape& shape, std::istream& in)
{
    shape.Read(in);
    std::ostringstream out;
    shape.Write(out);
    (void)shape.BoundingBox();
    (void)shape.SquaredDistance({1.5, -2.5});
    (void)shape.Contains({0.0, 0.0});
    (void)shape.IsValid();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    for (int i = 0; i < 64 && !in.fail(); ++i) {
        LineShape line;
        Exercise(line, in);
        ArcShape arc;
        Exercise(arc, in);
        (void)arc.ContainsParameter(1.0);
        arc.RefineEnds({0.0, 0.0}, {1.0, 1.0}, 8);
        (void)arc.Sample(5);
        EllipseShape ellipse;
        Exercise(ellipse, in);
        CircleShape circle;
        Exercise(circle, in);
    }
    return 0;
}
