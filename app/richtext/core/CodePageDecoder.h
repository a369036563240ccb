#pragma once

#include <cstdint>
#include <map>
#include <string>

// Decodes the 8-bit text of RTF (\'hh escapes and raw bytes) through a Windows
// code page with the C library's iconv, byte by byte, so a double-byte
// character may arrive as two separate escapes.
class CodePageDecoder {
public:
    CodePageDecoder() = default;
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // Switches the code page; a pending lead byte is dropped. A code page we do
    // not know decodes as 1252.
    void SetCodePage(int codePage);
    // Adds one byte; the characters it completes are appended to `out`.
    void Push(std::uint8_t byte, std::u16string& out);
    // Forgets a lead byte still waiting for its trail byte.
    void Reset() { pendingCount_ = 0; }

    // The code page of a font table's \fcharset value; 0 when the charset names none.
    static int CodePageOfCharset(int charset);

private:
    void* Converter(int codePage);

    std::map<int, void*> converters_;  // iconv_t by code page; null when it cannot be opened
    int codePage_ = 1252;
    std::uint8_t pending_[4] = {};
    int pendingCount_ = 0;
};
