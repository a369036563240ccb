/*
 * Reads and writes notes that keep just the strokes of each page, behind the same header as the
 * native document. Pages are collected apart and committed together, so a failure part way leaves
 * the collection unchanged.
 */
#include "ink/formats/NpdFormat.h"

#include <memory>
#include <vector>

#include "ink/PageCollection.h"
#include "ink/formats/NoteHeader.h"

bool ReadNpdFile(PageCollection& collection, std::istream& in)
{
    NoteHeader header;
    if (!ReadNoteHeader(in, header)) {
        return false;
    }
    // One page at a time: the count sizes nothing.
    std::vector<std::unique_ptr<InkPage>> pages;
    for (std::int32_t index = 0; index < header.pageCount; ++index) {
        std::unique_ptr<InkPage> page = collection.NewPage();
        page->strokes.Read(in);
        if (!in.good()) {
            in.setstate(std::ios::failbit);
            return false;
        }
        pages.push_back(std::move(page));
    }
    CommitNotePages(collection, header, std::move(pages));
    return true;
}

void WriteNpdFile(const PageCollection& collection, std::ostream& out)
{
    WriteNoteHeader(out, collection);
    if (collection.PageCount() == 0) {
        // An empty stroke list stands for the one page the header has counted.
        StrokeList().Write(out);
    }
    for (const std::unique_ptr<InkPage>& page : collection.Pages()) {
        page->strokes.Write(out);
    }
}
