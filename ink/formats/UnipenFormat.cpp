/*
 * Reads and writes pen strokes as text lines, where a leading "." marks a command and other lines
 * hold points. Reading gathers all strokes on one page, so a collection of several pages written
 * here comes back as a single page.
 */
#include "ink/formats/UnipenFormat.h"

#include <charconv>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/formats/PointExtent.h"
#include "ink/text/NumberText.h"

namespace {

bool IsClassicSpace(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '\v' || ch == '\f' || ch == '\r';
}

// One integer as formatted extraction reads it in the classic locale: white
// space skipped, an optional sign, decimal digits, the int range. Advances
// `text` past it.
bool ReadLeadingInteger(std::string_view& text, std::int32_t& value)
{
    std::size_t position = 0;
    while (position < text.size() && IsClassicSpace(text[position])) {
        ++position;
    }
    // from_chars accepts "-" but not "+", so the plus is skipped here. The digit test then refuses
    // "+-5", which would otherwise read as -5.
    if (position < text.size() && text[position] == '+') {
        ++position;
        if (position >= text.size() || text[position] < '0' || text[position] > '9') {
            return false;
        }
    }
    const char* first = text.data() + position;
    const char* last = text.data() + text.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc()) {
        return false;
    }
    // Counted from the start of the text, so blanks and sign go too: "  12 7" leaves " 7" for the
    // next call.
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return true;
}

// Works on its own view of the line and ignores what follows the second number, so "10 20 5" gives
// 10, 20. A failure at y leaves x already set, so the point counts only when the result is true.
bool ReadPoint(std::string_view line, Point& point)
{
    return ReadLeadingInteger(line, point.x) && ReadLeadingInteger(line, point.y);
}

void WritePoint(std::ostream& out, const Point& point)
{
    WriteInteger(out, point.x);
    out.put(' ');
    WriteInteger(out, point.y);
    out.put('\n');
}

}  // namespace

bool ReadUnipenFile(PageCollection& collection, std::istream& in)
{
    std::unique_ptr<InkPage> page = collection.NewPage();
    InkStroke current;
    bool penDown = false;
    const auto endStroke = [&page, &current] {
        if (!current.path.points.empty()) {
            page->strokes.strokes.push_back(std::move(current));
        }
        current = InkStroke();
    };
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.front() == '.') {
            if (line.find(".PEN_DOWN") != std::string::npos) {
                // A stroke is closed by the next pen-down or the end of input, not by the pen-up
                // line.
                endStroke();
                penDown = true;
            } else {
                // Any other command lifts the pen, and point lines are then skipped until the next
                // ".PEN_DOWN".
                penDown = false;
            }
            continue;
        }
        Point point;
        if (penDown && ReadPoint(line, point)) {
            current.path.points.push_back(point);
        }
    }
    endStroke();
    // Without strokes the collection keeps its pages and size.
    if (page->strokes.IsEmpty()) {
        return false;
    }
    // The line loop ends by failing at the end of input; clearing that leaves a good stream on
    // success.
    in.clear();
    std::vector<std::unique_ptr<InkPage>> pages;
    pages.push_back(std::move(page));
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(PageCollection::kDefaultWidth, PageCollection::kDefaultHeight);
    // Measures the collection's own pages, so it must follow ReplacePages; the default size set
    // just before stands if the box is empty.
    SizePageToPoints(collection);
    collection.SetPaperStyle(0);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
    return true;
}

void WriteUnipenFile(const PageCollection& collection, std::ostream& out)
{
    out << ".COORD   X Y\n";
    // Page lines are written only for several pages, numbered from 1.
    const bool numbered = collection.PageCount() > 1;
    std::size_t number = 0;
    for (const std::unique_ptr<InkPage>& page : collection.Pages()) {
        ++number;
        if (numbered) {
            out << ".PAGE ";
            WriteUnsigned(out, number);
            out.put('\n');
        }
        for (const InkStroke& stroke : page->strokes.strokes) {
            out << ".PEN_DOWN\n";
            for (const Point& point : stroke.Points()) {
                WritePoint(out, point);
            }
            out << ".PEN_UP\n";
        }
    }
}
