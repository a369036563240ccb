/*
 * Turns one recognised word and its alternative characters into a short ranked list of texts. A
 * beam first spells out the likely readings, which are split from their outer punctuation and
 * offered to a Scorer; the Scorer then adds listed words that lie near the written positions. The
 * offers meet in one map from text to its best log score, so a text reached in several ways counts
 * once. Ranking comes last, as each share depends on everything offered.
 */
#include "engine/core/CandidateRescoring.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/SpellingLattice.h"
#include "engine/core/Utf.h"

namespace engine {

namespace {

// With four choices per position, up to 48 * 4 = 192 readings are built at a position before the
// cut back to 48.
constexpr std::size_t kBeamWidth = 48;
constexpr std::size_t kChoicesPerPosition = 4;
constexpr double kMinChoiceProbability = 0.005;
constexpr std::size_t kMaxNearWordLength = 24;
constexpr std::size_t kMaxNearWords = 32;
// Log-score terms, tuned on real pen handwriting.
constexpr double kWordListBonus = 2.5;
// Without frequencies, the list's capitalised forms (names, acronyms: "Ra",
// "OT") are taken for rarer than its lower-case words.
constexpr double kProperNounPenalty = 1.0;
constexpr double kUserLexiconBonus = 4.0;
constexpr double kFrequencyWeight = 0.15;
// A letter read as one Tesseract did not offer, added or dropped.
constexpr double kEditCost = 4.0;
constexpr double kCaseChangePenalty = 0.3;
constexpr double kMinScore = 1e-6;

struct Reading {
    std::u16string text;
    double logScore;
};

bool IsLetterOrDigit(char16_t unit)
{
    // The case test finds letters that have two forms; the range from 0x3000 takes in kana and Han
    // characters, which have no case and would fail it.
    return (unit >= u'0' && unit <= u'9') || ToLowerUnit(unit) != ToUpperUnit(unit) || unit >= 0x3000;
}

// Splits "(word)," into "(", "word", "),".
struct WordParts {
    std::u16string prefix, core, suffix;
};

// Both scans stop at the first letter or digit, so inner marks stay in the core, as in "don't".
// Text with neither goes wholly into the prefix, leaving core and suffix empty.
WordParts SplitPunctuation(const std::u16string& text)
{
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && !IsLetterOrDigit(text[begin])) {
        ++begin;
    }
    while (end > begin && !IsLetterOrDigit(text[end - 1])) {
        --end;
    }
    return {text.substr(0, begin), text.substr(begin, end - begin), text.substr(end)};
}

// Digits and marks are passed over, so "A4" counts as upper case. A single capital does not, as it
// may just be the first letter of a capitalised word.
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
    // Capitals of the form survive a lower-case reading: "paris" with the form "Paris" gives
    // "Paris".
    std::u16string result = form;
    if (!written.empty() && !result.empty() && ToLowerUnit(written[0]) != written[0]) {
        result[0] = ToUpperUnit(result[0]);
    }
    return result;
}

// Real handwriting is often two or three letters off; short words allow fewer
// edits, as nearly every short string is a few edits from some word.
int MaxEdits(std::size_t letters)
{
    return letters <= 3 ? 1 : letters <= 7 ? 2 : 3;
}

// The log-probability of reading every position as its best alternative.
double BestLogScore(const std::vector<std::vector<CharacterChoice>>& positions)
{
    double sum = 0.0;
    for (const std::vector<CharacterChoice>& position : positions) {
        // Needs a non-empty position with a probability above 0, which RescoreWord checks before
        // calling.
        sum += std::log(position.front().probability);
    }
    return sum;
}

// Extends the readings by one position at a time and keeps the best. A position without
// alternatives empties the beam for good, and the word is left with Tesseract's own text alone.
std::vector<Reading> BeamReadings(const OcrWord& word)
{
    std::vector<Reading> beam{{u"", 0.0}};
    for (const std::vector<CharacterChoice>& position : word.choices) {
        std::vector<Reading> next;
        for (const Reading& reading : beam) {
            for (std::size_t k = 0; k < position.size() && k < kChoicesPerPosition; ++k) {
                // The first alternative is taken however improbable, so a poorly read position
                // does not end the beam. Breaking here relies on the alternatives coming best
                // first.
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
    // A reading the beam already holds keeps its own score; otherwise this one comes on top of
    // kBeamWidth, so up to 49 readings are returned.
    if (std::none_of(beam.begin(), beam.end(), [&](const Reading& r) { return r.text == best; })) {
        beam.insert(beam.begin(), {best, bestScore});
    }
    return beam;
}

// Gathers the offers for one word, then ranks them. Offers may come in any order, as Keep retains
// the higher score for a text. The context is held by reference and must outlive the scorer.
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
                // The user's form replaces the case as read, and no case pattern is applied: with
                // "NASA" listed, a reading "nasa" is offered here as "NASA".
                Keep(parts.prefix + entry->form + parts.suffix, logScore + kUserLexiconBonus);
            }
        }
        if (context_.wordList != nullptr) {
            if (const WordLexicon::Entry* entry = context_.wordList->Find(lower)) {
                known = true;
                const double rarity = entry->form != lower ? kProperNounPenalty : 0.0;
                // A lower-case form with count 0 gains 2.5, one with count 99 gains 2.5 + 0.15 *
                // ln(100), about 3.19; a form with capitals gets 1.0 less.
                const double bonus = kWordListBonus + kFrequencyWeight * std::log1p(entry->count) - rarity;
                const std::u16string cased = ApplyCasePattern(parts.core, entry->form);
                Keep(parts.prefix + cased + parts.suffix, logScore + bonus);
                // When the pattern changes the word, the case as read stays in the running
                // slightly lower: "hEllo" offers "hello" and, 0.3 below it, "hEllo".
                if (cased != parts.core) {
                    Keep(parts.prefix + parts.core + parts.suffix, logScore + bonus - kCaseChangePenalty);
                }
            }
        }
        if (!known) {
            Keep(parts.prefix + parts.core + parts.suffix, logScore);
        }
    }

    // The listed words the written positions may spell, each scored as the
    // written word's best reading less what reading the ink as it costs.
    // Punctuation read at either end is kept as read.
    void OfferNearWords(const std::vector<std::vector<CharacterChoice>>& positions, double bestLogScore)
    {
        auto readsAsLetter = [&](std::size_t p) {
            const std::u16string text = Utf8ToUtf16(positions[p].front().utf8);
            return std::any_of(text.begin(), text.end(), IsLetterOrDigit);
        };
        std::size_t begin = 0;
        std::size_t end = positions.size();
        while (begin < end && !readsAsLetter(begin)) {
            ++begin;
        }
        while (end > begin && !readsAsLetter(end - 1)) {
            --end;
        }
        // Counts positions, not UTF-16 units, as one position may hold several.
        const std::size_t letters = end - begin;
        if (letters < 2 || letters > kMaxNearWordLength) {
            return;
        }
        WordParts parts;
        // The best alternatives give the punctuation and the case pattern; the lattice below gets
        // all the alternatives of the core.
        for (std::size_t p = 0; p < positions.size(); ++p) {
            std::u16string& part = p < begin ? parts.prefix : p < end ? parts.core : parts.suffix;
            part += Utf8ToUtf16(positions[p].front().utf8);
        }
        const SpellingLattice written({positions.begin() + static_cast<std::ptrdiff_t>(begin),
                                       positions.begin() + static_cast<std::ptrdiff_t>(end)},
                                      kEditCost);
        // A limit on cost, not on the number of edits: five letters allow 2 edits, so 4.0 * 2 =
        // 8.0.
        const double budget = kEditCost * static_cast<double>(MaxEdits(letters));
        for (const WordLexicon* list : {context_.wordList, context_.userLexicon}) {
            if (list == nullptr) {
                continue;
            }
            for (const NearWord& near : list->FindNear(written, budget, kMaxNearWords)) {
                WordParts changed = parts;
                changed.core = ApplyCasePattern(parts.core, near.word);
                // Offer looks the word up again and adds its bonus: a best score of -1.0, a cost
                // of 4.0 and a bonus of 2.5 make -2.5.
                Offer(changed, bestLogScore - near.cost);
            }
        }
    }

    // With nothing kept, the loops do not run, front() is not reached and the list comes back
    // empty.
    std::vector<WordCandidate> Best(int maxCandidates) const
    {
        std::vector<Reading> readings;
        for (const auto& [text, logScore] : scores_) {
            readings.push_back({text, logScore});
        }
        std::stable_sort(readings.begin(), readings.end(), [](const Reading& a, const Reading& b) {
            return a.logScore != b.logScore ? a.logScore > b.logScore : a.text < b.text;
        });
        if (readings.size() > static_cast<std::size_t>(std::max(maxCandidates, 1))) {
            readings.resize(static_cast<std::size_t>(std::max(maxCandidates, 1)));
        }
        // Scores: the share of each reading among all readings kept (a softmax).
        double total = 0.0;
        // Sums over scores_ and not the shortened readings, so the returned shares add up to less
        // than 1 after a cut. Measuring from the best score makes its term exp(0) = 1, which keeps
        // the total from underflowing to 0. Log scores 0 and -ln 3 give terms 1 and 1/3, hence
        // shares 0.75 and 0.25.
        for (const auto& [text, logScore] : scores_) {
            total += std::exp(logScore - readings.front().logScore);
        }
        std::vector<WordCandidate> candidates;
        double previous = 1.0;
        for (const Reading& reading : readings) {
            double score = std::exp(reading.logScore - readings.front().logScore) / total;
            // Lifts a vanishing share above 0 and stops rounding from making a score rise. The
            // bounds stay in order, as previous starts at 1.0 and is never set below kMinScore.
            score = std::clamp(score, kMinScore, previous);
            previous = score;
            candidates.push_back({reading.text, score});
        }
        return candidates;
    }

private:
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

}  // namespace

std::vector<WordCandidate> RescoreWord(const OcrWord& word, const RescoringContext& context)
{
    Scorer scorer(context);
    const std::vector<Reading> readings = BeamReadings(word);
    for (const Reading& reading : readings) {
        scorer.Offer(SplitPunctuation(reading.text), reading.logScore);
    }
    // The negated comparison also catches NaN. One bad position rules out the near words, whose
    // base score takes the log of each position's best; the beam's readings still stand.
    const bool wellFormed = std::none_of(word.choices.begin(), word.choices.end(), [](const auto& position) {
        return position.empty() || !(position.front().probability > 0.0);
    });
    if (!word.choices.empty() && wellFormed) {
        scorer.OfferNearWords(word.choices, BestLogScore(word.choices));
    }
    std::vector<WordCandidate> candidates = scorer.Best(context.maxCandidates);
    if (candidates.empty()) {
        // Keeps the list non-empty when the word yielded no text at all.
        candidates.push_back({u"?", 1.0});
    }
    return candidates;
}

}  // namespace engine
