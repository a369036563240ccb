/*
 * Improves a division of strokes into groups by tabu search, moving one stroke at a time and
 * keeping the best total score seen. SearchShapeGroups builds a Search over the caller's groups
 * and maps and calls Run once. Each round gathers the gains of possible moves in a cache, picks
 * one of the best with Choose and hands it to ApplyMove, which rescores the groups involved, drops
 * stale gains and stores the new state in a ring. Trial moves edit the group lists and map_ in
 * place and must undo it, because the tabu test, the choice and the later trials read them.
 */
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <new>
#include <optional>
#include <vector>

#include "ink/NumericConversions.h"
#include "layout/search/GroupScoring.h"
#include "layout/search/ShapeGroupSearch.h"
#include "layout/search/StrokeSetMemo.h"

// The shape-group search written step by step as it is described, without any
// of the production search's shortcuts: every scoring runs the classifier, the
// gain cache is dense, the ring keeps whole group lists and the tabu test
// clears its arrays each time, and the move choice and its split stroke are
// its own. The tests compare the fast search with it; the benchmark times
// both.
namespace literal_search {

// The gain counts only while valid is set; invalidating leaves the old number in place, unread.
struct GainCacheEntry {
    double gain = 0.0;
    bool valid = false;
};

// What one applied move did. The default movedStroke of -2 marks an empty ring position, which the
// tabu test skips; -3 marks the starting state, which is compared although no stroke moved to
// reach it.
struct RingEntry {
    std::int32_t oldGroup = -2;
    std::int32_t newGroup = -2;
    std::int32_t movedStroke = -2;
};

// A full copy of one visited state. groupTable points into this slot's own groups list, so a
// filled slot must not be copied: the copy's table would point into the other slot's list.
struct RingSlot {
    std::list<InkGroup> groups;
    std::vector<std::int32_t> strokeToGroup;
    std::vector<const InkGroup*> groupTable;
};

// Works on the caller's data through references, so all of it, the callback included, must outlive
// the object. Real group indexes run from 0 to M_ - 1; M_ itself stands for a group not yet made,
// both as a map_ value during trials and as the last cache column.
class Search {
public:
    // The ring holds at least 2 states. The idle countdown starts at ring_ - 1 and ends the search
    // when it reads 1; a ring of 1 would start it at 0 and miss that test.
    Search(InkGroupSet& groups, const StrokeRecordArray& strokes, const SparseSquareTable<double>& endScores,
           std::vector<std::int32_t>& strokeToGroup, std::vector<InkGroup*>& groupByIndex, std::int32_t extra,
           std::int32_t ringSize, LayoutParams& w, bool firstPass, const SearchKeepGoing& keepGoing,
           const ShapeGroupSearchOptions& options)
        : groups_(groups), strokes_(strokes), endScores_(endScores), map_(strokeToGroup), table_(groupByIndex),
          extra_(extra), ring_(std::max(ringSize, 2)), w_(w), firstPass_(firstPass), keepGoing_(keepGoing),
          stats_(options.stats), memo_(options.memoNodeLimit)
    {
        n_ = static_cast<std::int32_t>(strokes.size());
        // Leaves room for one new group per allowed move. With lastIndex 4 and extra 3, M_ is 8:
        // created groups take 5, 6 and 7, and 8 stays free as the mark for a new group.
        M_ = groups.lastIndex + extra + 1;
        K_ = SaturatingToInt(w.freezeCount);
    }

    // Returns false only when ApplyMove cannot record a stroke set; refused input or a failed Init
    // still returns true. Either way the groups end as the best state seen, which starts as the
    // input, and are renumbered.
    bool Run()
    {
        best_ = groups_;
        bool ok = true;
        bool ran = false;
        std::int32_t moveCounter = 0;
        if (InputIsConsistent() && extra_ >= 1 && Init()) {
            bool stop = false;
            while (!stop) {
                ran = true;
                // The number of moves applied before this round, since budget_ falls by one with
                // each applied move and not in idle rounds.
                moveCounter = extra_ - budget_;
                if (stats_ != nullptr) {
                    ++stats_->iterations;
                }
                // S_ and newList_ cover only gains computed in this round; C_ and cachedList_ date
                // from the last applied move.
                S_ = -DBL_MAX;
                newList_.clear();
                U_ = false;
                std::fill(handled_.begin(), handled_.end(), 0);
                EvaluateBorderMoves();
                EvaluateInteriorSplits();
                std::optional<SearchMove> choice;
                // A cached gain is not compared again in the round, so both sources are weighed
                // here: fresh 0.3 against cached 0.5 picks from cachedList_. On a tie the cached
                // winner joins the end of newList_, where it loses to a fresh move that Choose
                // rates the same.
                if (S_ > C_) {
                    choice = Choose(newList_);
                } else if (S_ < C_) {
                    choice = Choose(cachedList_);
                } else {
                    choice = Choose(cachedList_);
                    if (U_) {
                        if (choice) {
                            newList_.push_back(*choice);
                        }
                        choice = Choose(newList_);
                    }
                }
                // No move was allowed or could be picked. The empty entry takes the next ring
                // position, and in a full ring this lifts the ban on the oldest state, so a later
                // round may find a move. After ring_ - 1 such rounds in a row the search ends: 7
                // for a ring of 8.
                if (!U_ || !choice) {
                    ring_entries_[static_cast<std::size_t>(counter_ % ring_)] = RingEntry{};
                    ++counter_;
                    if (idle_-- == 1) {
                        stop = true;
                    }
                } else {
                    if (!ApplyMove(*choice, moveCounter, stop)) {
                        ok = false;
                        break;
                    }
                    idle_ = ring_ - 1;
                }
                if (keepGoing_ && !keepGoing_()) {
                    stop = true;
                }
            }
        }
        // This can leave the pointers in table_ stale until Renumber rebuilds them.
        groups_.score = best_.score;
        groups_.groups = best_.groups;
        groups_.lastIndex = best_.lastIndex;
        if (keepGoing_) {
            keepGoing_();
        }
        if (firstPass_) {
            w_.appliedMoves = ran ? static_cast<double>(moveCounter) : 0.0;
        }
        Renumber();
        return ok;
    }

private:
    // Later code uses these numbers as array positions, so they are checked once here: group
    // indexes within 0 to lastIndex, strokes within 0 to n_ - 1, and map_ in agreement with both
    // lists of each group. A lastIndex of -1 passes only when there are no groups.
    bool InputIsConsistent() const
    {
        if (static_cast<std::int32_t>(map_.size()) != n_ || endScores_.Size() != n_ || groups_.lastIndex < -1) {
            return false;
        }
        for (const InkGroup& group : groups_.groups) {
            if (group.index < 0 || group.index > groups_.lastIndex) {
                return false;
            }
            for (const std::int32_t s : group.strokes) {
                if (s < 0 || s >= n_ || map_[static_cast<std::size_t>(s)] != group.index) {
                    return false;
                }
            }
            for (const std::int32_t s : group.borderStrokes) {
                if (s < 0 || s >= n_ || map_[static_cast<std::size_t>(s)] != group.index) {
                    return false;
                }
            }
        }
        return true;
    }

    // Sets up the first round; false when the memo cannot be prepared or filled. The starting
    // stroke sets enter the memo with a count of 0, so a later return to one of them is
    // recognised.
    bool Init()
    {
        idle_ = ring_ - 1;
        nextFree_ = groups_.lastIndex + 1;
        budget_ = extra_;
        // Each index up to M_ needs a place before groups are created. The pointers survive later
        // moves because the groups live in a std::list, whose nodes stay put when others are added
        // or removed.
        if (table_.size() < static_cast<std::size_t>(M_) + 1) {
            table_.resize(static_cast<std::size_t>(M_) + 1, nullptr);
        }
        std::fill(table_.begin(), table_.end(), nullptr);
        for (InkGroup& group : groups_.groups) {
            table_[static_cast<std::size_t>(group.index)] = &group;
        }
        if (!memo_.Init()) {
            return false;
        }
        for (InkGroup& group : groups_.groups) {
            std::int32_t node = SymbolTrie::NoNode;
            if (!memo_.Insert(group, node)) {
                memo_.Free();
                return false;
            }
            group.memoNode = node;
            *memo_.Payload(node) = 0;
            group.repeatCount = 0;
        }
        ring_entries_.assign(static_cast<std::size_t>(ring_), RingEntry{});
        slots_.assign(static_cast<std::size_t>(ring_), RingSlot{});
        // The starting state takes ring position 0, which makes going straight back to it tabu;
        // counter_ therefore begins at 1.
        ring_entries_[0].movedStroke = -3;
        StoreSlot(0);
        counter_ = 1;
        cache_.assign(static_cast<std::size_t>(n_) * (static_cast<std::size_t>(M_) + 1), GainCacheEntry{});
        handled_.assign(static_cast<std::size_t>(n_), 0);
        tried_.assign(static_cast<std::size_t>(M_) + 1, 0);
        C_ = -DBL_MAX;
        return true;
    }

    // One row per stroke, M_ + 1 columns wide. With M_ = 4, stroke 2 and target 4 land on 2 * 5 +
    // 4 = 14.
    GainCacheEntry& Cell(std::int32_t s, std::int32_t g)
    {
        return cache_[static_cast<std::size_t>(s) * (static_cast<std::size_t>(M_) + 1) + static_cast<std::size_t>(g)];
    }

    // Null for M_ as well as for a removed group, so the mark for a new group never resolves to a
    // real one.
    InkGroup* GroupAt(std::int32_t index) const
    {
        return index >= 0 && index < M_ ? table_[static_cast<std::size_t>(index)] : nullptr;
    }

    GroupShapeScore Score(const std::vector<std::int32_t>& list)
    {
        if (list.empty()) {
            return {};
        }
        if (stats_ != nullptr) {
            ++stats_->scoreRequests;
            ++stats_->classifierCalls;
        }
        return ScoreStrokeList(list, strokes_, w_, firstPass_);
    }

    static void RemoveAll(std::vector<std::int32_t>& list, std::int32_t s)
    {
        list.erase(std::remove(list.begin(), list.end(), s), list.end());
    }

    // Keeps the moves tied for the round's largest gain: gains 0.2, 0.5, 0.5 leave S_ at 0.5 and
    // the last two listed. While S_ is at its start of -DBL_MAX, the second test still lists a
    // gain of that value.
    void Compare(double gain, std::int32_t s, std::int32_t column)
    {
        if (gain > S_) {
            S_ = gain;
            newList_.clear();
        }
        if (gain >= S_) {
            newList_.push_back({s, column});
        }
    }

    // NaN compares false with everything and would drop out of both lists; as -DBL_MAX the move
    // stays listed but ranks last.
    double Store(std::int32_t s, std::int32_t column, double gain)
    {
        if (std::isnan(gain)) {
            gain = -DBL_MAX;
        }
        Cell(s, column) = {gain, true};
        return gain;
    }

    // Tries each border stroke against the groups of its neighbours, then as a group of its own.
    // The stroke leaves its list once for all these trials and returns at the end, so
    // group.strokes keeps its members but not their order.
    void EvaluateBorderMoves()
    {
        for (InkGroup& group : groups_.groups) {
            // A repeatCount of K_ freezes the group: it gives no strokes away here and takes none
            // in EvaluateMoveToGroup.
            if (group.repeatCount == K_) {
                continue;
            }
            for (std::size_t b = 0; b < group.borderStrokes.size(); ++b) {
                const std::int32_t t = group.borderStrokes[b];
                std::fill(tried_.begin(), tried_.end(), 0);
                // Keeps EvaluateInteriorSplits from trying t again this round, even when the
                // new-group trial below is left out.
                handled_[static_cast<std::size_t>(t)] = 1;
                RemoveAll(group.strokes, t);
                // The change in the group that loses t, shared by all targets. A group at 5.0 that
                // scores 4.2 without t gives -0.8; a group of t alone vanishes and gives -5.0.
                const double r = group.strokes.empty() ? -group.score : Score(group.strokes).score - group.score;
                for (const std::int32_t neighbour : strokes_[static_cast<std::size_t>(t)].neighbours) {
                    if (neighbour >= 0 && neighbour < n_) {
                        EvaluateMoveToGroup(t, group, map_[static_cast<std::size_t>(neighbour)], r);
                    }
                }
                // Two strokes must stay behind, so a border stroke of a pair is not split off
                // here.
                if (group.strokes.size() >= 2) {
                    EvaluateMoveToNewGroup(t, r);
                }
                group.strokes.push_back(t);
            }
        }
    }

    // Expects t to be out of its own list already. It enters the target's list and map_ before the
    // tabu test, which reads both, and is taken out afterwards. The gain is the target's change
    // plus r: a rise from 3.0 to 4.1 with r = -0.8 gives 0.3.
    void EvaluateMoveToGroup(std::int32_t t, const InkGroup& own, std::int32_t g, double r)
    {
        InkGroup* target = GroupAt(g);
        if (target == nullptr || g == own.index || tried_[static_cast<std::size_t>(g)] != 0 ||
            target->repeatCount == K_) {
            return;
        }
        target->strokes.push_back(t);
        const std::int32_t saved = map_[static_cast<std::size_t>(t)];
        map_[static_cast<std::size_t>(t)] = g;
        if (!IsTabu(t)) {
            // Several neighbours can lie in the same group; the mark skips it for the later ones.
            tried_[static_cast<std::size_t>(g)] = 1;
            // Records that a permitted move exists, even when its gain is already cached and not
            // compared again.
            U_ = true;
            if (!Cell(t, g).valid) {
                Compare(Store(t, g, Score(target->strokes).score - target->score + r), t, g);
            }
        }
        target->strokes.pop_back();
        map_[static_cast<std::size_t>(t)] = saved;
    }

    void EvaluateMoveToNewGroup(std::int32_t t, double r)
    {
        scratch_.strokes = {t};
        const std::int32_t saved = map_[static_cast<std::size_t>(t)];
        map_[static_cast<std::size_t>(t)] = M_;
        if (!IsTabu(t)) {
            U_ = true;
            if (!Cell(t, M_).valid) {
                Compare(Store(t, M_, Score(scratch_.strokes).score + r), t, M_);
            }
        }
        map_[static_cast<std::size_t>(t)] = saved;
        scratch_.strokes.clear();
    }

    // Tries a new group for strokes EvaluateBorderMoves did not handle, those of frozen groups
    // among them. A stroke whose split gain is still cached is passed over without a tabu test and
    // without setting U_.
    void EvaluateInteriorSplits()
    {
        for (InkGroup& group : groups_.groups) {
            if (group.strokes.size() < 2) {
                continue;
            }
            // A copy, because each trial removes a stroke from group.strokes and appends it again,
            // which would upset a walk over the live list.
            const std::vector<std::int32_t> members = group.strokes;
            for (const std::int32_t p : members) {
                if (handled_[static_cast<std::size_t>(p)] != 0 || Cell(p, M_).valid) {
                    continue;
                }
                handled_[static_cast<std::size_t>(p)] = 1;
                RemoveAll(group.strokes, p);
                scratch_.strokes = {p};
                const std::int32_t saved = map_[static_cast<std::size_t>(p)];
                map_[static_cast<std::size_t>(p)] = M_;
                if (!IsTabu(p)) {
                    U_ = true;
                    const double gain = (Score(group.strokes).score - group.score) + Score(scratch_.strokes).score;
                    Compare(Store(p, M_, gain), p, M_);
                }
                map_[static_cast<std::size_t>(p)] = saved;
                scratch_.strokes.clear();
                group.strokes.push_back(p);
            }
        }
    }

    // Tells whether the trial state, as it stands in map_ and the group lists, matches a state in
    // the ring. Only the old groups that held the tested stroke or a stroke named by a ring entry
    // are compared, and all of them must match. Callers must therefore set up the trial fully
    // before asking.
    bool IsTabu(std::int32_t tested)
    {
        std::vector<std::int32_t> compared = {tested};
        for (const RingEntry& entry : ring_entries_) {
            if (entry.movedStroke != -2 && entry.movedStroke != -3) {
                compared.push_back(entry.movedStroke);
            }
        }
        for (std::int32_t position = 0; position < ring_; ++position) {
            if (ring_entries_[static_cast<std::size_t>(position)].movedStroke == -2) {
                continue;
            }
            const RingSlot& slot = slots_[static_cast<std::size_t>(position)];
            std::vector<std::uint8_t> seen(static_cast<std::size_t>(M_) + 1, 0);
            bool all = true;
            for (const std::int32_t s : compared) {
                const std::int32_t G = slot.strokeToGroup[static_cast<std::size_t>(s)];
                if (G < 0 || G > M_ || slot.groupTable[static_cast<std::size_t>(G)] == nullptr) {
                    all = false;
                    break;
                }
                if (seen[static_cast<std::size_t>(G)] != 0) {
                    continue;
                }
                seen[static_cast<std::size_t>(G)] = 1;
                const InkGroup& old = *slot.groupTable[static_cast<std::size_t>(G)];
                // The old group's first stroke leads to its present group. Equal sizes and each
                // old member present make the sets equal, provided no list holds a stroke twice:
                // old {3, 5} matches {5, 3} but fails against {3, 5, 7} on size.
                const std::int32_t H = map_[static_cast<std::size_t>(old.strokes.front())];
                bool match = false;
                // The trial group holds one stroke, so it can match only an old group of one.
                if (H == M_) {
                    match = old.strokes.size() == 1;
                } else if (const InkGroup* candidate = GroupAt(H); candidate != nullptr) {
                    match = old.strokes.size() == candidate->strokes.size() &&
                            std::all_of(old.strokes.begin(), old.strokes.end(), [candidate](std::int32_t x) {
                                return std::find(candidate->strokes.begin(), candidate->strokes.end(), x) !=
                                       candidate->strokes.end();
                            });
                }
                if (!match) {
                    all = false;
                    break;
                }
            }
            if (all) {
                return true;
            }
        }
        return false;
    }

    // The move choice, step by step as described, on its own (not the
    // production ChooseMove), so that the differential test covers the ties.
    struct LinkRecord {
        std::int32_t i = 0;
        std::int32_t j = 0;
        double score = 0.0;
    };

    // Every pair (i before j), in descending score; a new record goes before
    // the first record with a smaller score.
    std::vector<LinkRecord> ListLinkPairs(const std::vector<std::int32_t>& members) const
    {
        std::vector<LinkRecord> records;
        for (std::size_t a = 0; a < members.size(); ++a) {
            for (std::size_t b = a + 1; b < members.size(); ++b) {
                const LinkRecord record{members[a], members[b], endScores_(members[a], members[b])};
                std::size_t at = 0;
                // Equal scores are passed over, so ties keep the order in which the pairs arrive:
                // scores 2, 3, 3 end as second, third, first.
                while (at < records.size() && !(records[at].score < record.score)) {
                    ++at;
                }
                records.insert(records.begin() + static_cast<std::ptrdiff_t>(at), record);
            }
        }
        return records;
    }

    struct SplitChoice {
        bool found = false;
        std::int32_t stroke = -1;
        // A link must score below this start to be recorded as weakest, which keeps 4.0 - weakest
        // above zero for it.
        double weakest = 4.0;
    };

    // Grows a tree of the strongest links, as Prim's method does, and examines its weakest link;
    // the records must be in descending score. With 2-3 at 3.0, 1-2 at 0.5 and 1-3 at 0.2, the
    // tree takes the first two and 1-2 is weakest. Stroke 1's strongest link is 0.5 and stroke 2's
    // is 3.0, so stroke 1 is returned with 0.5.
    SplitChoice WeakestLinkStroke(const std::vector<std::int32_t>& members,
                                  const std::vector<LinkRecord>& records) const
    {
        SplitChoice out;
        if (records.empty()) {
            return out;
        }
        std::vector<bool> inTree(static_cast<std::size_t>(n_), false);
        inTree[static_cast<std::size_t>(records[0].i)] = true;
        bool haveWeakest = false;
        LinkRecord weakest;
        for (std::size_t count = 0; count + 1 < members.size(); ++count) {
            // Starts from the top each time, because a strong link passed over earlier may now
            // have one end in the tree. The first record with exactly one end inside is the
            // strongest that adds a stroke.
            std::size_t r = 0;
            while (r < records.size() && inTree[static_cast<std::size_t>(records[r].i)] ==
                                             inTree[static_cast<std::size_t>(records[r].j)]) {
                ++r;
            }
            if (r == records.size()) {
                break;
            }
            inTree[static_cast<std::size_t>(records[r].i)] = true;
            inTree[static_cast<std::size_t>(records[r].j)] = true;
            if (records[r].score < out.weakest) {
                out.weakest = records[r].score;
                weakest = records[r];
                haveWeakest = true;
            }
        }
        if (!haveWeakest) {
            return out;
        }
        double strongestF = -1.0;
        double strongestE = -1.0;
        // Both scans run over all pairs, not just the tree's links, and include the weakest link
        // itself.
        for (const LinkRecord& record : records) {
            if (record.i == weakest.i || record.j == weakest.i) {
                strongestF = std::max(strongestF, record.score);
            }
            if (record.i == weakest.j || record.j == weakest.j) {
                strongestE = std::max(strongestE, record.score);
            }
        }
        if (strongestF < strongestE) {
            out.found = true;
            out.stroke = weakest.i;
        }
        return out;
    }

    SplitChoice FindSplitStroke(const std::vector<std::int32_t>& members) const
    {
        return WeakestLinkStroke(members, ListLinkPairs(members));
    }

    // The largest end score between t and its neighbours in group g; 0 when none.
    double LinkInto(std::int32_t t, std::int32_t g) const
    {
        double largest = 0.0;
        for (const std::int32_t b : strokes_[static_cast<std::size_t>(t)].neighbours) {
            if (b >= 0 && b < n_ && map_[static_cast<std::size_t>(b)] == g) {
                largest = std::max(largest, endScores_(t, b));
            }
        }
        return largest;
    }

    // Settles ties in gain by link strength. A move to an existing group is worth its link into
    // the target minus that into its own group, say 2.5 - 1.0 = 1.5. A move to a new group has a
    // value only if its stroke is the one FindSplitStroke names: a weakest link of 0.5 gives 3.5
    // and wins. The first of equal values is kept, and if no move has a value the first move is
    // returned.
    std::optional<SearchMove> Choose(const std::vector<SearchMove>& moves) const
    {
        if (moves.empty()) {
            return std::nullopt;
        }
        if (moves.size() == 1) {
            return moves[0];
        }
        bool anyValue = false;
        double bestValue = 0.0;
        std::size_t bestAt = 0;
        for (std::size_t k = 0; k < moves.size(); ++k) {
            const std::int32_t t = moves[k].stroke;
            const std::int32_t own = map_[static_cast<std::size_t>(t)];
            bool hasValue = false;
            double value = 0.0;
            if (moves[k].target != M_) {
                value = LinkInto(t, moves[k].target) - LinkInto(t, own);
                hasValue = true;
            } else if (own >= 0 && own < static_cast<std::int32_t>(table_.size()) &&
                       table_[static_cast<std::size_t>(own)] != nullptr) {
                const InkGroup& group = *table_[static_cast<std::size_t>(own)];
                SplitChoice split;
                // A stroke already alone leaves weakest at 4.0, so its value is 0.
                if (group.strokes.size() == 1) {
                    split.found = true;
                    split.stroke = group.strokes[0];
                } else {
                    split = FindSplitStroke(group.strokes);
                }
                if (split.found && split.stroke == t) {
                    value = 4.0 - split.weakest;
                    hasValue = true;
                }
            }
            if (hasValue && (!anyValue || value > bestValue)) {
                anyValue = true;
                bestValue = value;
                bestAt = k;
            }
        }
        return moves[bestAt];
    }

    // Looks the group's stroke set up; false when inserting it fails.
    bool Remember(InkGroup& group, bool resetWhenKnown)
    {
        // The payload counts returns to a stroke set: 0 when first seen, then 1, 2 and so on, or
        // back to 0 with resetWhenKnown. The count is copied to repeatCount, which is what the
        // freeze test compares with K_.
        std::int32_t node = memo_.Find(group);
        if (node == SymbolTrie::NoNode) {
            if (!memo_.Insert(group, node)) {
                return false;
            }
            *memo_.Payload(node) = 0;
        } else if (resetWhenKnown) {
            *memo_.Payload(node) = 0;
        } else {
            *memo_.Payload(node) += 1;
        }
        group.memoNode = node;
        group.repeatCount = *memo_.Payload(node);
        return true;
    }

    // Overwrites the score, so a caller that needs the change must read the old one first.
    void Rescore(InkGroup& group)
    {
        GroupShapeScore scored = Score(group.strokes);
        group.score = scored.score;
        group.rawScore = scored.rawScore;
        group.label = scored.label;
        group.params = std::move(scored.params);
    }

    void ResetPayload(std::int32_t node)
    {
        if (std::int32_t* payload = memo_.Payload(node); payload != nullptr) {
            *payload = 0;
        }
    }

    // Carries the move out for good. False means the memo could not take a stroke set; the working
    // groups are then half changed, and Run falls back on the best state. The order matters: lists
    // and scores come first, then map_, which the border lists depend on, then the cache, and last
    // the group list and the ring copy made from it.
    bool ApplyMove(const SearchMove& move, std::int32_t moveCounter, bool& stop)
    {
        const std::int32_t t = move.stroke;
        InkGroup& A = *GroupAt(map_[static_cast<std::size_t>(t)]);
        const std::int32_t aIndex = A.index;
        const bool creates = move.target == M_;
        // Indexes of emptied groups are not reused during the search; the move budget keeps the
        // new ones below M_.
        const std::int32_t bIndex = creates ? nextFree_++ : move.target;
        RemoveAll(A.strokes, t);
        RemoveAll(A.borderStrokes, t);
        const bool emptied = A.strokes.empty();
        double changeA = 0.0;
        if (emptied) {
            changeA = -A.score;
        } else {
            const std::int32_t previous = A.memoNode;
            if (!Remember(A, false)) {
                return false;
            }
            const double old = A.score;
            Rescore(A);
            changeA = A.score - old;
            // The group gained by losing t, so the count of the set it had before starts again at
            // 0.
            if (changeA > 0) {
                ResetPayload(previous);
            }
        }
        InkGroup fresh;
        InkGroup* B = nullptr;
        double changeB = 0.0;
        if (creates) {
            fresh.index = bIndex;
            fresh.strokes = {t};
            fresh.borderStrokes = {t};
            scratch_.strokes = {t};
            // When A got worse, a known count for t alone goes back to 0 instead of rising.
            if (!Remember(scratch_, changeA < 0)) {
                return false;
            }
            fresh.memoNode = scratch_.memoNode;
            fresh.repeatCount = scratch_.repeatCount;
            Rescore(scratch_);
            fresh.score = scratch_.score;
            fresh.rawScore = scratch_.rawScore;
            fresh.label = scratch_.label;
            fresh.params = scratch_.params;
            scratch_.strokes.clear();
            changeB = fresh.score;
            B = &fresh;
        } else {
            B = GroupAt(bIndex);
            const std::int32_t previous = B->memoNode;
            B->strokes.push_back(t);
            if (!Remember(*B, false)) {
                return false;
            }
            const double old = B->score;
            Rescore(*B);
            changeB = B->score - old;
            if (changeB > 0) {
                ResetPayload(previous);
            }
        }
        // Uses the same position as StoreSlot below, so counter_ may advance only after both: the
        // entry and the stored state belong together.
        ring_entries_[static_cast<std::size_t>(counter_ % ring_)] = {aIndex, bIndex, t};
        if (emptied) {
            table_[static_cast<std::size_t>(aIndex)] = nullptr;
        }
        map_[static_cast<std::size_t>(t)] = bIndex;
        UpdateBorderLists(t, emptied ? nullptr : &A, *B, creates);
        InvalidateGainCache(emptied ? nullptr : &A, aIndex, *B, bIndex, creates, t);
        BestCachedMoves();
        // Floating-point sums depend on their order; another order could change the last bits and
        // so the strict comparison with best_.
        groups_.score = changeA + groups_.score + changeB;
        if (emptied) {
            groups_.groups.remove_if([aIndex](const InkGroup& g) { return g.index == aIndex; });
        }
        // fresh is copied only now that its border list and scores are final. The table must point
        // at the list's copy, since fresh ends with this call.
        if (creates) {
            groups_.groups.push_back(fresh);
            table_[static_cast<std::size_t>(bIndex)] = &groups_.groups.back();
            groups_.lastIndex = bIndex;
        }
        StoreSlot(counter_ % ring_);
        ++counter_;
        // Strictly better only, so the earliest of equal states is kept.
        if (groups_.score > best_.score) {
            best_ = groups_;
        }
        if (stats_ != nullptr) {
            ++stats_->appliedMoves;
        }
        CheckBudgetAndCycle(moveCounter, stop);
        return true;
    }

    // Runs after map_ holds the move. A neighbour of t left in A now touches another group and
    // joins A's border list, at most once. A neighbour in an existing B leaves B's border list if
    // all its own neighbours lie in B; an id outside 0 to n_ - 1 counts as not in B.
    void UpdateBorderLists(std::int32_t t, InkGroup* A, InkGroup& B, bool creates)
    {
        for (const std::int32_t b : strokes_[static_cast<std::size_t>(t)].neighbours) {
            if (b < 0 || b >= n_) {
                continue;
            }
            if (A != nullptr && map_[static_cast<std::size_t>(b)] == A->index) {
                if (std::find(A->borderStrokes.begin(), A->borderStrokes.end(), b) == A->borderStrokes.end()) {
                    A->borderStrokes.push_back(b);
                }
            } else if (!creates && map_[static_cast<std::size_t>(b)] == B.index) {
                const auto& around = strokes_[static_cast<std::size_t>(b)].neighbours;
                const bool inside = std::all_of(around.begin(), around.end(), [&](std::int32_t x) {
                    return x >= 0 && x < n_ && map_[static_cast<std::size_t>(x)] == B.index;
                });
                if (inside) {
                    RemoveAll(B.borderStrokes, b);
                }
            }
        }
    }

    void InvalidateRow(std::int32_t s)
    {
        for (std::int32_t g = 0; g <= M_; ++g) {
            Cell(s, g).valid = false;
        }
    }

    // A gain depends only on the scores of the group left and the group joined. The rows of all
    // strokes now in A or B and the columns of both indexes are therefore stale, while a gain
    // between two other groups stays usable.
    void InvalidateGainCache(const InkGroup* A, std::int32_t aIndex, const InkGroup& B, std::int32_t bIndex,
                             bool creates, std::int32_t t)
    {
        if (A != nullptr) {
            for (const std::int32_t s : A->strokes) {
                InvalidateRow(s);
            }
        }
        if (creates) {
            InvalidateRow(t);
        } else {
            for (const std::int32_t s : B.strokes) {
                InvalidateRow(s);
            }
        }
        for (std::int32_t s = 0; s < n_; ++s) {
            Cell(s, aIndex).valid = false;
            Cell(s, bIndex).valid = false;
        }
    }

    // Must follow the invalidation, or stale gains would compete. Ties are listed by stroke and
    // then by column, and Choose keeps the first of equal values.
    void BestCachedMoves()
    {
        C_ = -DBL_MAX;
        cachedList_.clear();
        for (std::int32_t s = 0; s < n_; ++s) {
            for (std::int32_t g = 0; g <= M_; ++g) {
                const GainCacheEntry& cell = Cell(s, g);
                if (!cell.valid) {
                    continue;
                }
                if (cell.gain > C_) {
                    C_ = cell.gain;
                    cachedList_.clear();
                }
                if (cell.gain >= C_) {
                    cachedList_.push_back({s, g});
                }
            }
        }
    }

    // The table is filled from the slot's own copy, so later moves do not alter the stored state.
    // Strokes in no group keep -1, which IsTabu takes as no match.
    void StoreSlot(std::int32_t position)
    {
        RingSlot& slot = slots_[static_cast<std::size_t>(position)];
        slot.groups = groups_.groups;
        slot.strokeToGroup.assign(static_cast<std::size_t>(n_), -1);
        slot.groupTable.assign(static_cast<std::size_t>(M_) + 1, nullptr);
        for (const InkGroup& group : slot.groups) {
            slot.groupTable[static_cast<std::size_t>(group.index)] = &group;
            for (const std::int32_t s : group.strokes) {
                slot.strokeToGroup[static_cast<std::size_t>(s)] = group.index;
            }
        }
    }

    // Stops when the move budget is used up or when the last ring_ scores repeat an earlier run of
    // scores. The argument a is the number of moves applied before this one, so this score lands
    // at history_[a].
    void CheckBudgetAndCycle(std::int32_t a, bool& stop)
    {
        if (--budget_ == 0) {
            stop = true;
            return;
        }
        if (static_cast<std::int32_t>(window_.size()) == ring_) {
            window_.pop_front();
        }
        history_.push_back(groups_.score);
        window_.push_back(groups_.score);
        // Keeps the earlier run clear of the window. With ring_ = 4 and a = 8 the window holds
        // scores 5 to 8, and the only start tried is 0, covering scores 0 to 3.
        if (a < 2 * ring_) {
            return;
        }
        const double x = window_.front();
        for (std::int32_t i = 0; i <= a - 2 * ring_; ++i) {
            if (!(std::fabs(history_[static_cast<std::size_t>(i)] - x) < 0.01)) {
                continue;
            }
            bool same = true;
            for (std::size_t k = 0; k < window_.size(); ++k) {
                if (!(std::fabs(window_[k] - history_[static_cast<std::size_t>(i) + k]) < 0.01)) {
                    same = false;
                    break;
                }
            }
            if (same) {
                stop = true;
                return;
            }
        }
    }

    // Closes the gaps that emptied groups leave and rebuilds the caller's map and table: indexes
    // 0, 2, 5 become 0, 1, 2 with lastIndex 2. No groups give a lastIndex of -1.
    void Renumber()
    {
        std::fill(table_.begin(), table_.end(), nullptr);
        if (table_.size() < groups_.groups.size()) {
            table_.resize(groups_.groups.size(), nullptr);
        }
        std::int32_t index = 0;
        for (InkGroup& group : groups_.groups) {
            group.index = index;
            table_[static_cast<std::size_t>(index)] = &group;
            for (const std::int32_t s : group.strokes) {
                // Input that InputIsConsistent refused comes through here too, so a stroke number
                // may lie outside the map.
                if (s >= 0 && static_cast<std::size_t>(s) < map_.size()) {
                    map_[static_cast<std::size_t>(s)] = index;
                }
            }
            ++index;
        }
        groups_.lastIndex = index - 1;
    }

    InkGroupSet& groups_;
    const StrokeRecordArray& strokes_;
    const SparseSquareTable<double>& endScores_;
    // The caller's group index per stroke; during a trial it holds the trial placement.
    std::vector<std::int32_t>& map_;
    std::vector<InkGroup*>& table_;
    std::int32_t extra_;
    std::int32_t ring_;
    LayoutParams& w_;
    bool firstPass_;
    const SearchKeepGoing& keepGoing_;
    ShapeGroupSearchStats* stats_;
    StrokeSetMemo memo_;

    std::int32_t n_ = 0;
    std::int32_t M_ = 0;
    std::int32_t K_ = 0;
    InkGroupSet best_;
    InkGroup scratch_;
    std::vector<GainCacheEntry> cache_;
    std::vector<std::uint8_t> handled_;
    std::vector<std::uint8_t> tried_;
    std::vector<RingEntry> ring_entries_;
    std::vector<RingSlot> slots_;
    std::int32_t counter_ = 1;
    std::int32_t idle_ = 0;
    std::int32_t budget_ = 0;
    std::int32_t nextFree_ = 0;
    double S_ = -DBL_MAX;
    double C_ = -DBL_MAX;
    bool U_ = false;
    std::vector<SearchMove> newList_;
    std::vector<SearchMove> cachedList_;
    // The newest scores, at most ring_ of them, while history_ keeps the whole sequence for
    // comparison.
    std::deque<double> window_;
    std::vector<double> history_;
};

// Changes groups, strokeToGroup and groupByIndex in place; afterwards groupByIndex points into
// groups.groups and is good only while those list nodes exist. extraGroupSlots also limits the
// applied moves, and below 1 the groups are only renumbered. On the first pass w.appliedMoves is
// written as well.
inline bool SearchShapeGroups(InkGroupSet& groups, const StrokeRecordArray& strokes,
                              const SparseSquareTable<double>& endScores, std::vector<std::int32_t>& strokeToGroup,
                              std::vector<InkGroup*>& groupByIndex, std::int32_t extraGroupSlots,
                              std::int32_t moveRingSize, LayoutParams& w, bool firstPass,
                              const SearchKeepGoing& keepGoing, const ShapeGroupSearchOptions& options = {})
{
    Search search(groups, strokes, endScores, strokeToGroup, groupByIndex, extraGroupSlots, moveRingSize, w,
                  firstPass, keepGoing, options);
    return search.Run();
}

}  // namespace literal_search
