#include "engine/core/CtcDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <optional>

namespace engine {

namespace {

constexpr double kNegative = -std::numeric_limits<double>::infinity();
const double kSureBlank = std::log(0.999);

double LogAdd(double a, double b)
{
    if (a == kNegative) {
        return b;
    }
    if (b == kNegative) {
        return a;
    }
    const double high = std::max(a, b);
    return high + std::log1p(std::exp(-std::abs(a - b)));
}

struct Prefix {
    double blank = kNegative;     // log P(prefix, path ends in a blank)
    double nonBlank = kNegative;  // log P(prefix, path ends in its last label)
    double model = 0.0;           // alpha * log P_model(prefix) + beta * length
};

double Total(const Prefix& p)
{
    return LogAdd(p.blank, p.nonBlank) + p.model;
}

using Beam = std::map<std::vector<std::uint8_t>, Prefix>;

// The character model's distributions after each context seen, as a beam
// keeps its prefixes over many frames. The model sees the line's start as
// symbol 0 before the prefix; only its last Order() - 1 symbols count.
class ModelRows {
public:
    ModelRows(const CharacterModel& model, int classes) : model_(model), classes_(classes) {}

    const std::vector<float>& After(const std::vector<std::uint8_t>& labels)
    {
        const auto keep = static_cast<std::size_t>(std::max(model_.Order() - 1, 0));
        history_.assign(labels.size() >= keep ? 0 : 1, 0);
        history_.insert(history_.end(), labels.end() - static_cast<std::ptrdiff_t>(std::min(labels.size(), keep)),
                        labels.end());
        auto [it, inserted] = rows_.try_emplace(history_);
        if (inserted) {
            it->second.resize(static_cast<std::size_t>(std::max(classes_, 0)));
            model_.LogProbabilities(history_, it->second);
        }
        return it->second;
    }

private:
    const CharacterModel& model_;
    int classes_;
    std::map<std::vector<std::uint8_t>, std::vector<float>> rows_;
    std::vector<std::uint8_t> history_;  // reused between look-ups
};

// The allowed non-blank classes most probable in the frame, at most
// classesPerFrame of them, best first (equal ones by class).
void ClassesToExtend(const float* row, int classes, const std::vector<bool>& allowed, int classesPerFrame,
                     std::vector<int>& order)
{
    order.clear();
    for (int k = 1; k < classes; ++k) {
        if (static_cast<std::size_t>(k) < allowed.size() && allowed[static_cast<std::size_t>(k)]) {
            order.push_back(k);
        }
    }
    const auto keep = std::min(order.size(), static_cast<std::size_t>(std::max(classesPerFrame, 0)));
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                      [row](int a, int b) { return row[a] != row[b] ? row[a] > row[b] : a < b; });
    order.resize(keep);
}

// A frame that is all but surely blank extends nothing (each extension
// would weigh under a thousandth): most frames of pen input are such.
bool IsSureBlank(const float* row)
{
    return row[0] > kSureBlank;
}

// Every prefix stays as it is through the frame, by a blank or by repeating
// its last label.
void StayThroughFrame(const float* row, Beam& beam)
{
    for (auto& [labels, p] : beam) {
        const double both = LogAdd(p.blank, p.nonBlank);
        p.nonBlank = labels.empty() ? kNegative : row[labels.back()] + p.nonBlank;
        p.blank = row[0] + both;
    }
}

// Every prefix through the frame: kept by a blank or its repeated last
// label, and extended by each class of order.
Beam ExtendPrefixes(const Beam& beam, const float* row, const std::vector<int>& order, ModelRows* modelRows,
                    const BeamSettings& settings)
{
    Beam next;
    for (const auto& [labels, p] : beam) {
        const double both = LogAdd(p.blank, p.nonBlank);
        Prefix& same = next[labels];
        same.model = p.model;
        same.blank = LogAdd(same.blank, row[0] + both);
        if (!labels.empty()) {
            same.nonBlank = LogAdd(same.nonBlank, row[labels.back()] + p.nonBlank);
        }
        for (int k : order) {
            std::vector<std::uint8_t> extended = labels;
            extended.push_back(static_cast<std::uint8_t>(k));
            auto [it, inserted] = next.try_emplace(std::move(extended));
            Prefix& grown = it->second;
            if (inserted) {
                const double lm = modelRows != nullptr ? modelRows->After(labels)[static_cast<std::size_t>(k)] : 0.0;
                grown.model = p.model + settings.lmWeight * lm + settings.lengthBonus;
            }
            // A repeated label needs a blank between.
            const double from = !labels.empty() && labels.back() == k ? p.blank : both;
            grown.nonBlank = LogAdd(grown.nonBlank, row[k] + from);
        }
    }
    return next;
}

// The beamWidth prefixes of the highest total (equal ones by labels).
Beam BestPrefixes(const Beam& candidates, int beamWidth)
{
    std::vector<std::pair<double, const Beam::value_type*>> ranked;
    ranked.reserve(candidates.size());
    for (const auto& entry : candidates) {
        ranked.emplace_back(Total(entry.second), &entry);
    }
    const auto width = std::min(ranked.size(), static_cast<std::size_t>(std::max(beamWidth, 1)));
    std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(width), ranked.end(),
                      [](const auto& a, const auto& b) {
                          return a.first != b.first ? a.first > b.first : a.second->first < b.second->first;
                      });
    Beam kept;
    for (std::size_t i = 0; i < width; ++i) {
        kept.insert(*ranked[i].second);
    }
    return kept;
}

// The final beam's prefixes as paths, best first, at most maxResults.
std::vector<CtcPath> BestPaths(const Beam& beam, int maxResults)
{
    std::vector<CtcPath> paths;
    for (const auto& [labels, p] : beam) {
        paths.push_back({std::vector<int>(labels.begin(), labels.end()), Total(p)});
    }
    std::stable_sort(paths.begin(), paths.end(), [](const CtcPath& a, const CtcPath& b) {
        return a.score != b.score ? a.score > b.score : a.labels < b.labels;
    });
    if (paths.size() > static_cast<std::size_t>(std::max(maxResults, 1))) {
        paths.resize(static_cast<std::size_t>(std::max(maxResults, 1)));
    }
    return paths;
}

// CTC alignment states: blank, label, blank, ..., blank.
class CtcStates {
public:
    explicit CtcStates(const std::vector<int>& labels) : labels_(labels) {}

    std::size_t Count() const { return 2 * labels_.size() + 1; }
    int ClassOf(std::size_t s) const { return s % 2 == 0 ? 0 : labels_[s / 2]; }

private:
    const std::vector<int>& labels_;
};

// Viterbi over the CTC states, with back steps of 0, 1 or 2 states (one
// byte per frame and state: bounded by the line's frame cap squared). Leaves
// the last frame's scores in score.
std::vector<std::uint8_t> ViterbiBackSteps(const FrameMatrix& logProbabilities, const CtcStates& states,
                                           std::vector<double>& score)
{
    const int frames = logProbabilities.frames;
    const std::size_t count = states.Count();
    score.assign(count, kNegative);
    std::vector<double> previous(count);
    std::vector<std::uint8_t> back(static_cast<std::size_t>(frames) * count, 0);
    score[0] = logProbabilities.Row(0)[0];
    score[1] = logProbabilities.Row(0)[states.ClassOf(1)];
    for (int t = 1; t < frames; ++t) {
        previous.swap(score);
        const float* row = logProbabilities.Row(t);
        for (std::size_t s = 0; s < count; ++s) {
            double best = previous[s];
            std::uint8_t from = 0;
            if (s >= 1 && previous[s - 1] > best) {
                best = previous[s - 1];
                from = 1;
            }
            if (s >= 2 && s % 2 == 1 && states.ClassOf(s) != states.ClassOf(s - 2) && previous[s - 2] > best) {
                best = previous[s - 2];
                from = 2;
            }
            score[s] = best == kNegative ? kNegative : best + row[states.ClassOf(s)];
            back[static_cast<std::size_t>(t) * count + s] = from;
        }
    }
    return back;
}

// Walks the back steps from the final state, noting each label's run and
// its most probable frame; empty when a label got no frame.
std::vector<LabelFrames> TraceLabelFrames(const FrameMatrix& logProbabilities, const std::vector<int>& labels,
                                          const std::vector<std::uint8_t>& back, std::size_t finalState)
{
    const std::size_t states = 2 * labels.size() + 1;
    std::size_t state = finalState;
    std::vector<LabelFrames> result(labels.size(), LabelFrames{-1, -1, -1});
    for (int t = logProbabilities.frames - 1; t >= 0; --t) {
        if (state % 2 == 1) {
            LabelFrames& label = result[state / 2];
            const int k = labels[state / 2];
            if (label.last < 0) {
                label.last = t;
                label.peak = t;
            }
            label.first = t;
            if (logProbabilities.Row(t)[k] > logProbabilities.Row(label.peak)[k]) {
                label.peak = t;
            }
        }
        if (t > 0) {
            state -= back[static_cast<std::size_t>(t) * states + state];
        }
    }
    for (const LabelFrames& label : result) {
        if (label.first < 0) {
            return {};
        }
    }
    return result;
}

}  // namespace

std::vector<CtcPath> PrefixBeamSearch(const FrameMatrix& logProbabilities, const CharacterModel* model,
                                      const std::vector<bool>& allowed, const BeamSettings& settings)
{
    const int classes = logProbabilities.width;
    Beam beam;
    beam[{}] = Prefix{0.0, kNegative, 0.0};
    std::optional<ModelRows> modelRows;
    if (model != nullptr) {
        modelRows.emplace(*model, classes);
    }
    std::vector<int> order;  // reused frame after frame
    for (int t = 0; t < logProbabilities.frames; ++t) {
        const float* row = logProbabilities.Row(t);
        ClassesToExtend(row, classes, allowed, settings.classesPerFrame, order);
        if (IsSureBlank(row)) {
            StayThroughFrame(row, beam);
            continue;
        }
        const Beam next = ExtendPrefixes(beam, row, order, modelRows ? &*modelRows : nullptr, settings);
        beam = BestPrefixes(next, settings.beamWidth);
    }
    return BestPaths(beam, settings.maxResults);
}

std::vector<LabelFrames> AlignPath(const FrameMatrix& logProbabilities, const std::vector<int>& labels)
{
    if (labels.empty() || logProbabilities.frames <= 0) {
        return {};
    }
    const CtcStates states(labels);
    std::vector<double> score;
    const std::vector<std::uint8_t> back = ViterbiBackSteps(logProbabilities, states, score);
    const std::size_t last = states.Count() - 1;
    const std::size_t finalState = score[last] >= score[last - 1] ? last : last - 1;
    if (score[finalState] == kNegative) {
        return {};
    }
    return TraceLabelFrames(logProbabilities, labels, back, finalState);
}

}  // namespace engine
