/*
 * Unpacks a stroke layer in two steps: the text first becomes compressed bytes, which are then
 * inflated into a buffer that must already have its final size. LargestInflatedSize bounds what
 * the compressed bytes could yield, so a declared size can be checked before that buffer is made.
 */
#include "ink/formats/PenLayerData.h"

#include <zlib.h>

namespace {

int Base64Value(char ch)
{
    if (ch >= 'A' && ch <= 'Z') {
        return ch - 'A';
    }
    if (ch >= 'a' && ch <= 'z') {
        return ch - 'a' + 26;
    }
    if (ch >= '0' && ch <= '9') {
        return ch - '0' + 52;
    }
    if (ch == '+') {
        return 62;
    }
    if (ch == '/') {
        return 63;
    }
    return -1;
}

}  // namespace

bool DecodeBase64(std::string_view text, std::vector<std::uint8_t>& bytes)
{
    bytes.clear();
    if (text.empty() || text.size() % 4 != 0) {
        return false;
    }
    // Padding only at the very end: one or two "=".
    std::size_t padding = 0;
    if (text.back() == '=') {
        padding = text[text.size() - 2] == '=' ? 2 : 1;
    }
    bytes.reserve(text.size() / 4 * 3);
    for (std::size_t at = 0; at < text.size(); at += 4) {
        std::uint32_t group = 0;
        const bool last = at + 4 == text.size();
        for (std::size_t k = 0; k < 4; ++k) {
            const char ch = text[at + k];
            int value = Base64Value(ch);
            // Padding counts as zero bits, and only in the last group's final places: "QQ==" has
            // padding 2, so places 2 and 3 may be "=", and the group 0x410000 gives the single
            // byte 0x41.
            if (value < 0 && last && ch == '=' && k >= 4 - padding) {
                value = 0;
            }
            if (value < 0) {
                bytes.clear();
                return false;
            }
            group = (group << 6) | static_cast<std::uint32_t>(value);
        }
        const std::size_t count = last ? 3 - padding : 3;
        for (std::size_t k = 0; k < count; ++k) {
            bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * k)));
        }
    }
    return true;
}

bool InflateBuffer(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& out)
{
    uLongf size = static_cast<uLongf>(out.size());
    // uLong can be narrower than size_t; a size that changes in the cast is refused rather than
    // passed on cut short.
    if (size != out.size() || static_cast<uLong>(compressed.size()) != compressed.size()) {
        return false;
    }
    return uncompress(out.data(), &size, compressed.data(), static_cast<uLong>(compressed.size())) == Z_OK;
}

std::uint64_t LargestInflatedSize(std::uint64_t compressedSize) { return compressedSize * 1032u + 64u; }
