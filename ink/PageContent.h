#pragma once

#include <functional>
#include <istream>
#include <memory>
#include <ostream>

// What a page needs of its converted content. The content itself (the shape
// groups and recognised text lines of a conversion) belongs to the recognition
// subsystem, which sits above the ink model; the page holds it through this
// interface and the page collection makes new contents through the factory it
// was given, so loading and saving a document never depends on the concrete type.
//
// Pages exchange their contents by exchanging the owning pointers
// (InkPage::Swap, InkPage::SwapContent), so no content is ever asked to swap
// with one of another kind.
class PageContent {
public:
    virtual ~PageContent() = default;

    // The text form inside a native document's page record: decimal numbers,
    // one line feed per line, no carriage return. A failed read sets the
    // stream's fail state and leaves the content as it was; a read that left the
    // stream good replaced it.
    virtual void Read(std::istream& in) = 0;
    virtual void Write(std::ostream& out) const = 0;

    // Questions about the stored content (never about a derived layout, so the
    // answers hold right after a load).
    virtual bool HasShapeGroups() const = 0;
    virtual bool HasTextLines() const = 0;
    // Some shape group shows a table.
    virtual bool HasTableGroup() const = 0;

    bool HasContent() const { return HasShapeGroups() || HasTextLines(); }
};

// Makes the fresh, empty content of a new page; never returns null.
using PageContentFactory = std::function<std::unique_ptr<PageContent>()>;
