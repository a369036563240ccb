#include "app/richtext/core/CodePageDecoder.h"

#include <cerrno>
#include <iconv.h>

namespace {

// Only these code pages are opened, so a hostile file cannot make us open an
// iconv converter per number it names.
const char* IconvName(int codePage)
{
    switch (codePage) {
    case 437: return "CP437";
    case 850: return "CP850";
    case 874: return "CP874";
    case 932: return "CP932";
    case 936: return "CP936";
    case 949: return "CP949";
    case 950: return "CP950";
    case 1250: return "CP1250";
    case 1251: return "CP1251";
    case 1252: return "CP1252";
    case 1253: return "CP1253";
    case 1254: return "CP1254";
    case 1255: return "CP1255";
    case 1256: return "CP1256";
    case 1257: return "CP1257";
    case 1258: return "CP1258";
    case 10000: return "MACINTOSH";
    default: return nullptr;
    }
}

}  // namespace

CodePageDecoder::~CodePageDecoder()
{
    for (auto& [codePage, converter] : converters_) {
        if (converter != nullptr) {
            iconv_close(static_cast<iconv_t>(converter));
        }
    }
}

int CodePageDecoder::CodePageOfCharset(int charset)
{
    switch (charset) {
    case 0: return 1252;    // ANSI
    case 2: return 1252;    // symbol fonts: their glyphs sit on the Latin bytes
    case 77: return 10000;  // Macintosh
    case 128: return 932;   // Shift JIS
    case 129: return 949;   // Hangul
    case 134: return 936;   // GB 2312
    case 136: return 950;   // Big5
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 255: return 437;   // OEM
    default: return 0;      // 1 (default charset) and unknown ones: the document's code page
    }
}

void CodePageDecoder::SetCodePage(int codePage)
{
    if (IconvName(codePage) == nullptr) {
        codePage = 1252;
    }
    if (codePage != codePage_) {
        codePage_ = codePage;
        pendingCount_ = 0;
    }
}

void* CodePageDecoder::Converter(int codePage)
{
    const auto found = converters_.find(codePage);
    if (found != converters_.end()) {
        return found->second;
    }
    void* converter = nullptr;
    if (const char* name = IconvName(codePage)) {
        const iconv_t opened = iconv_open("UTF-16LE", name);
        if (opened != reinterpret_cast<iconv_t>(-1)) {
            converter = opened;
        }
    }
    converters_.emplace(codePage, converter);
    return converter;
}

void CodePageDecoder::Push(std::uint8_t byte, std::u16string& out)
{
    void* converter = Converter(codePage_);
    if (converter == nullptr) {
        // Without iconv the byte is taken as Latin-1, so no text is lost.
        out.push_back(static_cast<char16_t>(byte));
        return;
    }
    pending_[pendingCount_++] = byte;
    while (pendingCount_ > 0) {
        char input[4];
        for (int i = 0; i < pendingCount_; ++i) {
            input[i] = static_cast<char>(pending_[i]);
        }
        char output[16];
        char* in = input;
        std::size_t inLeft = static_cast<std::size_t>(pendingCount_);
        char* outPtr = output;
        std::size_t outLeft = sizeof output;
        const iconv_t handle = static_cast<iconv_t>(converter);
        iconv(handle, nullptr, nullptr, nullptr, nullptr);
        const std::size_t result = iconv(handle, &in, &inLeft, &outPtr, &outLeft);
        const int error = errno;
        const std::size_t produced = sizeof output - outLeft;
        for (std::size_t i = 0; i + 1 < produced; i += 2) {
            out.push_back(static_cast<char16_t>(static_cast<unsigned char>(output[i]) |
                                                (static_cast<unsigned char>(output[i + 1]) << 8)));
        }
        if (result != static_cast<std::size_t>(-1)) {
            pendingCount_ = 0;
            return;
        }
        const int consumed = pendingCount_ - static_cast<int>(inLeft);
        if (error == EINVAL && pendingCount_ < 4) {
            // A lead byte: keep the unconsumed rest until its trail byte comes.
            for (int i = 0; i < static_cast<int>(inLeft); ++i) {
                pending_[i] = pending_[consumed + i];
            }
            pendingCount_ = static_cast<int>(inLeft);
            return;
        }
        // A byte the code page does not define becomes one replacement
        // character; the bytes after it are tried again.
        out.push_back(u'\uFFFD');
        const int skip = consumed + 1;
        for (int i = skip; i < pendingCount_; ++i) {
            pending_[i - skip] = pending_[i];
        }
        pendingCount_ -= skip;
    }
}
