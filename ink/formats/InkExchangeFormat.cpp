/*
 * Reads and writes the strokes of one page as plain numbers in text. ReadInkExchangeFile does the
 * reading for both formats: ReadFpdFile takes the page size from the stream first, while
 * ReadInkFileSizedToPoints passes the default size and then fits it to the points. Writing is
 * layered the same way, with WriteFpdFile putting its own lines around the shared body.
 */
#include "ink/formats/InkExchangeFormat.h"

#include <memory>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/formats/PointExtent.h"
#include "ink/text/NumberText.h"

bool ReadInkExchangeFile(PageCollection& collection, std::istream& in, std::int32_t width,
                         std::int32_t height)
{
    std::int32_t strokeCount = 0;
    in >> strokeCount;
    // A negative count parses as a number, so the stream has to be failed by hand to report it
    // like unreadable text.
    if (in && strokeCount < 0) {
        in.setstate(std::ios::failbit);
    }
    if (!in) {
        return false;
    }
    // Stroke by stroke: the count sizes nothing.
    std::unique_ptr<InkPage> page = collection.NewPage();
    for (std::int32_t index = 0; index < strokeCount; ++index) {
        InkStroke stroke;
        stroke.path.Read(in);
        // good() is stricter than the test of the count above: it also refuses a stream that met
        // the end of the file while reading.
        if (!in.good()) {
            in.setstate(std::ios::failbit);
            return false;
        }
        page->strokes.strokes.push_back(std::move(stroke));
    }
    // With a count of 0 the loop never runs, so this is what turns away a file ending right after
    // the 0, without a line feed.
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(std::move(page));
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(width, height);
    collection.SetPaperStyle(1);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}

bool ReadInkFileSizedToPoints(PageCollection& collection, std::istream& in)
{
    if (!ReadInkExchangeFile(collection, in, PageCollection::kDefaultWidth, PageCollection::kDefaultHeight)) {
        return false;
    }
    SizePageToPoints(collection);
    return true;
}

bool ReadFpdFile(PageCollection& collection, std::istream& in)
{
    std::int32_t width = 0;
    std::int32_t height = 0;
    in >> width >> height;
    if (!in) {
        return false;
    }
    return ReadInkExchangeFile(collection, in, width, height);
}

void WriteInkExchangeFile(const PageCollection& collection, std::ostream& out)
{
    const InkPage* first = collection.Page(0);
    // Without pages the body is still a valid count line, so the result can be read back as an
    // empty page.
    if (first == nullptr) {
        out << "0\n";
        return;
    }
    WriteInteger(out, static_cast<std::int64_t>(first->strokes.Count()));
    out.put('\n');
    for (const InkStroke& stroke : first->strokes.strokes) {
        stroke.path.Write(out);
    }
}

void WriteFpdFile(const PageCollection& collection, std::ostream& out)
{
    WriteInteger(out, collection.Width());
    out.put(' ');
    WriteInteger(out, collection.Height());
    out.put('\n');
    WriteInkExchangeFile(collection, out);
    out << "0\n0\n";
}
