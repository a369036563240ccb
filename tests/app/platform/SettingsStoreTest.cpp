/*
 * Exercises QtSettingsStore on real INI files below the temporary home that ShellTestFolders sets
 * up. The tests look at it from three sides: the default path, the raw bytes on disk, and values
 * written by one store and read by another. Each writing store goes out of scope before its file
 * is examined.
 */
#include <gtest/gtest.h>

#include <QSettings>

#include "app/platform/SettingsStore.h"
#include "support/ShellTestFolders.h"

namespace {

using SettingsStoreTest = ShellTestFolders;

TEST_F(SettingsStoreTest, LivesInTheMakersFolderOfTheUsersConfiguration)
{
    // Without a path the store picks its own file. SetUp has pointed XDG_CONFIG_HOME at
    // Root()/config by now, which is why the expected path starts there.
    const QtSettingsStore store;
    EXPECT_EQ(store.FileName(), Text(Root() / "config" / "Corvanta" / "Quillora Tavlo Trel.ini"));
}

TEST_F(SettingsStoreTest, WritesOneIniSectionPerSectionWithTheValueNamesAsKeys)
{
    const std::filesystem::path file = Root() / "settings.ini";
    {
        QtSettingsStore store(Text(file));
        store.WriteInt(QStringLiteral("Settings"), QStringLiteral("ConvertMode"), 1);
        store.WriteInt(QStringLiteral("Preferences"), QStringLiteral("KeepLineReturns"), 0);
        store.WriteString(QStringLiteral("Preferences"), QStringLiteral("OutputFolder"),
                          QStringLiteral("/home/u/Quillora 문서"));
        store.WriteString(QStringLiteral("Data"), QStringLiteral("ActiveKoreanProfile"), QStringLiteral("mine"));
        store.Flush();
    }
    const std::string ini = ReadBytes(file);
    EXPECT_NE(ini.find("[Settings]\nConvertMode=1\n"), std::string::npos) << ini;
    // This also pins the order of the two keys and requires the Korean path to be stored as plain
    // UTF-8, with neither quotes nor escapes.
    EXPECT_NE(ini.find("[Preferences]\nKeepLineReturns=0\nOutputFolder=/home/u/Quillora 문서\n"), std::string::npos)
        << ini;
    EXPECT_NE(ini.find("[Data]\nActiveKoreanProfile=mine\n"), std::string::npos) << ini;
}

TEST_F(SettingsStoreTest, ReadsBackWhatItWroteAndDefaultsTheRest)
{
    const std::filesystem::path file = Root() / "settings.ini";
    {
        QtSettingsStore store(Text(file));
        store.WriteInt(QStringLiteral("Settings"), QStringLiteral("HandwritingStyle"), -7);
        // The comma matters: QSettings reads an unquoted comma in an INI value as a list
        // separator, so the text has to come back as one string.
        store.WriteString(QStringLiteral("Preferences"), QStringLiteral("OutputFolder"), QStringLiteral("/a, b/c"));
        store.WriteString(QStringLiteral("Settings"), QStringLiteral("Word"), QStringLiteral("abc"));
    }
    const QtSettingsStore store(Text(file));
    EXPECT_EQ(store.GetInt(QStringLiteral("Settings"), QStringLiteral("HandwritingStyle"), 2), -7);
    EXPECT_EQ(store.GetString(QStringLiteral("Preferences"), QStringLiteral("OutputFolder"), {}),
              QStringLiteral("/a, b/c"));
    // "abc" is present but is no number, so the default 5 is expected, not 0.
    EXPECT_EQ(store.GetInt(QStringLiteral("Settings"), QStringLiteral("Word"), 5), 5);
    EXPECT_EQ(store.GetInt(QStringLiteral("Settings"), QStringLiteral("Missing"), 14), 14);
    EXPECT_EQ(store.GetString(QStringLiteral("Settings"), QStringLiteral("Missing"), QStringLiteral("x")),
              QStringLiteral("x"));
}

} // namespace
