/*
 * Reads, writes and commits the four numbers that open a note. Reading stops at the first value
 * that is missing or out of range and fills the caller's header only when all four hold. The
 * commit comes later, once the caller has read its pages.
 */
#include "ink/formats/NoteHeader.h"

#include <algorithm>

#include "ink/PageCollection.h"
#include "ink/text/NumberText.h"

bool ReadNoteHeader(std::istream& in, NoteHeader& header)
{
    NoteHeader read;
    in >> read.width >> read.height;
    if (in && (read.width <= 0 || read.height <= 0)) {
        in.setstate(std::ios::failbit);
    }
    if (in) {
        in >> read.paperStyle;
    }
    if (in && !PageCollection::IsPaperStyle(read.paperStyle)) {
        in.setstate(std::ios::failbit);
    }
    if (in) {
        in >> read.pageCount;
    }
    if (in && read.pageCount <= 0) {
        in.setstate(std::ios::failbit);
    }
    // Stricter than the tests above: a page count that ends the file sets the eof bit and is
    // refused, so a line feed or another byte must follow it.
    if (!in.good()) {
        in.setstate(std::ios::failbit);
        return false;
    }
    header = read;
    return true;
}

void WriteNoteHeader(std::ostream& out, const PageCollection& collection)
{
    WriteInteger(out, collection.Width());
    out.put(' ');
    WriteInteger(out, collection.Height());
    out.put('\n');
    WriteInteger(out, collection.PaperStyle());
    out.put('\n');
    WriteInteger(out, static_cast<std::int64_t>(std::max<std::size_t>(collection.PageCount(), 1)));
    out.put('\n');
}

void CommitNotePages(PageCollection& collection, const NoteHeader& header,
                     std::vector<std::unique_ptr<InkPage>> pages)
{
    collection.ReplacePages(std::move(pages));
    collection.SetPageSize(header.width, header.height);
    collection.SetPaperStyle(header.paperStyle);
    collection.SetLanguageIndex(PageCollection::kNoLanguage);
}
