#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "ink/formats/AnotoInkSink.h"

namespace {

// Checks the order of the reports: at most one page, strokes only inside it,
// points only inside a stroke, the first at time 0 and every later one at or
// after the one before, and an end for every begin.
class OrderCheckingSink final : public AnotoInkSink {
public:
    bool Balanced() const { return !pageOpen_ && !strokeOpen_; }

protected:
    void OnPageBegin(int, std::int32_t, std::uint8_t, const std::array<std::uint16_t, 4>&, std::int64_t,
                     std::int64_t) override
    {
        Require(!pageOpen_ && pages_ == 0);
        pageOpen_ = true;
        ++pages_;
    }
    void OnPageEnd() override
    {
        Require(pageOpen_ && !strokeOpen_);
        pageOpen_ = false;
    }
    void OnStrokeBegin(std::uint64_t, std::uint64_t, std::uint32_t, std::uint8_t) override
    {
        Require(pageOpen_ && !strokeOpen_);
        strokeOpen_ = true;
        lastTime_ = -1;
    }
    void OnStrokeEnd() override
    {
        Require(strokeOpen_);
        strokeOpen_ = false;
    }
    void OnPoint(std::int32_t, std::int32_t, std::int32_t time, std::int32_t) override
    {
        Require(strokeOpen_ && time >= 0 && time >= lastTime_ && (lastTime_ >= 0 || time == 0));
        lastTime_ = time;
    }

private:
    static void Require(bool condition)
    {
        if (!condition) {
            std::abort();
        }
    }

    bool pageOpen_ = false;
    int pages_ = 0;
    bool strokeOpen_ = false;
    std::int32_t lastTime_ = -1;
};

}  // namespace

// Arbitrary bytes as one stroke block: the decoder must stop at its end byte,
// at a fault or at the end of the data, and report in order.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size), std::ios::in | std::ios::binary);
    OrderCheckingSink sink;
    sink.DecodeAnotoStrokes(in);
    if (!sink.Balanced()) {
        std::abort();
    }
    return 0;
}
