/*
 * Tests how a run of EngineRecognizer ends: whether it counts as completed, which progress reports
 * arrive and what text is left afterwards. The runs are scripted on a fake engine before Run or
 * RunWithProgress is called, and the fake's log then shows whether a callback was handed over.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/EngineRecognizer.h"

namespace {

TEST_F(EngineRecognizerTest, RunWithProgressStopsOnAFalseAnswer)
{
    fake.runs = {FakeRun{{{0, 10}, {5, 10}, {10, 10}}, 1, FakeResult{true, u"late", true, {}}}};
    EngineRecognizer recognizer(0, 2, false, true);
    RecordingProgress progress(1);
    EXPECT_FALSE(recognizer.RunWithProgress(progress));
    EXPECT_EQ(progress.reports, (std::vector<std::pair<int, int>>{{0, 10}, {5, 10}}));
    EXPECT_EQ(recognizer.BestText(), u" ");  // a stopped run leaves no result
}

struct RunValueCase {
    std::int32_t engineAnswer;
    bool completed;
};

TEST_F(EngineRecognizerTest, OnlyTheLowByteOfTheRunTellsCompletion)
{
    // The low byte decides: 0x101 ends in 0x01 and completes, 0x100 ends in 0x00 and does not, and
    // -1 ends in 0xff and completes.
    const RunValueCase cases[] = {{1, true}, {0x101, true}, {0x100, false}, {0, false}, {-1, true}};
    for (const RunValueCase& c : cases) {
        FakeEngine local;
        local.runs = {FakeRun{{{0, 1}}, c.engineAnswer, std::nullopt}};
        EngineRecognizer recognizer(0, 2, false, true);
        RecordingProgress progress;
        EXPECT_EQ(recognizer.RunWithProgress(progress), c.completed) << c.engineAnswer;
        EXPECT_EQ(local.CallsNamed({"Run"}), Calls{"Run(recognizer, progress)"});
    }
}

TEST_F(EngineRecognizerTest, RunPassesNoCallback)
{
    EngineRecognizer recognizer(0, 2, false, true);
    recognizer.Run();
    EXPECT_EQ(fake.CallsNamed({"Run"}), Calls{"Run(recognizer, null)"});
}

}  // namespace
