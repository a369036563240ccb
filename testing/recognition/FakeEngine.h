#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/QuilloraEngine.h"
#include "ink/Geometry.h"

// A scripted recognition engine for the wrapper's tests. While it lives it is
// the engine table the wrapper calls (SetEngineFunctions); it records every
// call as text, keeps the strokes it was given, counts references and answers
// each run with the next scripted result.
//
// Call records: "Name(arguments)" with objects by name ("recognizer", "input",
// "parameter", "lexicon", "configuration", a loaded resource by the text it
// read, "result", "top", "segments", "candidates") and " -> name" for what a
// call returns.

struct FakeCandidate {
    std::u16string text;
    double score = 0.0;
};

struct FakeSegment {
    KxInkRange range{};
    int selected = 0;
    std::vector<FakeCandidate> candidates;
};

struct FakeResult {
    bool hasTop = true;
    std::u16string topText;
    bool hasSegments = true;
    std::vector<FakeSegment> segments;
};

struct FakeRun {
    std::vector<std::pair<int, int>> reports;  // (done, total) offered to the callback
    std::int32_t completedValue = 1;           // returned when the run completes
    std::optional<FakeResult> result;          // what the completed run leaves
};

struct FakeObject;

class FakeEngine {
public:
    FakeEngine();
    ~FakeEngine();
    FakeEngine(const FakeEngine&) = delete;
    FakeEngine& operator=(const FakeEngine&) = delete;

    // Script: runs in order (a run beyond the list completes without result).
    std::vector<FakeRun> runs;
    // Chunk sizes kxLoadObject asks the read callback for, used in turn.
    std::vector<std::size_t> chunkSizes{4096};
    bool createEngineFails = false;
    std::vector<std::int32_t> typesThatFail;

    // Every call except kxGetInterface, in order.
    const std::vector<std::string>& Calls() const { return calls_; }
    // The calls whose name is one of `names`.
    std::vector<std::string> CallsNamed(std::initializer_list<std::string_view> names) const;
    void ClearCalls() { calls_.clear(); }

    // Strokes given to inputs since the fake was made, as the engine read them.
    const std::vector<std::vector<Point>>& Strokes() const { return strokes_; }
    // Sizes the read callback delivered, per load.
    const std::vector<std::vector<std::size_t>>& DeliveredChunks() const { return delivered_; }
    // Names of objects the caller still holds, and how many releases hit no
    // live reference.
    std::vector<std::string> HeldObjects() const;
    int BadReleases() const { return badReleases_; }
    int RunCount() const { return runIndex_; }
    // The name of a handle the fake made ("null", "unknown" otherwise).
    std::string ObjectName(KxObject handle);

    // For the C entry points.
    static FakeEngine& Current();
    void Record(std::string call) { calls_.push_back(std::move(call)); }
    KxObject NewObject(std::string name);
    FakeObject* Find(KxObject handle);
    void NoteStroke(std::vector<Point> stroke) { strokes_.push_back(std::move(stroke)); }
    void NoteDelivered(std::vector<std::size_t> sizes) { delivered_.push_back(std::move(sizes)); }
    void NoteBadRelease() { ++badReleases_; }
    const FakeRun* NextRun();
    std::deque<std::unique_ptr<KxEngineInstance>>& Engines() { return engines_; }

private:
    std::vector<std::string> calls_;
    std::vector<std::vector<Point>> strokes_;
    std::vector<std::vector<std::size_t>> delivered_;
    std::deque<std::unique_ptr<FakeObject>> objects_;
    std::deque<std::unique_ptr<KxEngineInstance>> engines_;
    int badReleases_ = 0;
    int runIndex_ = 0;
    const KxFunctions* previous_ = nullptr;
    FakeEngine* previousFake_ = nullptr;  // a test may nest a fake in a fixture's
};
