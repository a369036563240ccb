/*
 * Draws sentences as pen strokes from a Hershey font, feeds them to an engine session and compares
 * the reading with the sentence drawn. A session is built for one language, takes its ink through
 * Feed, and must complete Run before its text or words are read. The parameterised test compares
 * whole sentences, and the plain tests cover the split into lines and a Japanese run.
 */
#include "EngineTestSupport.h"

namespace engine::testing {
namespace {

struct PrintCase {
    int language;
    const char* font;
    const char* sentence;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe a failing case;
// without it the struct would show as raw bytes.
void PrintTo(const PrintCase& c, std::ostream* out)
{
    *out << c.language << " " << c.font << " \"" << c.sentence << "\"";
}

class HersheyPrintRecognition : public ::testing::TestWithParam<PrintCase> {};

TEST_P(HersheyPrintRecognition, ReadsTheSentenceExactly)
{
    const PrintCase& c = GetParam();
    RequireLanguage(c.language);
    EngineSession session({c.language, 1, false, false, {}});
    ASSERT_TRUE(session.HasModel());
    Feed(session, LoadHershey(c.font).Draw(c.sentence, 100, 300, 4.0));
    ASSERT_TRUE(session.Run());
    EXPECT_EQ(ToUtf8(session.BestText()), c.sentence);
}

// The language number is the whole name suffix, and suffixes must be unique, so a second sentence
// in one language needs a different naming rule.
INSTANTIATE_TEST_SUITE_P(Languages, HersheyPrintRecognition,
                         ::testing::Values(PrintCase{kEnglishUS, "futural.jhf", "The quick brown fox jumps over the lazy dog"},
                                           PrintCase{kEnglishGB, "futural.jhf", "Please send the parcel to Leeds"},
                                           PrintCase{kFrench, "futural.jhf", "Nous irons demain sur la place"}),
                         [](const ::testing::TestParamInfo<PrintCase>& info) { return "language" + std::to_string(info.param.language); });

TEST(HersheyRecognition, TwoLinesWrittenInPenOrderComeBackAsTwoLinesOfWords)
{
    RequireLanguage(kEnglishUS);
    const HersheyFont font = LoadHershey("futural.jhf");
    EngineSession session({kEnglishUS, 1, false, true, {}});
    Feed(session, font.Draw("first line here", 100, 300, 4.0));
    Feed(session, font.Draw("second line", 100, 500, 4.0));
    ASSERT_TRUE(session.Run());
    const std::vector<SessionWord> words = session.Words();
    ASSERT_EQ(words.size(), 5u);
    EXPECT_EQ(ToUtf8(words[0].texts[0]), "first");
    EXPECT_EQ(ToUtf8(words[3].texts[0]), "second");
    EXPECT_EQ(words[2].range.firstComponent, 0);
    EXPECT_EQ(words[3].range.firstComponent, 1);
    EXPECT_EQ(ToUtf8(session.BestText()), "first line here second line");
}

TEST(HersheyRecognition, JapaneseModelLoadsAndRuns)
{
    RequireLanguage(kJapanese);
    EngineSession session({kJapanese, 1, false, true, {}});
    ASSERT_TRUE(session.HasModel());
    Feed(session, LoadHershey("futural.jhf").Draw("123", 100, 300, 4.0));
    EXPECT_TRUE(session.Run());
}

} // namespace
} // namespace engine::testing
