// The editor's RTF parser on arbitrary bytes: it must end without a crash,
// a hang or a leak, and report only what its contract allows.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "app/richtext/core/RtfParser.h"

namespace {

class CheckingSink final : public RtfContentSink {
public:
    void AddText(std::u16string_view text, const RtfRunFormat& format) override
    {
        // Runs are never empty, and every value stays in its range.
        if (text.empty() || ended_ || format.halfPoints < 0 ||
            (format.colour && *format.colour > 0xffffffu) || (format.highlight && *format.highlight > 0xffffffu)) {
            std::abort();
        }
        units_ += text.size();
    }
    void EndParagraph(const RtfParagraphFormat&) override
    {
        if (ended_) {
            std::abort();
        }
        ++paragraphs_;
    }
    void EndDocument(const RtfParagraphFormat&) override
    {
        if (ended_) {
            std::abort();
        }
        ended_ = true;
    }

    bool Ended() const { return ended_; }
    // Every character and paragraph mark costs at least one input byte, except
    // the few words that stand for one character each.
    std::size_t Output() const { return units_ + paragraphs_; }

private:
    bool ended_ = false;
    std::size_t units_ = 0;
    std::size_t paragraphs_ = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    CheckingSink sink;
    ParseRtf(std::string_view(reinterpret_cast<const char*>(data), size), sink);
    if (!sink.Ended() || sink.Output() > size + 1) {
        std::abort();
    }
    return 0;
}
