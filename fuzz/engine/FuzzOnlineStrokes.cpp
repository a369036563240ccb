#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OnlineRecognition.h"
#include "engine/resources/ResourceBuilder.h"
#include "testing/fuzz/FuzzBytes.h"

// Recognises strokes made of arbitrary bytes (int32 x, y pairs; a pair with
// x == INT32_MIN ends a stroke; the first 256 pairs, as the network's cost in
// a sanitised build is some twenty times a release build's) with the
// committed on-line model, then checks every word's ink range and candidates.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const std::optional<engine::OnlineModel> model = [] {
        std::string network, characters;
        const std::filesystem::path folder = QUILLORA_ENGINE_ONLINE_MODELS;
        if (!engine::ReadWholeFile(folder / "online-latin.net", network) ||
            !engine::ReadWholeFile(folder / "online-latin.clm", characters)) {
            std::abort();
        }
        return engine::OnlineModel::Parse(network, characters);
    }();
    if (!model) {
        std::abort();
    }
    FuzzBytes bytes(data, std::min<std::size_t>(size, 2048));
    const std::vector<engine::InkStrokeData> strokes =
        MarkedStrokes<engine::InkPoint>(bytes, INT32_MIN, std::numeric_limits<std::size_t>::max());
    engine::OnlineRecognitionSettings settings;
    settings.rescoring.maxCandidates = 20;
    const auto result = engine::RecognizeInkOnline(strokes, *model, settings, {});
    if (!result) {
        std::abort();
    }
    for (const engine::RecognizedWord& word : result->words) {
        const engine::WordInkRange& r = word.ink;
        if (r.firstStroke < 0 || r.firstStroke > r.lastStroke || static_cast<std::size_t>(r.lastStroke) >= strokes.size() ||
            r.firstPoint != 0 || strokes[static_cast<std::size_t>(r.firstStroke)].empty() || r.lastPoint < 0 ||
            static_cast<std::size_t>(r.lastPoint) >= strokes[static_cast<std::size_t>(r.lastStroke)].size() ||
            word.candidates.empty()) {
            std::abort();
        }
        for (const engine::WordCandidate& c : word.candidates) {
            if (c.text.empty() || !(c.score > 0.0 && c.score <= 1.0)) {
                std::abort();
            }
        }
    }
    return 0;
}
