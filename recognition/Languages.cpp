/*
 * Answers questions about a language by looking up its row in one constant table, where the row's
 * position is the language index. The text getters go through Find, which turns an index outside
 * the table into a null pointer, and they turn that into an empty view. The profile file name is
 * built from the language code, while the installation check joins a data file name to the program
 * folder and asks the disk. The table is constant, so the calls need no order.
 */
#include "recognition/Languages.h"

#include <array>

#include "ink/FileUtilities.h"

namespace {

// One table row; its views point at string literals, which live as long as the program.
struct Language {
    std::string_view code;
    std::string_view firstDataFile;
    std::string_view secondDataFile;
    std::string_view activeProfileValue;
};

// Indexed by language index; the engine's file numbers follow its own order.
constexpr std::array<Language, kLanguageCount> kLanguages = {{
    {"en_GB", "data/data8.bin", "data/data9.bin", "ActiveEnglishProfile"},
    {"fr_FR", "data/data20.bin", "data/data21.bin", "ActiveFrenchProfile"},
    {"de_DE", "data/data2.bin", "data/data3.bin", "ActiveGermanProfile"},
    {"it_IT", "data/data22.bin", "data/data23.bin", "ActiveItalianProfile"},
    {"es_ES", "data/data12.bin", "data/data13.bin", "ActiveSpanishProfile"},
    {"sv_SE", "data/data38.bin", "data/data39.bin", "ActiveSwedishProfile"},
    {"pt_PT", "data/data34.bin", "data/data35.bin", "ActivePortugueseProfile"},
    {"nl_NL", "data/data28.bin", "data/data29.bin", "ActiveDutchProfile"},
    {"fi_FI", "data/data16.bin", "data/data17.bin", "ActiveFinnishProfile"},
    {"da_DK", "data/data0.bin", "data/data1.bin", "ActiveDanishProfile"},
    {"en_US", "data/data10.bin", "data/data11.bin", "ActiveEnglishUSProfile"},
    {"ja_JP", "data/data24.bin", "data/data25.bin", "ActiveJapaneseProfile"},
    {"zh_CN", "data/data40.bin", "data/data41.bin", "ActiveChineseProfile"},
    {"zh_TW", "data/data42.bin", "data/data43.bin", "ActiveChineseTProfile"},
    {"ko_KR", "data/data26.bin", "data/data27.bin", "ActiveKoreanProfile"},
    {"no_no", "data/data30.bin", "data/data31.bin", "ActiveNorwegianProfile"},  // lower case as the engine names it
    {"ru_RU", "data/data36.bin", "data/data37.bin", "ActiveRussianProfile"},
    {"el_GR", "data/data4.bin", "data/data5.bin", "ActiveGreekProfile"},
    {"en_CA", "data/data6.bin", "data/data7.bin", "ActiveEnglishCanadaProfile"},
    {"es_MX", "data/data14.bin", "data/data15.bin", "ActiveSpanishMexicoProfile"},
    {"fr_CA", "data/data18.bin", "data/data19.bin", "ActiveFrenchCanadaProfile"},
    {"pt_BR", "data/data32.bin", "data/data33.bin", "ActivePortugueseBrazilProfile"},
}};

// Positions in kLanguages, both ends included: inserting or moving rows at or before them means
// changing these two as well.
constexpr int kFirstHandPrintLanguage = 11;  // ja_JP to ko_KR use the hand-print profile
constexpr int kLastHandPrintLanguage = 14;

bool IsLanguageIndex(int index)
{
    return index >= 0 && index < kLanguageCount;
}

// Null for an index outside the table, so callers test the pointer before reading a field.
const Language* Find(int index)
{
    return IsLanguageIndex(index) ? &kLanguages[static_cast<std::size_t>(index)] : nullptr;
}

// Turns each char into one UTF-16 unit without decoding, which is right only for ASCII text such
// as the language codes.
std::u16string Widen(std::string_view ascii)
{
    return std::u16string(ascii.begin(), ascii.end());
}

}  // namespace

std::string_view LanguageCode(int index)
{
    const Language* language = Find(index);
    return language != nullptr ? language->code : std::string_view();
}

std::string_view FirstDataFileName(int index)
{
    const Language* language = Find(index);
    return language != nullptr ? language->firstDataFile : std::string_view();
}

std::string_view SecondDataFileName(int index)
{
    const Language* language = Find(index);
    return language != nullptr ? language->secondDataFile : std::string_view();
}

std::string_view ActiveProfileValueName(int index)
{
    const Language* language = Find(index);
    return language != nullptr ? language->activeProfileValue : std::string_view();
}

std::u16string TrainedProfileFileName(int index)
{
    if (!IsLanguageIndex(index)) {
        return {};
    }
    const bool handPrint = index >= kFirstHandPrintLanguage && index <= kLastHandPrintLanguage;
    // Index 10 gives en_US-ak-cur.res, index 11 gives ja_JP-ak-hpr.res.
    return Widen(LanguageCode(index)) + (handPrint ? u"-ak-hpr.res" : u"-ak-cur.res");
}

std::u16string TrainerFolderName()
{
    return u"Quillora Trainer";
}

bool IsLanguageInstalled(int index)
{
    // Without this test an empty name would go into the path. Past it, only the first data file is
    // looked for; a missing second one does not change the answer.
    if (!IsLanguageIndex(index)) {
        return false;
    }
    return FileExists(ProgramFilePath(FirstDataFileName(index)));
}
