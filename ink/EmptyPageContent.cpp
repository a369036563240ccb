/*
 * Reads and writes page content that consists of a font size and two zero counts, refusing input
 * that announces more.
 */
#include "ink/EmptyPageContent.h"

#include <cstdint>

#include "ink/text/NumberText.h"

PageContentFactory EmptyPageContent::Factory()
{
    return [] { return std::make_unique<EmptyPageContent>(); };
}

void EmptyPageContent::Read(std::istream& in)
{
    double fontSize = 0.0;
    std::int32_t groupCount = 0;
    std::int32_t lineCount = 0;
    in >> fontSize >> groupCount;
    if (in && groupCount == 0) {
        in >> lineCount;
    }
    // Testing good() also rejects a stream that ended while reading the last count, so "70\n0\n0"
    // needs its final line feed.
    if (!in.good() || groupCount != 0 || lineCount != 0) {
        in.setstate(std::ios::failbit);
        return;
    }
    fontSize_ = fontSize;
}

void EmptyPageContent::Write(std::ostream& out) const
{
    WriteGeneral6(out, fontSize_);
    out << "\n0\n0\n";
}
