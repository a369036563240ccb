/*
 * Converts line ends by placing a filter buffer between a binary file buffer and the stream its
 * user sees. The output filter has no buffer of its own and passes characters straight on, while
 * the input filter refills a fixed array from its target. The file classes own all three links of
 * the chain and record open failures in the stream state.
 */
#include "ink/text/TextModeStreams.h"

#include "ink/text/NumberText.h"

CrLfOutputBuffer::int_type CrLfOutputBuffer::overflow(int_type ch)
{
    // An end-of-file argument carries no character to write, so a value other than end-of-file
    // reports success.
    if (traits_type::eq_int_type(ch, traits_type::eof())) {
        return traits_type::not_eof(ch);
    }
    if (traits_type::to_char_type(ch) == '\n' && traits_type::eq_int_type(target_->sputc('\r'), traits_type::eof())) {
        return traits_type::eof();
    }
    return target_->sputc(traits_type::to_char_type(ch));
}

// Passes on each stretch without line feeds in one call. "ab\ncd" goes out as "ab", "\r\n" and
// "cd" and returns 5, because the added carriage return is not counted.
std::streamsize CrLfOutputBuffer::xsputn(const char* text, std::streamsize count)
{
    std::streamsize written = 0;
    while (written < count) {
        std::streamsize run = 0;
        while (written + run < count && text[written + run] != '\n') {
            ++run;
        }
        if (run > 0) {
            const std::streamsize put = target_->sputn(text + written, run);
            written += put;
            if (put < run) {
                return written;
            }
        }
        if (written < count) {
            if (traits_type::eq_int_type(overflow('\n'), traits_type::eof())) {
                return written;
            }
            ++written;
        }
    }
    return written;
}

int CrLfOutputBuffer::sync()
{
    return target_->pubsync();
}

CrLfInputBuffer::int_type CrLfInputBuffer::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    std::size_t filled = 0;
    while (filled < buffer_.size()) {
        const int_type next = target_->sbumpc();
        if (traits_type::eq_int_type(next, traits_type::eof())) {
            // Characters gathered so far are still delivered; the end is reported by the next
            // call, which gathers none.
            break;
        }
        const char ch = traits_type::to_char_type(next);
        // Peeks at the target without consuming, so a pair split across two refills is still
        // recognised. "\r\r\n" becomes "\r\n": only the second carriage return precedes a line
        // feed.
        if (ch == '\r' && traits_type::eq_int_type(target_->sgetc(), traits_type::to_int_type('\n'))) {
            continue;
        }
        buffer_[filled++] = ch;
    }
    if (filled == 0) {
        return traits_type::eof();
    }
    setg(buffer_.data(), buffer_.data(), buffer_.data() + filled);
    return traits_type::to_int_type(*gptr());
}

// filter_ points to file_ and stream_ to filter_, so the members' declaration order should stay as
// it is.
TextModeOutputFile::TextModeOutputFile() : filter_(&file_), stream_(&filter_)
{
    ImbueClassic(stream_);
}

bool TextModeOutputFile::Open(const std::filesystem::path& path)
{
    // Binary mode leaves the line ends to the filter alone.
    if (file_.open(path, std::ios::out | std::ios::binary | std::ios::trunc) == nullptr) {
        stream_.setstate(std::ios::failbit);
        return false;
    }
    stream_.clear();
    return true;
}

bool TextModeOutputFile::Close()
{
    // Flushing first lets a late write error show in the stream state; the file is closed even
    // then.
    stream_.flush();
    const bool written = !stream_.fail();
    const bool closed = file_.close() != nullptr;
    return written && closed;
}

TextModeInputFile::TextModeInputFile() : filter_(&file_), stream_(&filter_)
{
    ImbueClassic(stream_);
}

bool TextModeInputFile::Open(const std::filesystem::path& path)
{
    if (file_.open(path, std::ios::in | std::ios::binary) == nullptr) {
        stream_.setstate(std::ios::failbit);
        return false;
    }
    stream_.clear();
    return true;
}
