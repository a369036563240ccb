/*
 * Checks how points and strokes travel from the recognizer to the engine's input object. AddPoint
 * collects points, SendStroke passes them on as one stroke and starts afresh, and ResetInput
 * clears the input for new ink.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineRecognizerFixture.h"
#include "recognition/EngineRecognizer.h"

namespace {

struct ResetCase {
    int style;
    bool alternativeInput;
    Calls expected;
};

TEST_F(EngineRecognizerTest, ResetInputClearsAndRestoresTheUppercaseMode)
{
    // Clearing alone is enough for styles 1 and 2. Style 0 must set its mode and flags again after
    // the clear, and the alternative input changes the flags from 0x02000002 to 0x02000003.
    const ResetCase cases[] = {
        {2, false, {"ClearInput(input, 1)"}},
        {1, true, {"ClearInput(input, 1)"}},
        {0, false, {"ClearInput(input, 1)", "UppercaseMode(input, 2)", "UppercaseFlags(input, 0x02000002)"}},
        {0, true, {"ClearInput(input, 1)", "UppercaseMode(input, 2)", "UppercaseFlags(input, 0x02000003)"}},
    };
    for (const ResetCase& c : cases) {
        EngineRecognizer recognizer(0, c.style, c.alternativeInput, true);
        fake.ClearCalls();
        recognizer.ResetInput();
        EXPECT_EQ(fake.Calls(), c.expected) << c.style << " " << c.alternativeInput;
    }
}

TEST_F(EngineRecognizerTest, StrokesReachTheEngineInterleavedWithStride8)
{
    for (const int style : {0, 2}) {
        FakeEngine local;
        EngineRecognizer recognizer(0, style, false, true);
        recognizer.AddPoint(1, 2);
        // The smallest and largest int must arrive unchanged. The smallest is written as a
        // difference because 2147483648 does not fit an int literal.
        recognizer.AddPoint(-2147483647 - 1, 2147483647);
        recognizer.SendStroke();
        recognizer.SendStroke();  // a stroke of no points is sent and counted
        recognizer.AddPoint(7, 8);
        recognizer.SendStroke();
        const char* name = style == 0 ? "AddUppercaseStroke" : "AddStroke";
        // The last number is the point count: 2, 0 and 1. The stride of 8 bytes spans one x and y
        // pair of 32-bit values.
        EXPECT_EQ(local.CallsNamed({"AddStroke", "AddUppercaseStroke"}),
                  (Calls{std::string(name) + "(input, 8, 8, 2)", std::string(name) + "(input, 8, 8, 0)",
                         std::string(name) + "(input, 8, 8, 1)"}));
        const std::vector<std::vector<Point>> expected = {
            {{1, 2}, {-2147483647 - 1, 2147483647}}, {}, {{7, 8}}};
        EXPECT_EQ(local.Strokes(), expected);
    }
}

}  // namespace
