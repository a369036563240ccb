/*
 * Each row of the table sends an argument list through the command-line walk and compares the
 * files, word lists and start flag it finds. The resulting options are then written to an empty
 * settings store, whose whole content is compared, so a setting too many fails just as a missing
 * one does.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "app/frame/CommandLine.h"
#include "fakes/FakeSettingsStore.h"

namespace {

struct WalkCase {
    const char* name;
    QStringList arguments;
    QStringList files;
    QStringList wordLists;
    bool autoStart;
    // Settings written: ConvertMode, ConvertText, ConvertShape, ConvertDrawing
    // (none when no conversion switch), ShowConversionDialog.
    std::optional<std::array<int, 4>> conversion;
    // None means the setting is not written at all, which differs from writing 0.
    std::optional<int> showDialog;
};

class CommandLineWalk : public ::testing::TestWithParam<WalkCase> {};

TEST_P(CommandLineWalk, FindsFilesWordListsAndWritesExactlyTheSettingsOfItsSwitches)
{
    const WalkCase& c = GetParam();
    const CommandLineOptions options = WalkCommandLine(c.arguments);
    EXPECT_EQ(options.files, c.files);
    EXPECT_EQ(options.wordLists, c.wordLists);
    EXPECT_EQ(options.autoStart, c.autoStart);

    FakeSettingsStore settings;
    WriteCommandLineSettings(options, settings);
    std::map<FakeSettingsStore::Key, FakeSettingsStore::Value> expected;
    const QString section = QStringLiteral("Settings");
    // One conversion switch is enough to write all four settings; those it does not name are
    // written too.
    if (c.conversion) {
        expected[{section, QStringLiteral("ConvertMode")}] = (*c.conversion)[0];
        expected[{section, QStringLiteral("ConvertText")}] = (*c.conversion)[1];
        expected[{section, QStringLiteral("ConvertShape")}] = (*c.conversion)[2];
        expected[{section, QStringLiteral("ConvertDrawing")}] = (*c.conversion)[3];
    }
    if (c.showDialog) {
        expected[{section, QStringLiteral("ShowConversionDialog")}] = *c.showDialog;
    }
    EXPECT_EQ(settings.values, expected);
}

// In the conversion rows -g sets the text flag, -s the shape flag and -D the drawing flag, while
// -r turns the mode from 1 to 0. So -r with -g gives {0, 1, 0, 0}. A lone -a writes 0 for the
// dialog, but -a with -i and a file writes nothing.
const WalkCase kWalkCases[] = {
    {"UpperAndLowerCaseSwitches", {"-A", "-i", "x.pen"}, {"x.pen"}, {}, true, std::nullopt, std::nullopt},
    {"JoinedLettersAreIgnored", {"-ai", "x.pen"}, {"x.pen"}, {}, false, std::nullopt, std::nullopt},
    {"DoubleHyphenIsIgnored", {"--a"}, {}, {}, false, std::nullopt, std::nullopt},
    {"SlashNamesAFile", {"/a"}, {"/a"}, {}, false, std::nullopt, std::nullopt},
    {"TextAndShapes", {"-g", "-s"}, {}, {}, false, std::array<int, 4>{1, 1, 1, 0}, std::nullopt},
    {"FormattedTextWithGraphicsText", {"-r", "-g"}, {}, {}, false, std::array<int, 4>{0, 1, 0, 0}, std::nullopt},
    {"UpperCaseDrawings", {"-D"}, {}, {}, false, std::array<int, 4>{1, 0, 0, 1}, std::nullopt},
    {"WordListAsLastArgumentImportsNothing", {"x.pen", "-p"}, {"x.pen"}, {}, false, std::nullopt, std::nullopt},
    {"WordListTakesTheNextArgumentOnly", {"-p", "w.xml", "x.pen"}, {"x.pen"}, {"w.xml"}, false, std::nullopt,
     std::nullopt},
    {"AutoStartWithoutFileHidesTheDialog", {"-a"}, {}, {}, true, std::nullopt, 0},
    {"AutoStartKeepingTheDialog", {"-a", "-i", "x.pen"}, {"x.pen"}, {}, true, std::nullopt, std::nullopt},
    {"EmptyArgumentIsNoFile", {"", "a.pen", "b.pen"}, {"a.pen", "b.pen"}, {}, false, std::nullopt, std::nullopt},
};

// The row names become test names, so they must be unique and free of blanks and punctuation.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineWalk, ::testing::ValuesIn(kWalkCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
