#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <istream>

#include "ink/formats/AnotoInkSink.h"

class PageCollection;

// Turns what AnotoInkSink reports into pages, strokes and points of a
// collection, scaling eighths of a pen unit by 3/8 into page units of 0.1 mm
// (a page of 700 x 990 pen units becomes 2100 x 2970). The page size grows to
// the largest page seen; pressure and times are not kept.
class AnotoPageSink : public AnotoInkSink {
public:
    explicit AnotoPageSink(PageCollection& collection) : collection_(collection) {}

    bool BeganPage() const { return pagesBegun_ > 0; }

protected:
    void OnPageBegin(int pageNumber, std::int32_t pageColour, std::uint8_t trailingByte,
                     const std::array<std::uint16_t, 4>& pageAddress, std::int64_t width8,
                     std::int64_t height8) override;
    void OnStrokeBegin(std::uint64_t startTime, std::uint64_t penId, std::uint32_t colour,
                       std::uint8_t width) override;
    void OnPoint(std::int32_t x, std::int32_t y, std::int32_t time, std::int32_t pressure) override;

private:
    PageCollection& collection_;  // not owned
    std::size_t pagesBegun_ = 0;
};

// The Nokia .pgd and the Anoto .pgc pen files (binary streams). True when the
// file began at least one page and ended without a fault; a file cut short
// keeps what was decoded before its end. The pages, their strokes and the page
// size (at least 10 x 10) then replace the collection's; its paper style
// stays and the language index becomes -1. On false the collection is untouched.
bool ReadPgdFile(PageCollection& collection, std::istream& in);
bool ReadPgcFile(PageCollection& collection, std::istream& in);
