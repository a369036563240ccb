#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/QuilloraEngine.h"
#include "ink/Geometry.h"
#include "ink/ProgressCallbacks.h"
#include "recognition/WordCandidates.h"

// One engine instance set up for one language (0..21) and one handwriting style
// (0 uppercase, 1 print, 2 natural): give it strokes point by point, run it,
// then read the best text or the words with their candidates. Built for one
// recognition step and used by one thread.
class EngineRecognizer {
public:
    EngineRecognizer(int language, int style, bool alternativeInput, bool wordCandidates);
    ~EngineRecognizer();

    EngineRecognizer(const EngineRecognizer&) = delete;
    EngineRecognizer& operator=(const EngineRecognizer&) = delete;

    // Forgets every stroke given so far.
    void ResetInput();

    void AddPoint(int x, int y);
    // Gives the points added since the last stroke to the engine as one stroke.
    void SendStroke();

    void Run();
    // False when the callback stopped the run.
    bool RunWithProgress(ProgressCallback& progress);

    // The best reading of the whole input; " " when there is none.
    std::u16string BestText();

    // Appends the words of the last run, their strokes counted from
    // `strokeOffset`. When `words` already holds some, a separator word " "
    // goes first, over (0, strokeOffset, 0)-(0, strokeOffset - 1,
    // lastStrokePoints - 1).
    void ReadWords(int lastStrokePoints, int strokeOffset, std::vector<WordCandidates>& words);

private:
    bool AttachResource(const std::filesystem::path& path);
    void AttachConstantBlocks(bool uppercaseStyle);
    void AttachUserLexicon();
    KxObject CreateParameterObject(int32_t format, int32_t version, int32_t flags);
    KxObject CreateLexiconObject();
    KxObject CreateConstantObject();

    void Attach(KxObject resource);
    void Release(KxObject object);
    std::u16string CandidateText(KxObject candidate);
    bool IsInputRange(const InkRange& range) const;
    void ReadCandidates(KxObject segments, WordCandidates& word);

    KxEngine engine_ = nullptr;
    bool alternativeInput_ = false;
    bool uppercase_ = false;
    KxObject recognizer_ = nullptr;
    KxObject input_ = nullptr;
    KxObject charset_ = nullptr;
    std::vector<Point> points_;
    // Point count of every stroke given since the last reset, to check the
    // ink ranges the engine answers with.
    std::vector<int> sentStrokePoints_;
};
