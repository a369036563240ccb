#include <algorithm>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/OnlineRecognition.h"
#include "engine/resources/ResourceBuilder.h"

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
    std::vector<engine::InkStrokeData> strokes(1);
    for (std::size_t at = 0; at + 8 <= std::min<std::size_t>(size, 2048); at += 8) {
        engine::InkPoint p;
        std::memcpy(&p.x, data + at, 4);
        std::memcpy(&p.y, data + at + 4, 4);
        if (p.x == INT32_MIN) {
            strokes.emplace_back();
        } else {
            strokes.back().push_back(p);
        }
    }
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
