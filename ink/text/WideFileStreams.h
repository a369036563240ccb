#pragma once

#include <cstddef>
#include <filesystem>
#include <ios>
#include <istream>
#include <locale>
#include <ostream>
#include <streambuf>
#include <vector>

#include "ink/text/TextModeStreams.h"

// Streams of 16-bit text over a UTF-8 file: the system's own text files
// (exports, personal lexicon, automatic replacements). Writing U+FEFF first
// gives a UTF-8 file with a byte-order mark.
//
// Text mode converts through Utf8Codecvt and stores every line feed as CR LF
// (reading accepts CR LF and LF). Binary mode converts through the standard
// library's own UTF-16 facet and passes line feeds as they are.
//
// The standard library has no number or character-class facets for char16_t:
// write text and u'\n' (not std::endl), and read lines with
// std::getline (stream, line, u'\n').

// The file buffer behind the wide streams. Its conversion is fixed when the file
// opens; imbuing another locale later does not change it.
class WideFileBuffer : public std::basic_streambuf<char16_t> {
public:
    static constexpr std::size_t kDefaultBufferBytes = 8192;
    // Room for the longest UTF-8 sequence.
    static constexpr std::size_t kMinimumBufferBytes = 6;

    // The byte buffer size is raised to kMinimumBufferBytes; tests pass tiny
    // buffers so sequences are cut between two reads.
    explicit WideFileBuffer(std::size_t bufferBytes = kDefaultBufferBytes);
    ~WideFileBuffer() override;
    WideFileBuffer(const WideFileBuffer&) = delete;
    WideFileBuffer& operator=(const WideFileBuffer&) = delete;

    // Opens for writing (created or truncated) when `mode` holds out, else for
    // reading when it holds in. Fails when a file is open already.
    bool Open(const std::filesystem::path& path, std::ios::openmode mode);
    bool IsOpen() const { return file_.is_open(); }
    // Writes what is pending and closes; false when anything failed.
    bool Close();
    // True once a read met bytes that are not UTF-8 (the stream then sees the
    // end of its input).
    bool HadConversionError() const { return conversionError_; }

protected:
    int_type overflow(int_type unit) override;
    int sync() override;
    int_type underflow() override;

private:
    using Conversion = std::codecvt<char16_t, char, std::mbstate_t>;

    bool WritePending();

    std::filebuf file_;
    CrLfOutputBuffer crLfOut_;
    CrLfInputBuffer crLfIn_;
    std::streambuf* bytes_ = nullptr;  // the file, or its CR LF filter in text mode
    std::locale conversionLocale_;     // keeps the facet alive
    const Conversion* conversion_ = nullptr;
    bool writing_ = false;
    bool failed_ = false;
    bool conversionError_ = false;
    std::vector<char16_t> units_;
    std::vector<char> byteBuffer_;
    std::size_t pendingBytes_ = 0;  // the start of a cut sequence, at the front of byteBuffer_
};

class WideOutputFile : public std::basic_ostream<char16_t> {
public:
    explicit WideOutputFile(std::size_t bufferBytes = WideFileBuffer::kDefaultBufferBytes);
    // Opens for writing with `mode` | out; sets the fail state when the file
    // cannot be opened.
    bool Open(const std::filesystem::path& path, std::ios::openmode mode = std::ios::out);
    bool IsOpen() const { return buffer_.IsOpen(); }
    // Flushes and closes; false when anything failed since opening.
    bool Close();

private:
    WideFileBuffer buffer_;
};

class WideInputFile : public std::basic_istream<char16_t> {
public:
    explicit WideInputFile(std::size_t bufferBytes = WideFileBuffer::kDefaultBufferBytes);
    // Opens for reading with `mode` | in; sets the fail state when the file
    // cannot be opened.
    bool Open(const std::filesystem::path& path, std::ios::openmode mode = std::ios::in);
    bool IsOpen() const { return buffer_.IsOpen(); }
    bool HadConversionError() const { return buffer_.HadConversionError(); }

private:
    WideFileBuffer buffer_;
};

// Opens `stream` at the path for writing, adding out to the given flags; the
// file is created or truncated. Without binary in the flags the file is UTF-8
// text with CR LF line ends. Sets the fail state when the file cannot be opened.
void OpenWideOutputFile(WideOutputFile& stream, const std::filesystem::path& path,
                        std::ios::openmode mode = std::ios::out);
