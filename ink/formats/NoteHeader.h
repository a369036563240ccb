#pragma once

#include <cstdint>
#include <istream>
#include <memory>
#include <ostream>
#include <vector>

class InkPage;
class PageCollection;

// The head that the native document and .npd share: "width height", the paper
// style and the page count, one line each.
struct NoteHeader {
    std::int32_t width = 0;
    std::int32_t height = 0;
    std::int32_t paperStyle = 0;
    std::int32_t pageCount = 0;
};

// False, with the stream failed, unless width and height are > 0, the paper
// style is 0 to 3, the page count is > 0 and the stream is still good.
bool ReadNoteHeader(std::istream& in, NoteHeader& header);
// The page count is at least 1: a collection without pages is written as one
// empty page by the callers.
void WriteNoteHeader(std::ostream& out, const PageCollection& collection);

// The read pages replace the collection's; size and paper style come from the
// header and the language index becomes -1.
void CommitNotePages(PageCollection& collection, const NoteHeader& header,
                     std::vector<std::unique_ptr<InkPage>> pages);
