#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "ink/text/NumberText.h"
#include "shapes/kinds/ArrowShape.h"
#include "shapes/kinds/CurlArrowShape.h"

// Reads arrow and curl-arrow text forms from arbitrary bytes and runs their
// geometry on whatever was read: damaged values must not hang or crash.
namespace {

void Exercise(RecognizedShape& shape, std::istream& in)
{
    shape.Read(in);
    std::ostringstream out;
    shape.Write(out);
    ShapeParams params;
    shape.GetParams(params);
    shape.SetParamsIfValid(params);
    (void)shape.BoundingBox();
    (void)shape.Center();
    (void)shape.SquaredDistance({1.5, -2.5});
    (void)shape.IsValid();
    (void)shape.StrokeCount();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    ImbueClassic(in);
    for (int i = 0; i < 64 && !in.fail(); ++i) {
        ArrowShape arrow;
        Exercise(arrow, in);
        (void)arrow.head.WidthClass();
        (void)arrow.head.LengthClass();
        CurlArrowShape curl;
        Exercise(curl, in);
        (void)curl.HeadAtStart();
        (void)curl.head.LengthClass();
    }
    return 0;
}
