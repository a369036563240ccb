/*
 * Checks the string table from both sides: the texts that StringTableText returns for a number,
 * and the parser and literal writer that handle the table's source form. Parse yields entries, or
 * an error naming the line; CppLiteral turns a text into the inside of a C++ string literal.
 */
#include <gtest/gtest.h>

#include <string>

#include "res/StringTable.h"
#include "res/generator/StringTableSource.h"

namespace {

TEST(StringTable, HoldsTheConversionAreaTexts)
{
    struct Case {
        int id;
        std::u16string text;
    };
    const Case cases[] = {
        {32953, u"텍스트"},
        {32954, u"자유형 그림"},
        {32955, u"무시"},
        {32956, u"도형"},
        {33012, u"서식 있는 텍스트"},
        {33006, u"대문자"},
        {33007, u"활자체"},
        {33008, u"자연스런 필체"},
        {32957, u"영어 - 영국"},
        {32958, u"프랑스어"},
        {32959, u"독일어"},
        {32960, u"이탈리아어"},
        {32966, u"스페인어"},
        {32967, u"스웨덴어"},
        {32969, u"포르투칼어"},
        {32970, u"네덜란드어"},
        {32971, u"핀란드어"},
        {32972, u"덴마크어"},
        {32973, u"영어 - 미국"},
        {32974, u"일본어"},
        {32975, u"중국어 - 간체"},
        {59404, u"중국어 - 번체"},
        {59405, u"한국어"},
        {59406, u"노르웨이어"},
        {59407, u"러시아어"},
        {59400, u"그리스어"},
        {59401, u"영어 - 캐나다"},
        {59402, u"스페인어 - 멕시코"},
        {59403, u"프랑스어 - 캐나다"},
        {32926, u"포르투칼어 - 브라질"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StringTableText(c.id), c.text) << c.id;
    }
}

TEST(StringTable, UnknownNumbersGiveTheEmptyText)
{
    // 32952 lies just below a known number and 32961 in a gap. 65536 + 32953 would be taken for
    // 32953 if it were cut to 16 bits.
    for (const int id : {0, -1, 32952, 32961, 65535, 65536 + 32953, 1 << 30}) {
        EXPECT_EQ(StringTableText(id), u"") << id;
    }
}

TEST(StringTableSource, ReadsEntriesCommentsAndLineEnds)
{
    const auto result = string_table_source::Parse("\xEF\xBB\xBF# comment\r\n\n7\ta\\tb\\nc\\\\\r\n65535\t\xED\x85\x8D x\tyz\n"
                                                   "0\t\xF0\x9F\x98\x80");
    ASSERT_EQ(result.error, "");
    ASSERT_EQ(result.entries.size(), 3u);
    EXPECT_EQ(result.entries[0].id, 7);
    EXPECT_EQ(result.entries[0].text, u"a\tb\nc\\");
    EXPECT_EQ(result.entries[0].line, 3);
    EXPECT_EQ(result.entries[1].id, 65535);
    EXPECT_EQ(result.entries[1].text, u"텍 x\tyz");
    EXPECT_EQ(result.entries[2].text, u"\U0001F600");
}

TEST(StringTableSource, RefusesMalformedLines)
{
    struct Case {
        std::string content;
        std::string error;
    };
    const Case cases[] = {
        {"1 text\n", "line 1: expected a number, a tab and the text"},
        {"\t text\n", "line 1: the number must be 0 to 65535"},
        {"65536\tx\n", "line 1: the number must be 0 to 65535"},
        {"-1\tx\n", "line 1: the number must be 0 to 65535"},
        {"1\tok\n2\t\n", "line 2: empty text"},
        {"1\ta\\qb\n", "line 1: unknown escape (only \\n, \\t and \\\\ are known)"},
        {"1\ta\\\n", "line 1: unknown escape (only \\n, \\t and \\\\ are known)"},
        {"1\ta\x01\n", "line 1: control character in the text"},
        {"1\t\xC0\xAF\n", "line 1: the text is not UTF-8"},
        {"1\t\xED\xA0\x80\n", "line 1: the text is not UTF-8"},
        {"1\t\xE2\x82\n", "line 1: the text is not UTF-8"},
    };
    for (const Case& c : cases) {
        const auto result = string_table_source::Parse(c.content);
        EXPECT_EQ(result.error, c.error) << c.content;
        EXPECT_TRUE(result.entries.empty());
    }
}

TEST(StringTableSource, WritesLiteralsNoCharacterCanExtend)
{
    struct Case {
        std::u16string text;
        std::string literal;
    };
    const Case cases[] = {
        {u"plain text", "plain text"},
        {u"say \"\\\"", "say \\\"\\\\\\\""},
        {u"\n7\t", "\\0127\\011"},
        {u"텍A", "\\uD14DA"},
        {u"\U0001F600b", "\\U0001F600b"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(string_table_source::CppLiteral(c.text), c.literal);
    }
}

}  // namespace
