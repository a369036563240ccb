/*
 * Checks that EngineRecognizer stays usable without an engine, whether starting one fails or the
 * default function table is in place. Points, strokes and runs are accepted, and the best text is
 * one space.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/EngineRecognizer.h"
// Only compiled here, never called: the tests do not link the engine library.
#include "recognition/RealEngineFunctions.h"

namespace {

TEST_F(EngineRecognizerTest, AnEngineThatFailsToStartAnswersWithNothing)
{
    fake.createEngineFails = true;
    {
        EngineRecognizer recognizer(0, 0, false, true);
        recognizer.ResetInput();
        recognizer.AddPoint(1, 1);
        recognizer.SendStroke();
        RecordingProgress progress;
        EXPECT_TRUE(recognizer.RunWithProgress(progress));
        EXPECT_EQ(recognizer.BestText(), u" ");
        std::vector<WordCandidates> words;
        recognizer.ReadWords(1, 0, words);
        EXPECT_TRUE(words.empty());
    }
    // A null engine is not destroyed, so the one start attempt is the whole log even after the
    // destructor.
    EXPECT_EQ(fake.Calls(), Calls{"CreateEngine(0x04030000) -> null"});
}

TEST(EngineRecognizerWithoutEngine, TheDefaultTableIsAnAbsentEngine)
{
    EngineRecognizer recognizer(0, 2, false, false);
    recognizer.AddPoint(1, 1);
    recognizer.SendStroke();
    recognizer.Run();
    EXPECT_EQ(recognizer.BestText(), u" ");
}

}  // namespace
