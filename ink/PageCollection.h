#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "ink/AreaSettings.h"
#include "ink/InkPage.h"
#include "ink/PageContent.h"

class Canvas;
class DocumentWriter;
class RichTextStreamer;

// The document's data: the pages in order with the one page size of the note,
// its paper style and its recognition language. The collection owns its pages.
// Page indexes outside the collection make the page operations do nothing.
class PageCollection {
public:
    static constexpr std::int32_t kDefaultWidth = 2100;  // page units of 0.1 mm: A4
    static constexpr std::int32_t kDefaultHeight = 2970;
    static constexpr std::int32_t kDefaultPaperStyle = 3;
    static constexpr std::int32_t kNoLanguage = -1;

    // Paper styles: 0 plain, 1 square grid, 2 fine ruling with a margin line,
    // 3 wide ruling.
    static bool IsPaperStyle(std::int32_t style) { return style >= 0 && style <= 3; }

    // One empty page, 2100 x 2970, paper style 3, no language. Without a factory
    // the pages hold EmptyPageContent.
    PageCollection();
    explicit PageCollection(PageContentFactory makeContent);
    ~PageCollection();
    PageCollection(const PageCollection&) = delete;
    PageCollection& operator=(const PageCollection&) = delete;

    // Exchanges the pages, the size, the paper style, the language index and the
    // content factory (the pages' contents are of the factory's kind).
    void Swap(PageCollection& other) noexcept;
    // Back to the state of a new collection; the old pages are destroyed.
    void Clear();

    std::size_t PageCount() const { return pages_.size(); }
    // Null outside the collection.
    InkPage* Page(std::size_t index);
    const InkPage* Page(std::size_t index) const;
    const std::vector<std::unique_ptr<InkPage>>& Pages() const { return pages_; }

    std::int32_t Width() const { return width_; }
    std::int32_t Height() const { return height_; }
    std::int32_t PaperStyle() const { return paperStyle_; }
    std::int32_t LanguageIndex() const { return languageIndex_; }
    void SetPageSize(std::int32_t width, std::int32_t height);
    void SetPaperStyle(std::int32_t style) { paperStyle_ = style; }
    void SetLanguageIndex(std::int32_t index) { languageIndex_ = index; }

    // A new empty page with a content made by this collection's factory; the
    // readers fill pages this way and undo actions keep removed pages in one.
    std::unique_ptr<InkPage> NewPage() const;
    const PageContentFactory& ContentFactory() const { return makeContent_; }

    // 0 to PageCount (); PageCount appends.
    void InsertPage(std::size_t index);
    void DeletePage(std::size_t index);
    // Inserts a new page at the index holding what `page` held; `page` is left empty.
    void InsertPageFrom(std::size_t index, InkPage& page);
    // Moves the contents of the page at the index into `page`, then removes the
    // page there.
    void TakePage(std::size_t index, InkPage& page);
    // The pages in order replace the collection's; an empty vector changes nothing.
    void ReplacePages(std::vector<std::unique_ptr<InkPage>> pages);
    // Moves every page of `other`, in order, to the end; `other` keeps none.
    void AppendPagesFrom(PageCollection& other);

    // Turns the strokes and areas of every page within the page size by 90, 180
    // or 270 degrees (clockwise, y pointing down); 90 and 270 exchange width and
    // height. Any other angle changes nothing. The converted content stays.
    void RotateAll(int angle);

    // Some page's stored content shows a table (the last page is asked first).
    bool HasTables() const;
    // More than one page, or a first page with a stroke, an area or stored
    // converted content: a load then appends instead of replacing.
    bool HoldsContent() const;

    void WritePageSize(DocumentWriter& writer) const;
    // The ruling of the paper style, under the ink.
    void DrawPaperBackground(Canvas& canvas) const;

    // Reads the file with the reader of its extension (see ink/formats/README.md)
    // into a temporary collection that replaces this one, or whose pages are
    // appended when `append` is set and this collection holds content. The
    // native document's rich text goes to `richText` when one is given.
    // `importableExtensions` are lower case without the dot. False, and nothing
    // changed, when the extension is not importable or the read failed. A pen
    // file's language is kept only when `isLanguageInstalled` holds for it (the
    // program passes the recognition's IsLanguageInstalled).
    bool LoadInkFile(const std::filesystem::path& path, bool append, RichTextStreamer* richText,
                     const std::vector<std::string>& importableExtensions,
                     const LanguageInstalledTest& isLanguageInstalled = {});
    // Writes the format of the path's extension (.unp, .fpd, .ink, .npd; the
    // native document for anything else) through a temporary file that replaces
    // the old one only after a good write. True when the file was replaced.
    bool SaveInkFile(const std::filesystem::path& path, RichTextStreamer* richText) const;

private:
    void DestroyPages() noexcept;
    bool IsPageIndex(std::size_t index) const { return index < pages_.size(); }

    PageContentFactory makeContent_;
    std::vector<std::unique_ptr<InkPage>> pages_;
    std::int32_t width_ = kDefaultWidth;
    std::int32_t height_ = kDefaultHeight;
    std::int32_t paperStyle_ = kDefaultPaperStyle;
    std::int32_t languageIndex_ = kNoLanguage;
};
