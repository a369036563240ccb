#pragma once

#include <array>
#include <filesystem>
#include <fstream>
#include <istream>
#include <ostream>
#include <streambuf>

// Text mode as the file formats know it: a file written in text mode stores every
// line feed as carriage return and line feed; a file read in text mode may hold
// either line end, and the reader sees only line feeds. Binary mode files pass
// through byte for byte and need none of this.

// Writes through to a target buffer, turning every '\n' into "\r\n".
class CrLfOutputBuffer : public std::streambuf {
public:
    explicit CrLfOutputBuffer(std::streambuf* target) : target_(target) {}

protected:
    int_type overflow(int_type ch) override;
    std::streamsize xsputn(const char* text, std::streamsize count) override;
    int sync() override;

private:
    std::streambuf* target_;
};

// Reads through from a target buffer, turning every "\r\n" into '\n'; a carriage
// return not followed by a line feed is kept.
class CrLfInputBuffer : public std::streambuf {
public:
    explicit CrLfInputBuffer(std::streambuf* target) : target_(target) {}

protected:
    int_type underflow() override;

private:
    std::streambuf* target_;
    std::array<char, 4096> buffer_{};
};

// A file opened for writing in text mode. The stream carries the classic locale.
class TextModeOutputFile {
public:
    TextModeOutputFile();
    // Creates or truncates the file; false when it cannot be opened.
    bool Open(const std::filesystem::path& path);
    std::ostream& Stream() { return stream_; }
    // Flushes and closes; false when anything failed since opening.
    bool Close();

private:
    std::filebuf file_;
    CrLfOutputBuffer filter_;
    std::ostream stream_;
};

// A file opened for reading in text mode. The stream carries the classic locale.
class TextModeInputFile {
public:
    TextModeInputFile();
    bool Open(const std::filesystem::path& path);
    std::istream& Stream() { return stream_; }

private:
    std::filebuf file_;
    CrLfInputBuffer filter_;
    std::istream stream_;
};
