/*
 * Merges groups greedily, taking the pair with the largest gain each round, until target groups
 * remain or no gain exceeds bound. Each group remembers its best gain and the partner giving it; a
 * merge repairs those entries instead of rebuilding them all.
 */
#pragma once

#include <utility>
#include <vector>

#include "shapes/fits/LineFit.h"

// The greedy line merge as first written (every gain fitted afresh whenever
// a group's best partner changes), kept to prove that the faster form merges
// the same groups in the same order.
namespace reference {

inline void MergeGroups(std::vector<LineFitGroup>& groups, int target, double bound)
{
    int n = static_cast<int>(groups.size());
    if (n <= target) {
        return;
    }
    std::vector<double> best(n, bound);
    std::vector<int> partner(n, 0);
    // The strict comparison lets the first of equal gains stand, so the order of offers decides
    // ties. While best[i] equals bound, partner[i] means nothing.
    auto offer = [&](int i, int j, double gain) {
        if (gain > best[i]) {
            best[i] = gain;
            partner[i] = j;
        }
    };
    for (int i = n - 1; i >= 1; --i) {
        for (int j = i - 1; j >= 0; --j) {
            const double gain = LineFitGroup::MergeGain(groups[i], groups[j]);
            offer(i, j, gain);
            offer(j, i, gain);
        }
    }
    while (n > target) {
        int k = 0;
        for (int i = 1; i < n; ++i) {
            if (best[i] > best[k]) {
                k = i;
            }
        }
        if (!(best[k] > bound)) {
            break;
        }
        int j = partner[k];
        const int last = n - 1;
        // The slot of groups[k] is about to be vacated, so k takes the last index if either group
        // has it. With n = 5, k = 1 and j = 4, group 4 merges into 1 and nothing has to move.
        if (j == last) {
            std::swap(k, j);
        }
        groups[j].Merge(groups[k]);
        if (k != last) {
            groups[k] = std::move(groups[last]);
            best[k] = best[last];
            partner[k] = partner[last];
        }
        groups.pop_back();
        best.pop_back();
        partner.pop_back();
        n = last;
        for (int i = n - 1; i >= 0; --i) {
            if (i == j) {
                continue;
            }
            // Gains against either merged group are out of date, so these entries are searched
            // again from bound.
            if (partner[i] == k || partner[i] == j) {
                best[i] = bound;
                for (int other = 0; other < n; ++other) {
                    if (other != i) {
                        offer(i, other, LineFitGroup::MergeGain(groups[i], groups[other]));
                    }
                }
            } else if (partner[i] == last) {
                // The former last group now sits at k; its gain is unchanged and only the index
                // needs correcting.
                partner[i] = k;
            }
        }
        // The merged group has new gains against all others, which are offered in both directions.
        best[j] = bound;
        for (int i = 0; i < n; ++i) {
            if (i != j) {
                const double gain = LineFitGroup::MergeGain(groups[j], groups[i]);
                offer(j, i, gain);
                offer(i, j, gain);
            }
        }
    }
}

}  // namespace reference
