/*
 * Gives the recognizer tests their shared setup: English resource files installed on request, a
 * progress callback that lets a run go on, one that records reports and can stop it, and a short
 * way to write ink ranges.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.h"
#include "ink/ProgressCallbacks.h"

// What the wrapper's engine tests share: the scripted engine with the English
// resources at hand, and progress callbacks that answer or record.

using Calls = std::vector<std::string>;

class EngineRecognizerTest : public EngineFixture {
protected:
    // Call it before building a recognizer, which loads the files in its constructor.
    void InstallCharsetAndEnglish()
    {
        Install("res/ISO-10646-UCS-2.charset", "charset");
        Install("data/data8.bin", "model-en");
        Install("data/data9.bin", "words-en");
    }
};

class RecordingProgressStub : public ProgressCallback {
public:
    bool Report(int, int) override { return true; }
};

class RecordingProgress : public ProgressCallback {
public:
    explicit RecordingProgress(int answerFalseAt = -1) : answerFalseAt_(answerFalseAt) {}
    bool Report(int done, int total) override
    {
        reports.emplace_back(done, total);
        // The index counts from zero: 0 refuses the first report, and -1 refuses none because the
        // size is at least 1 here.
        return static_cast<int>(reports.size()) != answerFalseAt_ + 1;
    }
    std::vector<std::pair<int, int>> reports;

private:
    int answerFalseAt_;
};

// Both ends get the same component; a range across two must change lastComponent afterwards.
inline KxInkRange Range(int16_t component, int16_t firstStroke, int16_t firstPoint, int16_t lastStroke,
                        int16_t lastPoint)
{
    return KxInkRange{component, firstStroke, firstPoint, component, lastStroke, lastPoint};
}
