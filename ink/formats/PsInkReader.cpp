#include "ink/formats/PsInkReader.h"

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"
#include "ink/text/NumberText.h"

namespace {

constexpr std::int32_t kPageWidth = 2160;  // letter
constexpr std::int32_t kPageHeight = 2790;
constexpr std::int64_t kDeltaBias = 5;

// Absolute points "x y word", across line ends, until a triple does not read.
void ReadAbsolutePoints(std::istream& in, InkStroke& stroke)
{
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::string word;
    while (in >> x >> y >> word) {
        stroke.path.points.push_back(Point{x, y});
    }
}

// Relative points "dx dy", each stored with a bias of 5, until a pair does not read.
void ReadRelativePoints(std::istream& in, InkStroke& stroke)
{
    std::int32_t dx = 0;
    std::int32_t dy = 0;
    while (in >> dx >> dy) {
        const Point& last = stroke.path.points.back();
        stroke.path.points.push_back(Point{SaturatingToInt(std::int64_t{last.x} + dx - kDeltaBias),
                                           SaturatingToInt(std::int64_t{last.y} + dy - kDeltaBias)});
    }
}

}  // namespace

bool ReadPsInkFile(PageCollection& collection, std::istream& in)
{
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(collection.NewPage());
    bool anyStroke = false;
    std::string line;
    // getline fails at the end of the file even after a cleared state, so the loop ends there.
    while (std::getline(in, line)) {
        if (line == "showpage") {
            pages.push_back(collection.NewPage());
            continue;
        }
        std::istringstream fields(line);
        ImbueClassic(fields);
        std::int32_t x = 0;
        std::int32_t y = 0;
        std::string word;
        if (!(fields >> x >> y >> word) || (word != "moveto" && word != "NP")) {
            continue;
        }
        InkStroke stroke;
        stroke.path.points.push_back(Point{x, y});
        if (word == "moveto") {
            ReadAbsolutePoints(in, stroke);
        } else {
            ReadRelativePoints(in, stroke);
        }
        // Reading goes on at the token that stopped the points.
        in.clear();
        pages.back()->strokes.strokes.push_back(std::move(stroke));
        anyStroke = true;
    }
    if (in.bad() || !anyStroke) {
        in.setstate(std::ios::failbit);
        return false;
    }
    in.clear();
    if (pages.size() > 1 && pages.back()->strokes.IsEmpty()) {
        pages.pop_back();
    }
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(kPageWidth, kPageHeight);
    collection.SetPaperStyle(1);
    return true;
}
