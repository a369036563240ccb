/*
 * Reads and writes the native text document: a version line, the shared note header, then strokes,
 * areas and content page by page. The version line picks one of three paths: a body alone, a body
 * and then rich text, or a rewind and a body whose areas are dropped. Pages gather in a local list
 * and reach the collection after the last one has read.
 */
#include "ink/formats/NativeDocument.h"

#include <array>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/formats/NoteHeader.h"

namespace {

// "v2.0" and a carriage return fit; a longer first line is no version line, and
// the cap keeps a file without line feeds from being read whole here.
constexpr std::size_t kVersionLineCap = 8;

bool ReadBody(PageCollection& collection, std::istream& in, bool keepAreas)
{
    NoteHeader header;
    if (!ReadNoteHeader(in, header)) {
        return false;
    }
    // Page by page: the count is the file's word and sizes nothing, so a damaged
    // count fails at the first page that is not there.
    std::vector<std::unique_ptr<InkPage>> pages;
    for (std::int32_t index = 0; index < header.pageCount; ++index) {
        std::unique_ptr<InkPage> page = collection.NewPage();
        page->strokes.Read(in);
        if (keepAreas) {
            page->areas.Read(in);
        } else {
            PageAreaList dropped;
            // The areas still have to be consumed, as the page's content follows them in the
            // stream.
            dropped.Read(in);
        }
        page->Content().Read(in);
        // good() also refuses a page whose reading ran into the end of the file, not only one that
        // failed to parse.
        if (!in.good()) {
            in.setstate(std::ios::failbit);
            return false;
        }
        pages.push_back(std::move(page));
    }
    CommitNotePages(collection, header, std::move(pages));
    return true;
}

std::string ReadRest(std::istream& in)
{
    std::string bytes;
    std::array<char, 8192> block{};
    // A short last block fails the read but still counts: 10000 bytes come as 8192 and 1808, then
    // a count of 0 ends the loop. The stream is left failed, so the outcome of a load shows in the
    // return value alone.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    return bytes;
}

}  // namespace

bool ReadTavloBody(PageCollection& collection, std::istream& in) { return ReadBody(collection, in, true); }

bool ReadTavloBodyUnversioned(PageCollection& collection, std::istream& in)
{
    return ReadBody(collection, in, false);
}

bool ReadTavloFile(PageCollection& collection, std::istream& in, std::optional<std::string>& richText)
{
    richText.reset();
    std::string firstLine;
    bool lineEnded = false;
    char ch = 0;
    while (firstLine.size() < kVersionLineCap && in.get(ch)) {
        if (ch == '\n') {
            lineEnded = true;
            break;
        }
        firstLine.push_back(ch);
    }
    const std::string_view line = firstLine;
    const bool carriageReturn = line.ends_with('\r');
    const std::string_view version = carriageReturn ? line.substr(0, line.size() - 1) : line;
    if (lineEnded && version == "v1.2") {
        return ReadTavloBody(collection, in);
    }
    if (lineEnded && version == "v2.0") {
        if (!ReadTavloBody(collection, in)) {
            return false;
        }
        in >> std::ws;
        // Set even when nothing follows the body: an empty string here differs from no value,
        // which the other versions leave.
        richText = ReadRest(in);
        return true;
    }
    // Without a version line these bytes belong to the page size and are read again. A very short
    // file has already failed the stream, which must be cleared for the seek to work.
    in.clear();
    in.seekg(0);
    if (!in) {
        return false;
    }
    return ReadTavloBodyUnversioned(collection, in);
}

void WriteTavloFile(const PageCollection& collection, std::ostream& out)
{
    out << "v2.0\n";
    WriteNoteHeader(out, collection);
    const auto writePage = [&out](const InkPage& page) {
        page.strokes.Write(out);
        page.areas.Write(out);
        page.Content().Write(out);
    };
    if (collection.PageCount() == 0) {
        // WriteNoteHeader has announced one page in this case, so one has to follow.
        writePage(*collection.NewPage());
    }
    for (const std::unique_ptr<InkPage>& page : collection.Pages()) {
        writePage(*page);
    }
}
