#include "engine/core/CandidateRescoring.h"

#include "engine/core/Utf.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace engine {

namespace {

constexpr size_t kBeamWidth = 48;
constexpr size_t kChoicesPerPosition = 4;
constexpr double kMinChoiceProbability = 0.005;
constexpr size_t kVariantSources = 4;
constexpr size_t kMaxVariantWordLength = 24;
// Log-score terms, tuned on real pen handwriting.
constexpr double kWordListBonus = 2.5;
constexpr double kUserLexiconBonus = 4.0;
constexpr double kFrequencyWeight = 0.15;
constexpr double kEditPenalty = 3.5;
constexpr double kCaseChangePenalty = 0.3;
constexpr double kMinScore = 1e-6;

struct Reading {
    std::u16string text;
    double logScore;
};

bool IsLetterOrDigit(char16_t unit)
{
    return (unit >= u'0' && unit <= u'9') || ToLowerUnit(unit) != ToUpperUnit(unit) || unit >= 0x3000;
}

// Splits "(word)," into "(", "word", "),".
struct WordParts {
    std::u16string prefix, core, suffix;
};

WordParts SplitPunctuation(const std::u16string& text)
{
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && !IsLetterOrDigit(text[begin])) {
        ++begin;
    }
    while (end > begin && !IsLetterOrDigit(text[end - 1])) {
        --end;
    }
    return {text.substr(0, begin), text.substr(begin, end - begin), text.substr(end)};
}

bool IsUpperCaseWord(const std::u16string& word)
{
    bool anyLetter = false;
    for (char16_t unit : word) {
        if (ToLowerUnit(unit) != unit) {
            anyLetter = true;
        } else if (ToUpperUnit(unit) != unit) {
            return false;
        }
    }
    return anyLetter && word.size() > 1;
}

// The dictionary form in the written word's case pattern.
std::u16string ApplyCasePattern(const std::u16string& written, const std::u16string& form)
{
    if (IsUpperCaseWord(written)) {
        return ToUpper(form);
    }
    std::u16string result = form;
    if (!written.empty() && !result.empty() && ToLowerUnit(written[0]) != written[0]) {
        result[0] = ToUpperUnit(result[0]);
    }
    return result;
}

std::vector<Reading> BeamReadings(const OcrWord& word)
{
    std::vector<Reading> beam{{u"", 0.0}};
    for (const std::vector<CharacterChoice>& position : word.choices) {
        std::vector<Reading> next;
        for (const Reading& reading : beam) {
            for (size_t k = 0; k < position.size() && k < kChoicesPerPosition; ++k) {
                if (k > 0 && position[k].probability < kMinChoiceProbability) {
                    break;
                }
                next.push_back({reading.text + Utf8ToUtf16(position[k].utf8),
                                reading.logScore + std::log(position[k].probability)});
            }
        }
        std::stable_sort(next.begin(), next.end(), [](const Reading& a, const Reading& b) { return a.logScore > b.logScore; });
        if (next.size() > kBeamWidth) {
            next.resize(kBeamWidth);
        }
        beam = std::move(next);
    }
    // Tesseract's own reading leads when the alternatives do not spell it.
    const std::u16string best = Utf8ToUtf16(word.utf8);
    // A hair above the beam's best, so ties go to Tesseract's own reading.
    const double bestScore = (beam.empty() ? 0.0 : beam.front().logScore) + 1e-9;
    if (std::none_of(beam.begin(), beam.end(), [&](const Reading& r) { return r.text == best; })) {
        beam.insert(beam.begin(), {best, bestScore});
    }
    return beam;
}

class Scorer {
public:
    explicit Scorer(const RescoringContext& context) : context_(context) {}

    // The reading's score with the word lists' bonus, and its spelling in the lists' form.
    void Offer(const WordParts& parts, double logScore)
    {
        if (parts.core.empty()) {
            Keep(parts.prefix + parts.suffix, logScore);
            return;
        }
        const std::u16string lower = ToLower(parts.core);
        bool known = false;
        if (context_.userLexicon != nullptr) {
            if (const WordLexicon::Entry* entry = context_.userLexicon->Find(lower)) {
                known = true;
                Keep(parts.prefix + entry->form + parts.suffix, logScore + kUserLexiconBonus);
            }
        }
        if (context_.wordList != nullptr) {
            if (const WordLexicon::Entry* entry = context_.wordList->Find(lower)) {
                known = true;
                const double bonus = kWordListBonus + kFrequencyWeight * std::log1p(entry->count);
                const std::u16string cased = ApplyCasePattern(parts.core, entry->form);
                Keep(parts.prefix + cased + parts.suffix, logScore + bonus);
                if (cased != parts.core) {
                    Keep(parts.prefix + parts.core + parts.suffix, logScore + bonus - kCaseChangePenalty);
                }
            }
        }
        if (!known) {
            Keep(parts.prefix + parts.core + parts.suffix, logScore);
        }
    }

    // Spelling neighbours at one edit that the lists know.
    void OfferVariants(const WordParts& parts, double logScore)
    {
        if (parts.core.size() < 2 || parts.core.size() > kMaxVariantWordLength) {
            return;
        }
        const std::u16string lower = ToLower(parts.core);
        std::u16string alphabet;
        for (const WordLexicon* list : {context_.wordList, context_.userLexicon}) {
            if (list != nullptr) {
                for (char16_t unit : list->Alphabet()) {
                    if (alphabet.find(unit) == std::u16string::npos) {
                        alphabet += unit;
                    }
                }
            }
        }
        auto tryVariant = [&](const std::u16string& variant) {
            if (variant.empty() || variant == lower || !IsKnown(variant)) {
                return;
            }
            WordParts changed = parts;
            changed.core = ApplyCasePattern(parts.core, variant);
            Offer(changed, logScore - kEditPenalty);
        };
        for (size_t i = 0; i < lower.size(); ++i) {
            tryVariant(lower.substr(0, i) + lower.substr(i + 1));
            if (i + 1 < lower.size()) {
                std::u16string swapped = lower;
                std::swap(swapped[i], swapped[i + 1]);
                tryVariant(swapped);
            }
        }
        for (char16_t unit : alphabet) {
            for (size_t i = 0; i <= lower.size(); ++i) {
                tryVariant(lower.substr(0, i) + unit + lower.substr(i));
                if (i < lower.size() && lower[i] != unit) {
                    std::u16string replaced = lower;
                    replaced[i] = unit;
                    tryVariant(replaced);
                }
            }
        }
    }

    std::vector<WordCandidate> Best(int maxCandidates) const
    {
        std::vector<Reading> readings;
        for (const auto& [text, logScore] : scores_) {
            readings.push_back({text, logScore});
        }
        std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
            return a.logScore != b.logScore ? a.logScore > b.logScore : a.text < b.text;
        });
        if (readings.size() > static_cast<size_t>(std::max(maxCandidates, 1))) {
            readings.resize(static_cast<size_t>(std::max(maxCandidates, 1)));
        }
        // Scores: the share of each reading among all readings kept (a softmax).
        double total = 0.0;
        for (const auto& [text, logScore] : scores_) {
            total += std::exp(logScore - readings.front().logScore);
        }
        std::vector<WordCandidate> candidates;
        double previous = 1.0;
        for (const Reading& reading : readings) {
            double score = std::exp(reading.logScore - readings.front().logScore) / total;
            score = std::clamp(score, kMinScore, previous);
            previous = score;
            candidates.push_back({reading.text, score});
        }
        return candidates;
    }

private:
    bool IsKnown(const std::u16string& lower) const
    {
        return (context_.wordList != nullptr && context_.wordList->Find(lower) != nullptr) ||
               (context_.userLexicon != nullptr && context_.userLexicon->Find(lower) != nullptr);
    }

    void Keep(const std::u16string& text, double logScore)
    {
        if (text.empty()) {
            return;
        }
        auto [it, inserted] = scores_.try_emplace(text, logScore);
        if (!inserted) {
            it->second = std::max(it->second, logScore);
        }
    }

    const RescoringContext& context_;
    std::map<std::u16string, double> scores_;
};

} // namespace

std::vector<WordCandidate> RescoreWord(const OcrWord& word, const RescoringContext& context)
{
    Scorer scorer(context);
    const std::vector<Reading> readings = BeamReadings(word);
    for (const Reading& reading : readings) {
        scorer.Offer(SplitPunctuation(reading.text), reading.logScore);
    }
    const bool anyList = (context.wordList != nullptr && !context.wordList->Empty()) ||
                         (context.userLexicon != nullptr && !context.userLexicon->Empty());
    if (anyList) {
        for (size_t i = 0; i < readings.size() && i < kVariantSources; ++i) {
            scorer.OfferVariants(SplitPunctuation(readings[i].text), readings[i].logScore);
        }
    }
    std::vector<WordCandidate> candidates = scorer.Best(context.maxCandidates);
    if (candidates.empty()) {
        candidates.push_back({u"?", 1.0});
    }
    return candidates;
}

} // namespace engine
