#pragma once

#include "engine/QuilloraEngine.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine::testing {

struct Point {
    int32_t x = 0;
    int32_t y = 0;
};
using Stroke = std::vector<Point>;

struct SessionWord {
    std::vector<std::u16string> texts;
    std::vector<double> scores;
    KxInkRange range{};
    int selected = 0;
};

// The program folder the engine's resources are in: QUILLORA_PROGRAM_FOLDER
// when set, else the build's program folder.
std::filesystem::path EngineProgramFolder();
// data/dataN.bin of a language index (0..21), N from the language table.
std::filesystem::path FirstDataFile(int language);
std::filesystem::path SecondDataFile(int language);

// Reads a resource file the way the program does (unscrambling .bin files) in
// chunks of the given size.
KxObject LoadResourceFile(KxEngine engine, const std::filesystem::path& path, size_t chunkSize = 4096);

// Drives one engine instance through the C interface in the program's calling
// pattern: recogniser, properties, input, charset, data files, configuration
// blocks, user lexicon; strokes; run; results.
class EngineSession {
public:
    struct Options {
        int language = 0;
        int style = 1; // 0 uppercase, 1 print, 2 natural
        bool alternativeInput = false;
        bool wordCandidates = true;
        std::vector<std::u16string> lexicon;
    };

    explicit EngineSession(const Options& options);
    // As above, with the model read from this resource file instead of the
    // language's first data file (the word list stays the language's).
    EngineSession(const Options& options, const std::filesystem::path& modelFile);
    ~EngineSession();
    EngineSession(const EngineSession&) = delete;
    EngineSession& operator=(const EngineSession&) = delete;

    bool HasModel() const { return hasModel_; }
    KxEngine Engine() const { return engine_; }
    KxObject Recognizer() const { return recognizer_; }

    void Reset();
    void AddStroke(const Stroke& stroke);
    bool Run(const std::function<bool(int, int)>& progress = {});
    std::u16string BestText() const;
    std::vector<SessionWord> Words() const;

private:
    KxEngine engine_ = nullptr;
    KxObject recognizer_ = nullptr;
    KxObject input_ = nullptr;
    KxObject charset_ = nullptr;
    bool uppercase_ = false;
    bool alternativeInput_ = false;
    bool hasModel_ = false;
};

// The text of a candidate, top candidate or candidate iterator.
std::u16string CandidateTextOf(KxEngine engine, KxObject candidate);

template <typename Op>
Op Operation(KxEngine engine, int32_t interfaceId, int slot)
{
    const KxOperation* table = kxGetInterface(engine, interfaceId);
    return table == nullptr ? nullptr : reinterpret_cast<Op>(table[slot]);
}

std::string ToUtf8(const std::u16string& text);

} // namespace engine::testing
