#include "engine/core/CtcDecoder.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>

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

}  // namespace

std::vector<CtcPath> PrefixBeamSearch(const FrameMatrix& logProbabilities, const CharacterModel* model,
                                      const std::vector<bool>& allowed, const BeamSettings& settings)
{
    const int classes = logProbabilities.width;
    Beam beam;
    beam[{}] = Prefix{0.0, kNegative, 0.0};
    std::vector<int> order;
    // The character model's distributions after each context seen, as a beam
    // keeps its prefixes over many frames. The model sees the line's start as
    // symbol 0 before the prefix; only its last Order() - 1 symbols count.
    std::map<std::vector<std::uint8_t>, std::vector<float>> rows;
    std::vector<std::uint8_t> history;
    const auto ModelRow = [&](const std::vector<std::uint8_t>& labels) -> const std::vector<float>& {
        const auto keep = static_cast<std::size_t>(std::max(model->Order() - 1, 0));
        history.assign(labels.size() >= keep ? 0 : 1, 0);
        history.insert(history.end(), labels.end() - static_cast<std::ptrdiff_t>(std::min(labels.size(), keep)),
                       labels.end());
        auto [it, inserted] = rows.try_emplace(history);
        if (inserted) {
            it->second.resize(static_cast<std::size_t>(std::max(classes, 0)));
            model->LogProbabilities(history, it->second);
        }
        return it->second;
    };
    for (int t = 0; t < logProbabilities.frames; ++t) {
        const float* row = logProbabilities.Row(t);
        order.clear();
        for (int k = 1; k < classes; ++k) {
            if (static_cast<std::size_t>(k) < allowed.size() && allowed[static_cast<std::size_t>(k)]) {
                order.push_back(k);
            }
        }
        const auto keep = std::min(order.size(), static_cast<std::size_t>(std::max(settings.classesPerFrame, 0)));
        std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                          [row](int a, int b) { return row[a] != row[b] ? row[a] > row[b] : a < b; });
        order.resize(keep);
        // A frame that is all but surely blank extends nothing (each extension
        // would weigh under a thousandth): most frames of pen input are such.
        if (row[0] > kSureBlank) {
            for (auto& [labels, p] : beam) {
                const double both = LogAdd(p.blank, p.nonBlank);
                p.nonBlank = labels.empty() ? kNegative : row[labels.back()] + p.nonBlank;
                p.blank = row[0] + both;
            }
            continue;
        }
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
                    const double lm = model != nullptr ? ModelRow(labels)[static_cast<std::size_t>(k)] : 0.0;
                    grown.model = p.model + settings.lmWeight * lm + settings.lengthBonus;
                }
                // A repeated label needs a blank between.
                const double from = !labels.empty() && labels.back() == k ? p.blank : both;
                grown.nonBlank = LogAdd(grown.nonBlank, row[k] + from);
            }
        }
        std::vector<std::pair<double, const Beam::value_type*>> ranked;
        ranked.reserve(next.size());
        for (const auto& entry : next) {
            ranked.emplace_back(Total(entry.second), &entry);
        }
        const auto width = std::min(ranked.size(), static_cast<std::size_t>(std::max(settings.beamWidth, 1)));
        std::partial_sort(ranked.begin(), ranked.begin() + static_cast<std::ptrdiff_t>(width), ranked.end(),
                          [](const auto& a, const auto& b) {
                              return a.first != b.first ? a.first > b.first : a.second->first < b.second->first;
                          });
        Beam kept;
        for (std::size_t i = 0; i < width; ++i) {
            kept.insert(*ranked[i].second);
        }
        beam = std::move(kept);
    }
    std::vector<CtcPath> paths;
    for (const auto& [labels, p] : beam) {
        paths.push_back({std::vector<int>(labels.begin(), labels.end()), Total(p)});
    }
    std::stable_sort(paths.begin(), paths.end(), [](const CtcPath& a, const CtcPath& b) {
        return a.score != b.score ? a.score > b.score : a.labels < b.labels;
    });
    if (paths.size() > static_cast<std::size_t>(std::max(settings.maxResults, 1))) {
        paths.resize(static_cast<std::size_t>(std::max(settings.maxResults, 1)));
    }
    return paths;
}

std::vector<LabelFrames> AlignPath(const FrameMatrix& logProbabilities, const std::vector<int>& labels)
{
    const int frames = logProbabilities.frames;
    const std::size_t states = 2 * labels.size() + 1;  // blank, label, blank, ...
    if (labels.empty() || frames <= 0) {
        return {};
    }
    auto classOf = [&](std::size_t s) { return s % 2 == 0 ? 0 : labels[s / 2]; };
    // Viterbi over the CTC states, with back steps of 0, 1 or 2 states (one
    // byte per frame and state: bounded by the line's frame cap squared).
    std::vector<double> score(states, kNegative), previous(states);
    std::vector<std::uint8_t> back(static_cast<std::size_t>(frames) * states, 0);
    score[0] = logProbabilities.Row(0)[0];
    score[1] = logProbabilities.Row(0)[classOf(1)];
    for (int t = 1; t < frames; ++t) {
        previous.swap(score);
        const float* row = logProbabilities.Row(t);
        for (std::size_t s = 0; s < states; ++s) {
            double best = previous[s];
            std::uint8_t from = 0;
            if (s >= 1 && previous[s - 1] > best) {
                best = previous[s - 1];
                from = 1;
            }
            if (s >= 2 && s % 2 == 1 && classOf(s) != classOf(s - 2) && previous[s - 2] > best) {
                best = previous[s - 2];
                from = 2;
            }
            score[s] = best == kNegative ? kNegative : best + row[classOf(s)];
            back[static_cast<std::size_t>(t) * states + s] = from;
        }
    }
    std::size_t state = score[states - 1] >= score[states - 2] ? states - 1 : states - 2;
    if (score[state] == kNegative) {
        return {};
    }
    std::vector<LabelFrames> result(labels.size(), LabelFrames{-1, -1, -1});
    for (int t = frames - 1; t >= 0; --t) {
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

}  // namespace engine
