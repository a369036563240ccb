/*
 * Moves 16-bit text to and from a file through two buffers, units_ for the stream's characters and
 * byteBuffer_ for their encoded form. Writing fills units_ until overflow, sync or Close calls
 * WritePending, which encodes it block by block into bytes_; reading has underflow fetch a block,
 * decode it and carry a cut sequence over to the next one. Open picks the facet and the byte path,
 * and has to succeed before either direction works. The stream classes own such a buffer and turn
 * its failures into stream state.
 */
#include "ink/text/WideFileStreams.h"

#include <algorithm>
#include <cstring>

#include "ink/text/Utf8Codecvt.h"

// Both buffers get the same count, so a block of bytes that decodes to at most one unit per byte
// fits into units_.
WideFileBuffer::WideFileBuffer(std::size_t bufferBytes)
    : crLfOut_(&file_),
      crLfIn_(&file_),
      units_(std::max(bufferBytes, kMinimumBufferBytes)),
      byteBuffer_(std::max(bufferBytes, kMinimumBufferBytes))
{
}

WideFileBuffer::~WideFileBuffer()
{
    // The result is lost here; a caller that must know whether the last units reached the file
    // calls Close itself.
    Close();
}

bool WideFileBuffer::Open(const std::filesystem::path& path, std::ios::openmode mode)
{
    if (IsOpen()) {
        return false;
    }
    const bool binary = (mode & std::ios::binary) != 0;
    writing_ = (mode & std::ios::out) != 0;
    if (!writing_ && (mode & std::ios::in) == 0) {
        return false;
    }
    // The file itself is opened as binary even in text mode, so line ends are changed only by the
    // CR LF filters. Flags other than in, out and binary have no effect, and out wins over in.
    const std::ios::openmode fileMode =
        std::ios::binary | (writing_ ? std::ios::out | std::ios::trunc : std::ios::in);
    if (file_.open(path, fileMode) == nullptr) {
        return false;
    }
    if (binary) {
        conversionLocale_ = std::locale::classic();
        bytes_ = &file_;
    } else {
        // The locale takes ownership of the new facet, whose reference count starts at 0.
        conversionLocale_ = std::locale(getloc(), new Utf8Codecvt);
        pubimbue(conversionLocale_);
        bytes_ = writing_ ? static_cast<std::streambuf*>(&crLfOut_) : static_cast<std::streambuf*>(&crLfIn_);
    }
    // A plain pointer into conversionLocale_, which must not be replaced while the file is open.
    conversion_ = &std::use_facet<Conversion>(conversionLocale_);
    failed_ = false;
    conversionError_ = false;
    pendingBytes_ = 0;
    if (writing_) {
        setp(units_.data(), units_.data() + units_.size());
        setg(nullptr, nullptr, nullptr);
    } else {
        // The empty get area makes the first read call underflow.
        setp(nullptr, nullptr);
        setg(units_.data(), units_.data(), units_.data());
    }
    return true;
}

bool WideFileBuffer::Close()
{
    if (!IsOpen()) {
        return false;
    }
    bool written = true;
    if (writing_) {
        // Has to come before file_.close(), while bytes_ still leads to an open file. A failure
        // here does not stop the file from being closed.
        written = WritePending() && bytes_->pubsync() == 0;
    }
    const bool closed = file_.close() != nullptr;
    setp(nullptr, nullptr);
    setg(nullptr, nullptr, nullptr);
    bytes_ = nullptr;
    conversion_ = nullptr;
    return written && closed && !failed_;
}

bool WideFileBuffer::WritePending()
{
    // A failure lasts until the next Open, so later writes are refused and Close reports it.
    if (failed_) {
        return false;
    }
    const char16_t* from = pbase();
    const char16_t* const end = pptr();
    std::mbstate_t state{};
    // One round may not hold everything: with a 6-byte buffer, six units of 3 bytes each take
    // three rounds of two units.
    while (from != end) {
        const char16_t* fromNext = from;
        char* toNext = byteBuffer_.data();
        const auto result = conversion_->out(state, from, end, fromNext, byteBuffer_.data(),
                                             byteBuffer_.data() + byteBuffer_.size(), toNext);
        const std::streamsize count = toNext - byteBuffer_.data();
        const bool progressed = fromNext != from;
        // A round that consumes no unit would repeat forever, so it counts as a failure.
        if (result == std::codecvt_base::error || result == std::codecvt_base::noconv || !progressed ||
            bytes_->sputn(byteBuffer_.data(), count) != count) {
            failed_ = true;
            return false;
        }
        from = fromNext;
    }
    setp(units_.data(), units_.data() + units_.size());
    return true;
}

WideFileBuffer::int_type WideFileBuffer::overflow(int_type unit)
{
    if (!IsOpen() || !writing_ || !WritePending()) {
        return traits_type::eof();
    }
    // An eof argument asks only for the flush; there is no unit to store.
    if (traits_type::eq_int_type(unit, traits_type::eof())) {
        return traits_type::not_eof(unit);
    }
    *pptr() = traits_type::to_char_type(unit);
    // WritePending has just emptied the area, which holds at least 6 units, so there is room for
    // this one.
    pbump(1);
    return unit;
}

int WideFileBuffer::sync()
{
    if (!IsOpen() || !writing_) {
        return 0;
    }
    return WritePending() && bytes_->pubsync() == 0 ? 0 : -1;
}

WideFileBuffer::int_type WideFileBuffer::underflow()
{
    if (gptr() < egptr()) {
        return traits_type::to_int_type(*gptr());
    }
    if (!IsOpen() || writing_ || conversionError_) {
        return traits_type::eof();
    }
    std::mbstate_t state{};
    for (;;) {
        // New bytes go behind those carried over. With a 6-byte buffer, "ABCDE" and E2 82 AC are
        // read as five letters and E2; the next call reads 82 AC after it and decodes 0x20AC.
        const std::streamsize room = static_cast<std::streamsize>(byteBuffer_.size() - pendingBytes_);
        const std::streamsize read = bytes_->sgetn(byteBuffer_.data() + pendingBytes_, room);
        const std::size_t available = pendingBytes_ + static_cast<std::size_t>(std::max<std::streamsize>(read, 0));
        if (available == 0) {
            return traits_type::eof();
        }
        if (read <= 0) {
            // The file ends inside a sequence.
            conversionError_ = true;
            pendingBytes_ = 0;
            return traits_type::eof();
        }
        const char* fromNext = byteBuffer_.data();
        char16_t* toNext = units_.data();
        const auto result = conversion_->in(state, byteBuffer_.data(), byteBuffer_.data() + available, fromNext,
                                            units_.data(), units_.data() + units_.size(), toNext);
        const std::size_t taken = static_cast<std::size_t>(fromNext - byteBuffer_.data());
        pendingBytes_ = available - taken;
        // The source and target can overlap, which memcpy would not allow.
        std::memmove(byteBuffer_.data(), fromNext, pendingBytes_);
        if (result == std::codecvt_base::error || result == std::codecvt_base::noconv) {
            // The units before the bad byte are still delivered; the input ends there.
            conversionError_ = true;
        }
        // Units decoded before an error are handed out first; the next call then ends the input
        // because conversionError_ is set.
        if (toNext != units_.data()) {
            setg(units_.data(), units_.data(), toNext);
            return traits_type::to_int_type(*gptr());
        }
        if (conversionError_) {
            return traits_type::eof();
        }
        // Partial without a unit: a sequence is cut at the end of the block; read on.
    }
}

WideOutputFile::WideOutputFile(std::size_t bufferBytes)
    : std::basic_ostream<char16_t>(nullptr), buffer_(bufferBytes)
{
    // The base is constructed before buffer_ exists, so it starts with a null buffer and is
    // attached only here.
    init(&buffer_);
}

bool WideOutputFile::Open(const std::filesystem::path& path, std::ios::openmode mode)
{
    if (!buffer_.Open(path, mode | std::ios::out)) {
        setstate(std::ios::failbit);
        return false;
    }
    // Removes failure flags left from earlier use, so the same stream object can be opened again.
    clear();
    return true;
}

bool WideOutputFile::Close()
{
    // Read before closing, so that an earlier write error still makes the result false when the
    // close itself succeeds.
    const bool written = !fail();
    const bool closed = buffer_.Close();
    if (!closed) {
        setstate(std::ios::failbit);
    }
    return written && closed;
}

WideInputFile::WideInputFile(std::size_t bufferBytes) : std::basic_istream<char16_t>(nullptr), buffer_(bufferBytes)
{
    init(&buffer_);
}

bool WideInputFile::Open(const std::filesystem::path& path, std::ios::openmode mode)
{
    // out is removed because WideFileBuffer::Open would otherwise choose writing and truncate the
    // file.
    if (!buffer_.Open(path, (mode | std::ios::in) & ~std::ios::out)) {
        setstate(std::ios::failbit);
        return false;
    }
    clear();
    return true;
}

void OpenWideOutputFile(WideOutputFile& stream, const std::filesystem::path& path, std::ios::openmode mode)
{
    // The result is dropped; callers test the stream's state.
    stream.Open(path, mode);
}
