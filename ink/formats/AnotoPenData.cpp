#include "ink/formats/AnotoPenData.h"

#include <algorithm>

#include "ink/NumericConversions.h"
#include "ink/PageCollection.h"

namespace {

// Eighths of a pen unit to page units: 3/8, truncated toward zero.
std::int64_t ToPageUnits(std::int64_t eighths) { return eighths * 3 / 8; }

constexpr std::int32_t kSmallestPageSize = 10;

using AnotoParse = void (AnotoInkSink::*)(std::istream&);

bool ReadAnotoFile(PageCollection& collection, std::istream& in, AnotoParse parse)
{
    PageCollection loaded(collection.ContentFactory());
    loaded.SetPageSize(kSmallestPageSize, kSmallestPageSize);
    loaded.SetPaperStyle(collection.PaperStyle());
    AnotoPageSink sink(loaded);
    (sink.*parse)(in);
    // The end of the data ends the read without spoiling it; any other fault,
    // or a file that never began a page, fails it.
    if ((in.fail() && !in.eof()) || !sink.BeganPage()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    collection.Swap(loaded);
    in.clear();
    return true;
}

}  // namespace

void AnotoPageSink::OnPageBegin(int /*pageNumber*/, std::int32_t /*pageColour*/, std::uint8_t /*trailingByte*/,
                                const std::array<std::uint16_t, 4>& /*pageAddress*/, std::int64_t width8,
                                std::int64_t height8)
{
    ++pagesBegun_;
    // The collection's first page is used until it holds a stroke.
    if (collection_.PageCount() != 1 || !collection_.Page(0)->strokes.IsEmpty()) {
        collection_.InsertPage(collection_.PageCount());
    }
    const std::int32_t width = SaturatingToInt(ToPageUnits(width8));
    const std::int32_t height = SaturatingToInt(ToPageUnits(height8));
    collection_.SetPageSize(std::max(collection_.Width(), width), std::max(collection_.Height(), height));
}

void AnotoPageSink::OnStrokeBegin(std::uint64_t /*startTime*/, std::uint64_t /*penId*/, std::uint32_t colour,
                                  std::uint8_t width)
{
    constexpr std::uint32_t kOpaque = 0xff000000u;
    const float size = width > 2 ? static_cast<float>(ToPageUnits(width)) : 1.0f;
    InkPage& page = *collection_.Page(collection_.PageCount() - 1);
    page.strokes.strokes.emplace_back(PenStyle(colour | kOpaque, size, size, 0));
}

void AnotoPageSink::OnPoint(std::int32_t x, std::int32_t y, std::int32_t /*time*/, std::int32_t /*pressure*/)
{
    InkPage& page = *collection_.Page(collection_.PageCount() - 1);
    if (page.strokes.strokes.empty()) {
        return;
    }
    page.strokes.strokes.back().path.points.push_back(
        Point{static_cast<std::int32_t>(ToPageUnits(x)), static_cast<std::int32_t>(ToPageUnits(y))});
}

bool ReadPgdFile(PageCollection& collection, std::istream& in)
{
    return ReadAnotoFile(collection, in, &AnotoInkSink::ParsePgd);
}

bool ReadPgcFile(PageCollection& collection, std::istream& in)
{
    return ReadAnotoFile(collection, in, &AnotoInkSink::ParsePgc);
}
