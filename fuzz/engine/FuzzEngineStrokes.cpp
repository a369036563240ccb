#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "testing/engine/EngineSession.h"
#include "testing/fuzz/FuzzBytes.h"

using namespace engine::testing;

// Recognises strokes made of arbitrary bytes (int32 x, y pairs; a pair with
// x == INT32_MIN ends a stroke) with the real en_US model, then checks every
// word's ink range against the strokes given.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static EngineSession session({10, 2, false, true, {}});
    if (!session.HasModel()) {
        std::abort(); // en_US must be installed in the build's program folder
    }
    FuzzBytes bytes(data, size);
    const std::vector<Stroke> strokes = MarkedStrokes<engine::testing::Point>(bytes, INT32_MIN, 2000);
    session.Reset();
    for (const Stroke& stroke : strokes) {
        session.AddStroke(stroke);
    }
    if (!session.Run()) {
        std::abort(); // a run without callback always completes
    }
    for (const SessionWord& word : session.Words()) {
        const KxInkRange& r = word.range;
        if (r.firstStroke < 0 || r.firstStroke > r.lastStroke || static_cast<std::size_t>(r.lastStroke) >= strokes.size() ||
            r.firstPoint < 0 || static_cast<std::size_t>(r.firstPoint) >= strokes[static_cast<std::size_t>(r.firstStroke)].size() ||
            r.lastPoint < 0 || static_cast<std::size_t>(r.lastPoint) >= strokes[static_cast<std::size_t>(r.lastStroke)].size() ||
            word.texts.empty()) {
            std::abort();
        }
    }
    return 0;
}
