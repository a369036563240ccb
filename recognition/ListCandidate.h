#pragma once

#include <vector>

// One hypothesis about the list label a text line starts with.
struct ListCandidate {
    // The word path's steps besides candidate indexes (k >= 0 writes the
    // current word with its k-th candidate and moves on).
    static constexpr int kSkipWord = -3;   // a space word inside the label
    static constexpr int kWriteSpace = -4; // a space after a label glued to its word

    int style = 0;        // ListLabel style 0..26; 0 is a line without label
    int index = -1;       // position in a numbered style (0 first); -1 for styles 0..9
    double score = 0.0;   // 0..1 for kept candidates
    std::vector<int> wordPath;
};
