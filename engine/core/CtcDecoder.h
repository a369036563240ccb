#pragma once

#include <vector>

#include "engine/core/CharacterModel.h"
#include "engine/core/OnlineNetwork.h"

namespace engine {

struct BeamSettings {
    int beamWidth = 12;
    int classesPerFrame = 12;
    double lmWeight = 0.5;      // alpha: weight of the character model's log-probability
    double lengthBonus = 1.0;   // beta: per character
    int maxResults = 12;
};

struct CtcPath {
    std::vector<int> labels;  // classes, no blanks
    double score = 0.0;       // log: network + alpha * character model + beta * length
};

// CTC prefix beam search over log-probability frames (class 0 is the blank),
// with the character model's log-probability of each added class (null: none).
// allowed[k] false keeps class k out (the blank is always allowed). Best first,
// at most maxResults, never two alike.
std::vector<CtcPath> PrefixBeamSearch(const FrameMatrix& logProbabilities, const CharacterModel* model,
                                      const std::vector<bool>& allowed, const BeamSettings& settings);

// Where each label of a path lies in the frames: the most probable CTC
// alignment's first and last frame of the label's run, and the run's frame
// where the label is most probable.
struct LabelFrames {
    int first = 0;
    int last = 0;
    int peak = 0;
};

// One entry per label, frames rising; empty when the path does not fit the
// frames (more labels and needed blanks than frames).
std::vector<LabelFrames> AlignPath(const FrameMatrix& logProbabilities, const std::vector<int>& labels);

}  // namespace engine
