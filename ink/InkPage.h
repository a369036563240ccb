#pragma once

#include <memory>
#include <string>

#include "ink/PageAreaList.h"
#include "ink/PageContent.h"
#include "ink/StrokeList.h"

// One page of a note: its ink, its conversion areas and its converted content,
// plus the mail subject and recipient that only a pen file can name (no file
// format stores them). Pages are made by their collection (PageCollection::
// NewPage), which gives them a content of the collection's kind.
class InkPage {
public:
    // A null content is replaced by an EmptyPageContent, so a page always has one.
    explicit InkPage(std::unique_ptr<PageContent> content);
    InkPage(const InkPage&) = delete;
    InkPage& operator=(const InkPage&) = delete;

    StrokeList strokes;
    PageAreaList areas;

private:
    std::unique_ptr<PageContent> content_;

public:
    std::string mailSubject;    // 8-bit, as the pen file gave it
    std::string mailRecipient;  // 8-bit, as the pen file gave it

    PageContent& Content() { return *content_; }
    const PageContent& Content() const { return *content_; }

    // Exchanges all five members with another page.
    void Swap(InkPage& other) noexcept;
    // Exchanges the content with the caller's (a conversion result going in, the
    // previous content coming out for undo). A null content changes nothing.
    void SwapContent(std::unique_ptr<PageContent>& content) noexcept;

    // Some stroke, area or stored converted content.
    bool HasAnything() const;
};
