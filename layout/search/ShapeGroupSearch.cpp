/*
 * Improves a partition of strokes into groups by moving one stroke per iteration, and leaves the
 * best-scoring partition it met in the caller's set. Each iteration tries strokes in neighbouring
 * groups and alone, weighs the fresh gains against the cached ones, and applies the chosen move or
 * records an idle iteration. The trials edit the live group lists and the stroke-to-group map and
 * undo each edit, because the tabu test and the scoring read those structures. An applied move
 * then updates the map, border lists, gain cache, group set and ring in a fixed order. The end
 * restores the best partition and renumbers it, however the loop finished.
 */
#include "layout/search/ShapeGroupSearch.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <deque>
#include <limits>
#include <new>
#include <optional>
#include <utility>

#include "ink/NumericConversions.h"
#include "layout/search/GainCache.h"
#include "layout/search/GroupScoreMemo.h"
#include "layout/search/MoveRing.h"
#include "layout/search/ShapeGroupMoveChoice.h"
#include "layout/search/StrokeSetMemo.h"

// A local search over single-stroke moves. It is order-dependent (ties at
// equal gain decide results), so every loop below keeps the order of the
// groups' lists and every comparison is exact. Three things keep it fast
// without changing a result: scores of ordered stroke lists are memoised, the
// gain cache keeps only its valid cells, and the ring keeps only the stroke
// lists of its partitions.

namespace {

void RemoveAll(std::vector<std::int32_t>& list, std::int32_t stroke)
{
    // The remaining strokes keep their relative order, which matters because scoring works on
    // ordered lists.
    list.erase(std::remove(list.begin(), list.end(), stroke), list.end());
}

// A NaN gain counts as the lowest possible gain.
double GainOrLowest(double gain)
{
    // A NaN fails every ordered comparison, so it could neither win nor tie. As -DBL_MAX it equals
    // the starting best, so such a move is still listed while nothing better turns up.
    return std::isnan(gain) ? -DBL_MAX : gain;
}

// Serves one Run: the score window and history start empty with the object and are not cleared by
// the setup. Everything taken by reference must outlive it.
class ShapeGroupSearch {
public:
    // extraGroupSlots is both the number of moves allowed and the number of new indices reserved.
    // With lastIndex 4 and 3 extra slots, newGroupColumn_ is 8 and new groups can take 5, 6 and 7,
    // so no real group gets the index that means "new group".
    ShapeGroupSearch(InkGroupSet& groups, const StrokeRecordArray& strokes, const SparseSquareTable<double>& endScores,
                     std::vector<std::int32_t>& strokeToGroup, std::vector<InkGroup*>& groupByIndex,
                     std::int32_t extraGroupSlots, std::int32_t moveRingSize, LayoutParams& w, bool firstPass,
                     const SearchKeepGoing& keepGoing, const ShapeGroupSearchOptions& options)
        : groups_(groups), strokes_(strokes), endScores_(endScores), strokeToGroup_(strokeToGroup),
          groupByIndex_(groupByIndex), extraGroupSlots_(extraGroupSlots),
          // The ring needs two positions: one would never end by idle
          // iterations, none would have no position to write.
          ringSize_(std::max(moveRingSize, 2)), w_(w), firstPass_(firstPass), keepGoing_(keepGoing),
          stats_(options.stats), memo_(options.memoNodeLimit), scores_(strokes, w, firstPass),
          strokeCount_(static_cast<std::int32_t>(strokes.size())),
          newGroupColumn_(SaturatingToInt(std::int64_t{groups.lastIndex} + std::max(extraGroupSlots, 0) + 1)),
          freezeCount_(SaturatingToInt(w.freezeCount))
    {
    }

    // Returns false only when an iteration fails because the memo could not take a stroke set.
    // Refused input or a failed setup gives true with the starting partition, renumbered.
    bool Run()
    {
        // Copied before any check, because End installs best_ on every path, including those where
        // no iteration runs.
        best_ = groups_;
        bool succeeded = true;
        bool ran = false;
        std::int32_t moveCounter = 0;
        if (InputIsConsistent() && extraGroupSlots_ >= 1 && InitShapeGroupSearch()) {
            bool stop = false;
            while (!stop) {
                ran = true;
                // The number of moves applied before this iteration. Idle iterations leave the
                // budget alone, so with 5 slots and a budget of 3 this is 2 however many idle
                // iterations lay between.
                moveCounter = extraGroupSlots_ - budget_;
                if (stats_ != nullptr) {
                    ++stats_->iterations;
                }
                if (!Iterate(moveCounter, stop)) {
                    succeeded = false;
                    break;
                }
                // Asked after the iteration, so at least one runs once the setup succeeds. A
                // refusal ends the search but does not count as a failure.
                if (keepGoing_ && !keepGoing_()) {
                    stop = true;
                }
            }
        }
        // Also needed after a failed iteration, which can leave a group half changed; End replaces
        // the groups with the best complete partition.
        End(ran, moveCounter);
        return succeeded;
    }

private:
    // The search trusts the maps and lists it is given; anything that is not
    // one partition of valid strokes into the set's groups makes no move.
    bool InputIsConsistent() const
    {
        // A lastIndex of -1 is an empty set. Refusing a saturated newGroupColumn_ here also keeps
        // lastIndex + 1 below from overflowing.
        if (static_cast<std::int32_t>(strokeToGroup_.size()) != strokeCount_ || endScores_.Size() != strokeCount_ ||
            groups_.lastIndex < -1 || newGroupColumn_ == std::numeric_limits<std::int32_t>::max()) {
            return false;
        }
        std::vector<std::uint8_t> indexUsed(static_cast<std::size_t>(groups_.lastIndex + 1), 0);
        for (const InkGroup& group : groups_.groups) {
            if (group.index < 0 || group.index > groups_.lastIndex || indexUsed[static_cast<std::size_t>(group.index)] != 0) {
                return false;
            }
            indexUsed[static_cast<std::size_t>(group.index)] = 1;
            // The range tests come first because the stroke number then indexes the map. Border
            // strokes are tested in the same way, as they are used as indices too.
            const auto belongs = [&](std::int32_t s) {
                return s >= 0 && s < strokeCount_ && strokeToGroup_[static_cast<std::size_t>(s)] == group.index;
            };
            if (!std::all_of(group.strokes.begin(), group.strokes.end(), belongs) ||
                !std::all_of(group.borderStrokes.begin(), group.borderStrokes.end(), belongs)) {
                return false;
            }
        }
        return true;
    }

    bool InitShapeGroupSearch()
    {
        idleCountdown_ = ringSize_ - 1;
        nextFreeGroup_ = groups_.lastIndex + 1;
        budget_ = extraGroupSlots_;
        try {
            if (groupByIndex_.size() < static_cast<std::size_t>(newGroupColumn_) + 1) {
                groupByIndex_.resize(static_cast<std::size_t>(newGroupColumn_) + 1, nullptr);
            }
            std::fill(groupByIndex_.begin(), groupByIndex_.end(), nullptr);
            // The groups live in a std::list, so these pointers stay valid while other groups are
            // added or removed.
            for (InkGroup& group : groups_.groups) {
                groupByIndex_[static_cast<std::size_t>(group.index)] = &group;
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
            ring_.emplace(ringSize_, strokeCount_, newGroupColumn_);
            ring_->Start(groups_.groups);
            handled_.assign(static_cast<std::size_t>(strokeCount_), 0);
            gains_ = SparseGainCache(strokeCount_);
            tried_ = StampedFlags(static_cast<std::size_t>(newGroupColumn_) + 1);
        } catch (const std::bad_alloc&) {
            // Running out of memory during the setup is handled like a full memo: no iteration
            // runs and the starting partition stands.
            memo_.Free();
            return false;
        }
        bestCachedGain_ = -DBL_MAX;
        return true;
    }

    bool Iterate(std::int32_t moveCounter, bool& stop)
    {
        // Only the fresh side is reset. bestCachedGain_ and cachedMoves_ carry over from the last
        // applied move.
        bestNewGain_ = -DBL_MAX;
        newMoves_.clear();
        admissibleSeen_ = false;
        std::fill(handled_.begin(), handled_.end(), 0);
        // The border pass must come first: it marks its strokes in handled_, and the interior pass
        // skips the marked ones.
        EvaluateBorderMoves();
        EvaluateInteriorSplits();
        const std::optional<SearchMove> choice = ChooseAmongBest();
        // Without a fresh choice the iteration is idle, rather than repeating
        // an earlier move.
        if (!admissibleSeen_ || !choice) {
            RecordIdleIteration(stop);
            return true;
        }
        if (!ApplyMove(*choice, moveCounter, stop)) {
            return false;
        }
        // Any applied move restarts the countdown, so only consecutive idle iterations end the
        // search.
        idleCountdown_ = ringSize_ - 1;
        return true;
    }

    // The new moves against the cached ones; on a tie the cached choice
    // competes again among the new moves.
    std::optional<SearchMove> ChooseAmongBest()
    {
        std::optional<SearchMove> choice;
        if (bestNewGain_ > bestCachedGain_) {
            choice = Choose(newMoves_);
        } else if (bestNewGain_ < bestCachedGain_) {
            choice = Choose(cachedMoves_);
        } else {
            // The cached winner is appended after the fresh moves, so a fresh move with the same
            // tie-break value stays ahead of it. This branch also covers an empty cache with no
            // fresh gains, where both sides are still -DBL_MAX.
            choice = Choose(cachedMoves_);
            if (admissibleSeen_) {
                if (choice) {
                    newMoves_.push_back(*choice);
                }
                choice = Choose(newMoves_);
            }
        }
        return choice;
    }

    InkGroup* GroupAt(std::int32_t index) const
    {
        // The new-group column gives null, as does the index of a group that has been emptied, so
        // neither is tried as a target.
        return index >= 0 && index < newGroupColumn_ ? groupByIndex_[static_cast<std::size_t>(index)] : nullptr;
    }

    std::int32_t& GroupIndexOf(std::int32_t stroke) { return strokeToGroup_[static_cast<std::size_t>(stroke)]; }

    double ScoreOf(const std::vector<std::int32_t>& strokeNumbers) { return scores_.Score(strokeNumbers).score; }

    void Compare(double gain, std::int32_t stroke, std::int32_t column)
    {
        // Collects every move that shares the best gain, in order of evaluation. Gains 0.5, 0.7,
        // 0.7 leave the last two: 0.7 clears the list and is added, and the second 0.7 passes only
        // the second test.
        if (gain > bestNewGain_) {
            bestNewGain_ = gain;
            newMoves_.clear();
        }
        if (gain >= bestNewGain_) {
            newMoves_.push_back({stroke, column});
        }
    }

    void StoreAndCompare(std::int32_t stroke, std::int32_t column, double gain)
    {
        // Done before storing, so the cache and the fresh comparison see the same value and no NaN
        // enters the cache.
        gain = GainOrLowest(gain);
        gains_.Store(stroke, column, gain);
        Compare(gain, stroke, column);
    }

    // The score change of taking the stroke out of its group, computed the
    // first time a move of the stroke needs it.
    struct RemovalChange {
        // The stroke must already be out of this group's list when the value is computed.
        const InkGroup* group = nullptr;
        std::optional<double> value;
    };

    double EvaluateStrokeRemoval(RemovalChange& removal)
    {
        // Scored at most once per stroke, and not at all when its targets are all tabu or already
        // cached. A group scoring 3.0 whose remaining strokes score 2.2 gives -0.8; a group left
        // empty loses its whole score.
        if (!removal.value) {
            const InkGroup& group = *removal.group;
            removal.value = group.strokes.empty() ? -group.score : ScoreOf(group.strokes) - group.score;
        }
        return *removal.value;
    }

    void EvaluateBorderMoves()
    {
        for (InkGroup& group : groups_.groups) {
            // A frozen group gives up no border strokes here, and EvaluateMoveToGroup does not
            // accept strokes into one either.
            if (group.repeatCount == freezeCount_) {
                continue;
            }
            for (std::size_t b = 0; b < group.borderStrokes.size(); ++b) {
                const std::int32_t t = group.borderStrokes[b];
                // Cleared for each stroke, so several neighbours in one group lead to a single
                // evaluation of that group.
                tried_.ClearAll();
                handled_[static_cast<std::size_t>(t)] = 1;
                RemoveAll(group.strokes, t);
                RemovalChange removal{&group, std::nullopt};
                for (const std::int32_t neighbour : strokes_[static_cast<std::size_t>(t)].neighbours) {
                    if (neighbour >= 0 && neighbour < strokeCount_) {
                        EvaluateMoveToGroup(t, group, GroupIndexOf(neighbour), removal);
                    }
                }
                // Counted without the stroke, so the group had at least three. A border stroke of
                // a two-stroke group is not tried alone, and handled_ keeps the interior pass from
                // trying it.
                if (group.strokes.size() >= 2) {
                    EvaluateMoveToNewGroup(t, removal);
                }
                // The stroke returns at the end, not to its old place. With strokes 1, 2, 3 and
                // border strokes 1, 2 the list becomes 2, 3, 1 and then 3, 1, 2, and later scores
                // are computed on that order.
                group.strokes.push_back(t);
            }
        }
    }

    void EvaluateMoveToGroup(std::int32_t t, const InkGroup& own, std::int32_t g, RemovalChange& removal)
    {
        InkGroup* target = GroupAt(g);
        if (target == nullptr || g == own.index || tried_.IsSet(static_cast<std::size_t>(g)) ||
            target->repeatCount == freezeCount_) {
            return;
        }
        // The target list and the map must both show the move before IsTabu is called, as it
        // compares the live structures with the ring. Both are undone below on every path.
        target->strokes.push_back(t);
        const std::int32_t saved = std::exchange(GroupIndexOf(t), g);
        if (!IsTabu(t)) {
            tried_.Set(static_cast<std::size_t>(g));
            admissibleSeen_ = true;
            // A gain that is still valid is not compared again, since it already competes through
            // cachedMoves_. The move still counts as admissible.
            if (!gains_.IsValid(t, g)) {
                const double with = ScoreOf(target->strokes);
                // The gain is the target's change plus the old group's change. A target going from
                // 5.0 to 6.1 with a removal of -0.8 gives about 0.3. Ties are exact, so regrouping
                // this sum could alter which moves tie.
                StoreAndCompare(t, g, with - target->score + EvaluateStrokeRemoval(removal));
            }
        }
        target->strokes.pop_back();
        GroupIndexOf(t) = saved;
    }

    void EvaluateMoveToNewGroup(std::int32_t t, RemovalChange& removal)
    {
        single_ = {t};
        // No group exists for the trial yet, so the stroke is mapped to the reserved column, which
        // is also its column in the gain cache.
        const std::int32_t saved = std::exchange(GroupIndexOf(t), newGroupColumn_);
        if (!IsTabu(t)) {
            admissibleSeen_ = true;
            if (!gains_.IsValid(t, newGroupColumn_)) {
                const double alone = ScoreOf(single_);
                StoreAndCompare(t, newGroupColumn_, alone + EvaluateStrokeRemoval(removal));
            }
        }
        GroupIndexOf(t) = saved;
    }

    void EvaluateInteriorSplits()
    {
        for (InkGroup& group : groups_.groups) {
            // Splitting a single stroke off would give the same partition again.
            if (group.strokes.size() < 2) {
                continue;
            }
            // Iterates over a copy, because each trial removes a stroke from the group's list and
            // appends it at the end.
            members_ = group.strokes;
            for (const std::int32_t p : members_) {
                // A stroke whose cached split gain is still valid is skipped without a tabu test,
                // so it does not set admissibleSeen_.
                if (handled_[static_cast<std::size_t>(p)] != 0 || gains_.IsValid(p, newGroupColumn_)) {
                    continue;
                }
                handled_[static_cast<std::size_t>(p)] = 1;
                RemoveAll(group.strokes, p);
                EvaluateSplitToNewGroup(p, group);
                group.strokes.push_back(p);
            }
        }
    }

    // The stroke is already out of the group's strokes.
    void EvaluateSplitToNewGroup(std::int32_t p, const InkGroup& group)
    {
        const std::int32_t saved = std::exchange(GroupIndexOf(p), newGroupColumn_);
        if (!IsTabu(p)) {
            admissibleSeen_ = true;
            const double without = ScoreOf(group.strokes);
            single_ = {p};
            const double alone = ScoreOf(single_);
            // Adds the same two terms as the border pass does for a new group, so a split has the
            // same gain whichever pass finds it.
            StoreAndCompare(p, newGroupColumn_, (without - group.score) + alone);
        }
        GroupIndexOf(p) = saved;
    }

    bool IsTabu(std::int32_t tested) { return ring_->IsTabu(tested, strokeToGroup_, groupByIndex_); }

    std::optional<SearchMove> Choose(const std::vector<SearchMove>& moves) const
    {
        return ChooseMove(moves, strokeToGroup_, groupByIndex_, strokes_, endScores_, newGroupColumn_);
    }

    void RecordIdleIteration(bool& stop)
    {
        ring_->RecordIdleIteration();
        // Tests the value before the decrement. With a ring of 4 the countdown starts at 3, so the
        // third idle iteration in a row stops the search.
        if (idleCountdown_-- == 1) {
            stop = true;
        }
    }

    // Looks the group's stroke set up in the memo (sorting its strokes):
    // a new set starts at 0, a known one counts one more repeat, or restarts
    // at 0 with restartKnown. False when the memo cannot take the set.
    bool RememberStrokeSet(InkGroup& group, bool restartKnown)
    {
        std::int32_t node = memo_.Find(group);
        if (node == SymbolTrie::NoNode) {
            if (!memo_.Insert(group, node)) {
                return false;
            }
            *memo_.Payload(node) = 0;
        } else if (restartKnown) {
            *memo_.Payload(node) = 0;
        } else {
            *memo_.Payload(node) += 1;
        }
        // The group keeps a copy of the count, which the freeze tests read. With a freeze count of
        // 3, a set that starts at 0 and is formed three more times without a restart freezes its
        // group.
        group.memoNode = node;
        group.repeatCount = *memo_.Payload(node);
        return true;
    }

    void Rescore(InkGroup& group)
    {
        const GroupShapeScore& scored = scores_.Score(group.strokes);
        group.score = scored.score;
        group.rawScore = scored.rawScore;
        group.label = scored.label;
        group.params = scored.params;
    }

    void RestartRepeats(std::int32_t node)
    {
        // Changes only the count in the memo; a repeatCount already copied into a group stays as
        // it is.
        if (std::int32_t* payload = memo_.Payload(node); payload != nullptr) {
            *payload = 0;
        }
    }

    // Takes the stroke out of group A and rescores what is left; the score change.
    bool LeaveGroup(InkGroup& A, std::int32_t t, bool& emptied, double& change)
    {
        RemoveAll(A.strokes, t);
        RemoveAll(A.borderStrokes, t);
        // An emptied group is neither remembered nor rescored. It stays in the list until
        // UpdateGroupSet removes it, so A remains usable up to then.
        emptied = A.strokes.empty();
        if (emptied) {
            change = -A.score;
            return true;
        }
        // Saved first, because RememberStrokeSet overwrites memoNode with the node of the new set.
        const std::int32_t previousNode = A.memoNode;
        if (!RememberStrokeSet(A, false)) {
            return false;
        }
        const double oldScore = A.score;
        Rescore(A);
        change = A.score - oldScore;
        // An improvement restarts the repeat count of the set the group left.
        if (change > 0) {
            RestartRepeats(previousNode);
        }
        return true;
    }

    bool JoinGroup(InkGroup& B, std::int32_t t, double& change)
    {
        const std::int32_t previousNode = B.memoNode;
        B.strokes.push_back(t);
        if (!RememberStrokeSet(B, false)) {
            return false;
        }
        const double oldScore = B.score;
        // Follows RememberStrokeSet because that sorts the strokes, and the score is taken from
        // the list in its new order.
        Rescore(B);
        change = B.score - oldScore;
        if (change > 0) {
            RestartRepeats(previousNode);
        }
        return true;
    }

    bool FoundGroup(InkGroup& fresh, std::int32_t index, std::int32_t t, double changeA)
    {
        fresh.index = index;
        fresh.strokes = {t};
        // The stroke came out of another group, so it starts as a border stroke and the next
        // border pass can try to move it again.
        fresh.borderStrokes = {t};
        // A worse old group restarts the count of the single stroke's set.
        if (!RememberStrokeSet(fresh, changeA < 0)) {
            return false;
        }
        Rescore(fresh);
        return true;
    }

    bool ApplyMove(const SearchMove& move, std::int32_t moveCounter, bool& stop)
    {
        const std::int32_t t = move.stroke;
        InkGroup& A = *GroupAt(GroupIndexOf(t));
        // Kept apart from A, whose list element is destroyed in UpdateGroupSet when the move
        // empties it.
        const std::int32_t aIndex = A.index;
        const bool creates = move.target == newGroupColumn_;
        // New indices only go up and are not reused. Each applied move takes at most one and costs
        // one unit of budget, so they stay below newGroupColumn_.
        const std::int32_t bIndex = creates ? nextFreeGroup_++ : move.target;

        bool emptied = false;
        double changeA = 0.0;
        if (!LeaveGroup(A, t, emptied, changeA)) {
            return false;
        }
        InkGroup fresh;
        InkGroup* B = creates ? &fresh : GroupAt(bIndex);
        double changeB = 0.0;
        if (creates) {
            if (!FoundGroup(fresh, bIndex, t, changeA)) {
                return false;
            }
            changeB = fresh.score;
        } else if (!JoinGroup(*B, t, changeB)) {
            return false;
        }

        // Must precede StoreRingPartition, which moves on to the next ring position.
        ring_->RecordRingEntry(aIndex, bIndex, t);
        if (emptied) {
            groupByIndex_[static_cast<std::size_t>(aIndex)] = nullptr;
        }
        // Must precede UpdateBorderLists: a neighbour in B loses its border status only if the map
        // already shows the moved stroke in B.
        GroupIndexOf(t) = bIndex;
        UpdateBorderLists(t, emptied ? nullptr : &A, *B, creates);
        // The border and cache updates read *B, which for a new group is the local fresh. They
        // must finish before UpdateGroupSet moves its contents into the list. The invalidation
        // must also come before the best cached moves are collected.
        InvalidateGainCache(emptied ? nullptr : &A, aIndex, *B, bIndex);
        BestCachedMoves();
        UpdateGroupSet(changeA, changeB, emptied ? aIndex : -1, creates ? &fresh : nullptr, bIndex);
        // Stored after the group set changes, so the ring holds the finished partition without the
        // emptied group and with the new one.
        ring_->StoreRingPartition(groups_.groups);
        KeepBestPartition();
        if (stats_ != nullptr) {
            ++stats_->appliedMoves;
        }
        CheckBudgetAndCycle(moveCounter, stop);
        return true;
    }

    bool AllNeighboursIn(std::int32_t stroke, std::int32_t groupIndex)
    {
        for (const std::int32_t x : strokes_[static_cast<std::size_t>(stroke)].neighbours) {
            // An out-of-range neighbour counts as outside the group, so its stroke stays on the
            // border. A stroke without neighbours gives true.
            if (x < 0 || x >= strokeCount_ || GroupIndexOf(x) != groupIndex) {
                return false;
            }
        }
        return true;
    }

    // The moved stroke's neighbours left in A now border B's side; those in B
    // may have stopped bordering anything. The moved stroke does not join B's
    // border list.
    void UpdateBorderLists(std::int32_t t, InkGroup* A, InkGroup& B, bool creates)
    {
        for (const std::int32_t b : strokes_[static_cast<std::size_t>(t)].neighbours) {
            if (b < 0 || b >= strokeCount_) {
                continue;
            }
            if (A != nullptr && GroupIndexOf(b) == A->index) {
                // Prevents a second entry for a stroke that already bordered another group.
                if (std::find(A->borderStrokes.begin(), A->borderStrokes.end(), b) == A->borderStrokes.end()) {
                    A->borderStrokes.push_back(b);
                }
            } else if (!creates && GroupIndexOf(b) == B.index && AllNeighboursIn(b, B.index)) {
                RemoveAll(B.borderStrokes, b);
            }
        }
    }

    // A new group's only stroke is the moved one, so B's strokes are its rows
    // in both cases.
    void InvalidateGainCache(const InkGroup* A, std::int32_t aIndex, const InkGroup& B, std::int32_t bIndex)
    {
        if (A != nullptr) {
            // A gain depends only on the stroke's own group and its target, so only these rows and
            // the two columns go stale. After a move from group 2 to 5, a stroke of group 7 keeps
            // its gain for group 3 but loses those for 2 and 5.
            for (const std::int32_t s : A->strokes) {
                gains_.InvalidateRow(s);
            }
        }
        for (const std::int32_t s : B.strokes) {
            gains_.InvalidateRow(s);
        }
        gains_.InvalidateColumn(aIndex);
        gains_.InvalidateColumn(bIndex);
    }

    void BestCachedMoves() { bestCachedGain_ = gains_.Best(cachedMoves_); }

    // emptiedIndex is -1 when the old group still holds strokes; fresh is the
    // new group, if the move created one.
    void UpdateGroupSet(double changeA, double changeB, std::int32_t emptiedIndex, InkGroup* fresh,
                        std::int32_t bIndex)
    {
        // The total is carried forward by the two changes rather than summed again over the
        // groups.
        groups_.score = changeA + groups_.score + changeB;
        if (emptiedIndex >= 0) {
            groups_.groups.remove_if([emptiedIndex](const InkGroup& group) { return group.index == emptiedIndex; });
        }
        if (fresh != nullptr) {
            groups_.groups.push_back(std::move(*fresh));
            // The pointer is taken after the push, since fresh itself is a local of ApplyMove and
            // goes away with it.
            groupByIndex_[static_cast<std::size_t>(bIndex)] = &groups_.groups.back();
            groups_.lastIndex = bIndex;
        }
    }

    // Strict: an equal score keeps the earlier partition.
    void KeepBestPartition()
    {
        if (groups_.score > best_.score) {
            best_ = groups_;
        }
    }

    // Stops when the budget is spent, or when the last ringSize scores repeat
    // an earlier run of as many scores within 0.01.
    void CheckBudgetAndCycle(std::int32_t moveCounter, bool& stop)
    {
        // The last allowed move ends the search before its score is recorded, as no later cycle
        // test will need it.
        if (--budget_ == 0) {
            stop = true;
            return;
        }
        if (static_cast<std::int32_t>(scoreWindow_.size()) == ringSize_) {
            scoreWindow_.pop_front();
        }
        scoreHistory_.push_back(groups_.score);
        scoreWindow_.push_back(groups_.score);
        // The history holds moveCounter + 1 scores here, so from this count on an earlier run can
        // end before the window begins. With a ring of 2, the scores 5, 6, 4, 5, 6 at moveCounter
        // 4 stop the search: the window 5, 6 matches the run starting at 0.
        if (moveCounter < 2 * ringSize_) {
            return;
        }
        const double oldest = scoreWindow_.front();
        for (std::int32_t i = 0; i <= moveCounter - 2 * ringSize_; ++i) {
            const auto start = static_cast<std::size_t>(i);
            // Written as a negated "less than" so that a NaN difference counts as no match.
            if (!(std::fabs(scoreHistory_[start] - oldest) < 0.01)) {
                continue;
            }
            bool repeats = true;
            for (std::size_t k = 0; k < scoreWindow_.size() && repeats; ++k) {
                repeats = std::fabs(scoreWindow_[k] - scoreHistory_[start + k]) < 0.01;
            }
            if (repeats) {
                stop = true;
                return;
            }
        }
    }

    void End(bool ran, std::int32_t moveCounter)
    {
        memo_.Free();
        groups_.score = best_.score;
        // The pointers in groupByIndex_ and the stroke map still describe the last partition at
        // this point; Renumber below rebuilds both for the restored one.
        groups_.groups = std::move(best_.groups);
        groups_.lastIndex = best_.lastIndex;
        if (keepGoing_) {
            // Called once more with its answer ignored, even if it has already asked the search to
            // stop.
            keepGoing_();
        }
        if (firstPass_) {
            w_.appliedMoves = ran ? static_cast<double>(moveCounter) : 0.0;
        }
        if (stats_ != nullptr) {
            stats_->scoreRequests += scores_.Requests();
            stats_->classifierCalls += scores_.ClassifierCalls();
        }
        Renumber();
    }

    void Renumber()
    {
        std::fill(groupByIndex_.begin(), groupByIndex_.end(), nullptr);
        if (groupByIndex_.size() < groups_.groups.size()) {
            groupByIndex_.resize(groups_.groups.size(), nullptr);
        }
        // Closes the gaps left by emptied groups: indices 0, 2, 5 become 0, 1, 2 in list order. An
        // empty set ends with lastIndex -1.
        std::int32_t index = 0;
        for (InkGroup& group : groups_.groups) {
            group.index = index;
            groupByIndex_[static_cast<std::size_t>(index)] = &group;
            for (const std::int32_t s : group.strokes) {
                // Needed because this also runs on input that InputIsConsistent refused, where
                // stroke numbers may be out of range.
                if (s >= 0 && static_cast<std::size_t>(s) < strokeToGroup_.size()) {
                    strokeToGroup_[static_cast<std::size_t>(s)] = index;
                }
            }
            ++index;
        }
        groups_.lastIndex = index - 1;
    }

    InkGroupSet& groups_;
    const StrokeRecordArray& strokes_;
    const SparseSquareTable<double>& endScores_;
    std::vector<std::int32_t>& strokeToGroup_;
    std::vector<InkGroup*>& groupByIndex_;
    const std::int32_t extraGroupSlots_;
    const std::int32_t ringSize_;
    LayoutParams& w_;
    const bool firstPass_;
    // Held by reference and may be empty, hence the test before each call.
    const SearchKeepGoing& keepGoing_;
    ShapeGroupSearchStats* stats_;
    StrokeSetMemo memo_;
    GroupScoreMemo scores_;

    const std::int32_t strokeCount_;
    // The group-index capacity, which also names a new group as a target.
    const std::int32_t newGroupColumn_;
    // A group whose repeat count equals it is frozen.
    const std::int32_t freezeCount_;

    InkGroupSet best_;
    SparseGainCache gains_;
    StampedFlags tried_;
    // Set to 1 for strokes tried in the current iteration, so that the interior pass does not
    // repeat a border stroke.
    std::vector<std::uint8_t> handled_;
    std::optional<MoveRing> ring_;
    std::int32_t idleCountdown_ = 0;
    std::int32_t budget_ = 0;
    std::int32_t nextFreeGroup_ = 0;

    double bestNewGain_ = -DBL_MAX;
    std::vector<SearchMove> newMoves_;
    bool admissibleSeen_ = false;
    double bestCachedGain_ = -DBL_MAX;
    // The moves behind bestCachedGain_. Both are refreshed together after an applied move and stay
    // unchanged through idle iterations.
    std::vector<SearchMove> cachedMoves_;

    // The last ringSize_ scores, while scoreHistory_ keeps one for each applied move except a move
    // that spends the budget.
    std::deque<double> scoreWindow_;
    std::vector<double> scoreHistory_;

    // Scratch lists kept as members so their storage is reused between trials; they carry no state
    // from one trial to the next.
    std::vector<std::int32_t> single_;
    std::vector<std::int32_t> members_;
};

}  // namespace

bool SearchShapeGroups(double& /*searchScore*/, InkGroupSet& groups, const StrokeRecordArray& strokes,
                       const SparseSquareTable<std::uint8_t>& /*adjacency*/, const SparseSquareTable<double>& endScores,
                       std::vector<std::int32_t>& strokeToGroup, std::vector<InkGroup*>& groupByIndex,
                       std::int32_t extraGroupSlots, std::int32_t moveRingSize, LayoutParams& w, bool firstPass,
                       const SearchKeepGoing& keepGoing, const ShapeGroupSearchOptions& options)
{
    // On return groups holds the best partition and its score, with both index maps rebuilt to
    // match, even when the result is false.
    ShapeGroupSearch search(groups, strokes, endScores, strokeToGroup, groupByIndex, extraGroupSlots, moveRingSize, w,
                            firstPass, keepGoing, options);
    return search.Run();
}
