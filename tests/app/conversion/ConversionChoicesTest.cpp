/*
 * Checks the conversions between what a user chooses and what the program works with: page list
 * texts become page numbers, and mode numbers become a choice with three flags and back. Both are
 * tested as plain functions from tables, with no dialog involved.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/conversion/ConversionChoices.h"

TEST(PageList, ReadsItemsOnTenPages)
{
    struct Case {
        std::u16string text;
        std::vector<int> pages;
    };
    // Pages come back sorted and without repeats, and those beyond the tenth are dropped, as 14 is
    // in the first row. One malformed item empties the whole list, so "2;" does not even give page
    // 2. A space is accepted before a number but not after it. A range whose end is huge, even too
    // large for an int, stops at the last page.
    const Case cases[] = {
        {u"1;5-8;14", {1, 5, 6, 7, 8}},
        {u"3;1;3", {1, 3}},
        {u" 2; 4", {2, 4}},
        {u"2 ;4", {}},
        {u"2;", {}},
        {u"1,5", {}},
        {u"0", {}},
        {u"5-3", {}},
        {u"", {}},
        {u";", {}},
        {u"-3", {}},
        {u"1-", {}},
        {u"1-2-3", {}},
        {u"2- 4", {2, 3, 4}},
        {u"1-2000000000", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {u"1-99999999999", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {u"99999999999", {}},
        {u"12", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text.begin(), c.text.end()));
        EXPECT_EQ(ParsePageList(c.text, 10), c.pages);
    }
}

TEST(PageList, ScopesGiveTheCurrentOrEveryPage)
{
    EXPECT_EQ(PagesOfScope(PageScope::All, u"", 0, 1), (std::vector<int>{1}));
    // The current page is passed counting from 0 and returned counting from 1, so 4 gives page 5.
    EXPECT_EQ(PagesOfScope(PageScope::Current, u"", 4, 10), (std::vector<int>{5}));
    EXPECT_EQ(PagesOfScope(PageScope::List, u"2;9", 0, 5), (std::vector<int>{2}));
}

TEST(ModeChoices, EveryModeRoundTripsThroughTheChoice)
{
    struct Case {
        int mode;
        int choice;
        bool text, shapes, drawings;
    };
    const Case cases[] = {
        {0, ModeChoice::kGraphicsAndText, true, false, false},
        {1, ModeChoice::kGraphicsAndText, true, false, true},
        {2, ModeChoice::kGraphicsAndText, true, true, true},
        {3, ModeChoice::kGraphicsAndText, false, true, true},
        {4, ModeChoice::kGraphicsAndText, false, false, true},
        {5, ModeChoice::kIgnore, false, false, false},
        {6, ModeChoice::kGraphicsAndText, false, true, false},
        {7, ModeChoice::kGraphicsAndText, true, true, false},
        {8, ModeChoice::kFormattedText, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const ModeChoice choice = ModeChoiceOf(c.mode);
        EXPECT_EQ(choice.choice, c.choice);
        EXPECT_EQ(choice.text, c.text);
        EXPECT_EQ(choice.shapes, c.shapes);
        EXPECT_EQ(choice.drawings, c.drawings);
        // The way back must give the same number, so no two modes may share a choice and flags.
        EXPECT_EQ(ModeOf(choice), c.mode);
    }
    // Graphics and text with nothing ticked means the same as ignoring, so it gives mode 5,
    // although mode 5 itself reads back as kIgnore.
    EXPECT_EQ(ModeOf({ModeChoice::kGraphicsAndText, false, false, false}), 5);
}
