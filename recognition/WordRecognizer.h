#pragma once

#include <memory>
#include <vector>

#include "recognition/EngineRecognizer.h"
#include "recognition/ProgressRangeAdapter.h"
#include "recognition/WordCandidates.h"

// Recognises a text line word by word when its strokes may ask for different
// (language, style) pairs: one engine for the current pair, run and read before
// it is replaced, so the words of the whole line arrive in one vector with
// strokes counted from the line's first stroke and a separator word " "
// between runs. Per line: Reset; per stroke Use, BeginStroke, AddPoint...,
// EndStroke; Finish; TakeWords.
class WordRecognizer {
public:
    WordRecognizer(ProgressRangeAdapter& progress, bool alternativeInput, bool wordCandidates);

    // Selects the engine for the next stroke, running the current one first
    // when the pair changes.
    void Use(int language, int style);
    // Starts a new line (when there is an engine).
    void Reset();

    void BeginStroke();
    void AddPoint(int x, int y);
    void EndStroke();

    // Recognises what is pending; false once a run has been stopped (and for
    // every later line).
    bool Finish();

    void TakeWords(std::vector<WordCandidates>& words) const { words = words_; }

private:
    void Flush();

    ProgressRangeAdapter& progress_;
    bool alternativeInput_ = false;
    bool wordCandidates_ = false;
    int language_ = 0;
    int style_ = 2;
    std::unique_ptr<EngineRecognizer> engine_;
    int pendingStrokes_ = 0;
    int strokeOffset_ = 0;
    int currentStrokePoints_ = 0;
    std::vector<WordCandidates> words_;
    bool keepGoing_ = true;
};
