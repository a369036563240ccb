#include "recognition/WordRecognizer.h"

WordRecognizer::WordRecognizer(ProgressRangeAdapter& progress, bool alternativeInput, bool wordCandidates)
    : progress_(progress), alternativeInput_(alternativeInput), wordCandidates_(wordCandidates)
{
}

// Runs the current engine on its pending strokes and collects its words. After
// a stop nothing runs and nothing is read: the engine would answer with the
// result of an earlier run.
void WordRecognizer::Flush()
{
    keepGoing_ = keepGoing_ && engine_->RunWithProgress(progress_);
    progress_.CountFinishedRun();
    if (keepGoing_) {
        engine_->ReadWords(currentStrokePoints_, strokeOffset_, words_);
    }
}

void WordRecognizer::Use(int language, int style)
{
    if (engine_ != nullptr && language == language_ && style == style_) {
        return;
    }
    if (engine_ != nullptr && pendingStrokes_ > 0) {
        Flush();
        strokeOffset_ += pendingStrokes_;
        pendingStrokes_ = 0;
    }
    engine_.reset();
    language_ = language;
    style_ = style;
    engine_ = std::make_unique<EngineRecognizer>(language, style, alternativeInput_, wordCandidates_);
}

void WordRecognizer::Reset()
{
    if (engine_ == nullptr) {
        return;
    }
    engine_->ResetInput();
    pendingStrokes_ = 0;
    strokeOffset_ = 0;
    words_.clear();
}

void WordRecognizer::BeginStroke()
{
    ++pendingStrokes_;
    currentStrokePoints_ = 0;
}

void WordRecognizer::AddPoint(int x, int y)
{
    if (engine_ != nullptr) {
        engine_->AddPoint(x, y);
    }
    ++currentStrokePoints_;
}

void WordRecognizer::EndStroke()
{
    if (engine_ != nullptr) {
        engine_->SendStroke();
    }
}

bool WordRecognizer::Finish()
{
    if (engine_ == nullptr) {
        return keepGoing_;  // an empty line: nothing to run
    }
    Flush();
    pendingStrokes_ = 0;
    return keepGoing_;
}
