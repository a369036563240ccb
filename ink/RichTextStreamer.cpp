/*
 * Keeps an RTF document as raw bytes between a load and a save.
 */
#include "ink/RichTextStreamer.h"

#include <array>

void RtfPassThrough::ReadRtf(std::istream& in)
{
    std::string bytes;
    std::array<char, 8192> block{};
    // The last, partly filled block fails the read, yet gcount still holds its bytes.
    while (in.read(block.data(), static_cast<std::streamsize>(block.size())) || in.gcount() > 0) {
        bytes.append(block.data(), static_cast<std::size_t>(in.gcount()));
    }
    bytes_ = std::move(bytes);
}

void RtfPassThrough::WriteRtf(std::ostream& out)
{
    out.write(bytes_.data(), static_cast<std::streamsize>(bytes_.size()));
}
