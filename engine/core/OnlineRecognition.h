#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CandidateRescoring.h"
#include "engine/core/CharacterModel.h"
#include "engine/core/CtcDecoder.h"
#include "engine/core/EngineData.h"
#include "engine/core/OnlineNetwork.h"

namespace engine {

// The trained on-line recogniser: the network that reads the pen's points and
// the character model its decoding is weighed with.
struct OnlineModel {
    OnlineNetwork network;
    CharacterModel characters;

    // The classes' characters: class k > 0 is UTF-16 unit 31 + k (printable ASCII).
    static char16_t CharacterOf(int label) { return static_cast<char16_t>(31 + label); }
    // Nothing unless both parts parse and the network reads six features.
    static std::optional<OnlineModel> Parse(std::string_view network, std::string_view characters);
};

struct OnlineRecognitionSettings {
    RescoringContext rescoring;
    std::u16string allowed;  // characters the result may hold; empty for all
    BeamSettings beam;
};

// Recognises the input line by line (the pen-order split) from the points
// themselves. progress(done, total) as RecognizeInk: after each line; false
// stops and gives nothing.
std::optional<RecognitionResult> RecognizeInkOnline(const std::vector<InkStrokeData>& strokes,
                                                    const OnlineModel& model,
                                                    const OnlineRecognitionSettings& settings,
                                                    const std::function<bool(int, int)>& progress);

}  // namespace engine
