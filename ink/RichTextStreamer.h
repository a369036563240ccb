#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <utility>

// The rich text of the editor pane, which the native document stores after its
// pages as an RTF document. The editor view implements it; loading and saving
// take it as an optional pointer.
class RichTextStreamer {
public:
    virtual ~RichTextStreamer() = default;
    // Replaces the whole rich text with the RTF read from the stream's current
    // position to its end.
    virtual void ReadRtf(std::istream& in) = 0;
    // Writes the whole rich text as an RTF document at the stream's position.
    virtual void WriteRtf(std::ostream& out) = 0;
};

// Keeps the RTF bytes as they were read and writes them back unchanged, for
// callers without an editor pane, so a document's rich text survives a load
// and a save.
class RtfPassThrough final : public RichTextStreamer {
public:
    const std::string& Bytes() const { return bytes_; }
    void SetBytes(std::string bytes) { bytes_ = std::move(bytes); }

    void ReadRtf(std::istream& in) override;
    void WriteRtf(std::ostream& out) override;

private:
    std::string bytes_;
};
