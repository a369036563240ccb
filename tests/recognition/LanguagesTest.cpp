/*
 * Checks the table of recognition languages and the test for whether a language is installed. The
 * ProgramFolder tests direct the lookup to a temporary folder through an environment variable,
 * then create and remove data files there to see which languages count as installed. The Languages
 * tests call the table's getters alone and need no folder. An index is valid from 0 to
 * kLanguageCount - 1, which is 21; others have to give false or an empty text.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <unistd.h>

#include "recognition/Languages.h"

namespace {

// A fresh program folder for each test, through QUILLORA_PROGRAM_FOLDER.
class ProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id and the test name keep test programs that run at the same time out of
        // each other's folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quillora-languages-" + std::to_string(::getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that was broken off may have left a folder with this name behind, and its files
        // would make languages look installed.
        std::filesystem::remove_all(folder_);
        // Install opens its files below "data", and an ofstream does not create missing folders.
        std::filesystem::create_directories(folder_ / "data");
        ::setenv("QUILLORA_PROGRAM_FOLDER", folder_.c_str(), 1);
    }

    // The variable applies to the whole process, so it goes away together with the folder.
    // Otherwise later tests would be directed to a folder that no longer exists.
    void TearDown() override
    {
        ::unsetenv("QUILLORA_PROGRAM_FOLDER");
        std::filesystem::remove_all(folder_);
    }

    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // before the next check.
    void Install(std::string_view relativeName) { std::ofstream(folder_ / relativeName) << "resource"; }
    void Uninstall(std::string_view relativeName) { std::filesystem::remove(folder_ / relativeName); }

private:
    std::filesystem::path folder_;
};

TEST_F(ProgramFolder, IndexesOutsideTheTableAreNotInstalled)
{
    // With the first file of each language present, a false result below can only come from the
    // index and not from a missing file.
    for (int index = 0; index < kLanguageCount; ++index) {
        Install(FirstDataFileName(index));
    }
    // 22 is the first index past the end. The two extremes would expose a range check that
    // overflows.
    for (const int index : {-1, 22, INT_MIN, INT_MAX}) {
        EXPECT_FALSE(IsLanguageInstalled(index)) << index;
    }
}

TEST_F(ProgramFolder, OnlyTheFirstDataFileMakesALanguageInstalled)
{
    Install("data/data9.bin");  // the second file of en_GB
    EXPECT_FALSE(IsLanguageInstalled(0));
    Install("data/data8.bin");
    EXPECT_TRUE(IsLanguageInstalled(0));
}

TEST_F(ProgramFolder, EachFirstDataFileInstallsExactlyItsLanguage)
{
    // One language is installed per round and compared with the whole table, so two entries that
    // shared a first file would show up. Uninstalling at the end of the round keeps the next one
    // to a single file.
    for (int installed = 0; installed < kLanguageCount; ++installed) {
        Install(FirstDataFileName(installed));
        for (int index = 0; index < kLanguageCount; ++index) {
            EXPECT_EQ(IsLanguageInstalled(index), index == installed) << installed << " " << index;
        }
        Uninstall(FirstDataFileName(installed));
    }
}

TEST(Languages, DataFilesAreTheEngineFilesZeroTo43EachOnce)
{
    // The set drops duplicates: 22 languages with two files each give 44 names, and a file listed
    // twice would leave fewer than the 44 expected ones.
    std::set<std::string> names;
    for (int index = 0; index < kLanguageCount; ++index) {
        names.emplace(FirstDataFileName(index));
        names.emplace(SecondDataFileName(index));
    }
    std::set<std::string> expected;
    for (int number = 0; number < 2 * kLanguageCount; ++number) {
        expected.insert("data/data" + std::to_string(number) + ".bin");
    }
    EXPECT_EQ(names, expected);
}

TEST(Languages, TableEntries)
{
    struct Case {
        int index;
        std::string_view code;
        std::string_view first;
        std::string_view second;
        std::string_view profileValue;
        std::u16string profileFile;
    };
    // File numbers do not follow the language index: index 0 has files 8 and 9, while index 9 has
    // 0 and 1. They have to come from the table and cannot be computed. The rows 11 to 14 also end
    // their profile file differently from the rest.
    const Case cases[] = {
        {0, "en_GB", "data/data8.bin", "data/data9.bin", "ActiveEnglishProfile", u"en_GB-ak-cur.res"},
        {9, "da_DK", "data/data0.bin", "data/data1.bin", "ActiveDanishProfile", u"da_DK-ak-cur.res"},
        {10, "en_US", "data/data10.bin", "data/data11.bin", "ActiveEnglishUSProfile", u"en_US-ak-cur.res"},
        {11, "ja_JP", "data/data24.bin", "data/data25.bin", "ActiveJapaneseProfile", u"ja_JP-ak-hpr.res"},
        {12, "zh_CN", "data/data40.bin", "data/data41.bin", "ActiveChineseProfile", u"zh_CN-ak-hpr.res"},
        {13, "zh_TW", "data/data42.bin", "data/data43.bin", "ActiveChineseTProfile", u"zh_TW-ak-hpr.res"},
        {14, "ko_KR", "data/data26.bin", "data/data27.bin", "ActiveKoreanProfile", u"ko_KR-ak-hpr.res"},
        {15, "no_no", "data/data30.bin", "data/data31.bin", "ActiveNorwegianProfile", u"no_no-ak-cur.res"},
        {17, "el_GR", "data/data4.bin", "data/data5.bin", "ActiveGreekProfile", u"el_GR-ak-cur.res"},
        {20, "fr_CA", "data/data18.bin", "data/data19.bin", "ActiveFrenchCanadaProfile", u"fr_CA-ak-cur.res"},
        {21, "pt_BR", "data/data32.bin", "data/data33.bin", "ActivePortugueseBrazilProfile", u"pt_BR-ak-cur.res"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageCode(c.index), c.code) << c.index;
        EXPECT_EQ(FirstDataFileName(c.index), c.first) << c.index;
        EXPECT_EQ(SecondDataFileName(c.index), c.second) << c.index;
        EXPECT_EQ(ActiveProfileValueName(c.index), c.profileValue) << c.index;
        EXPECT_EQ(TrainedProfileFileName(c.index), c.profileFile) << c.index;
    }
}

TEST(Languages, GettersGiveEmptyTextsOutsideTheTable)
{
    for (const int index : {-1, 22, INT_MIN, INT_MAX}) {
        EXPECT_EQ(LanguageCode(index), "") << index;
        EXPECT_EQ(FirstDataFileName(index), "") << index;
        EXPECT_EQ(SecondDataFileName(index), "") << index;
        EXPECT_EQ(ActiveProfileValueName(index), "") << index;
        EXPECT_EQ(TrainedProfileFileName(index), u"") << index;
    }
}

TEST(Languages, TrainerFolder)
{
    EXPECT_EQ(TrainerFolderName(), u"Quillora Trainer");
}

}  // namespace
