/*
 * Fills a program folder with a charset file and, for each language, a model and a word list where
 * their sources are installed. Sources are packed into resource bytes, scrambled and written
 * through a temporary file; models are also parsed as a check before scrambling. The on-line model
 * is read once at the start and copied for the languages flagged for it, empty bytes meaning that
 * they use Tesseract. A failure in one language does not stop the others: problems are gathered in
 * the report.
 */
#include "engine/resources/ResourceBuilder.h"

#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/core/ResourceFormat.h"

namespace engine {

namespace {

constexpr const char* kCharsetName = "res/ISO-10646-UCS-2.charset";
constexpr const char* kOnlineNetworkName = "online-latin.net";
constexpr const char* kOnlineCharacterModelName = "online-latin.clm";

// Number 8 gives data/data8.bin below the folder.
std::filesystem::path DataFile(const std::filesystem::path& folder, int number)
{
    return folder / "data" / ("data" + std::to_string(number) + ".bin");
}

// Word lists as Debian ships them: one word a line, possessives included; the
// possessive forms add nothing the rescoring can use.
std::vector<std::string> ReadWordList(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        // With Windows line ends getline leaves the carriage return. It has to go first, or blank
        // lines would not look empty and the possessive ending would not be found.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.find('\t') != std::string::npos) {
            continue;
        }
        // Drops "dog's", but keeps a line that is just the two characters of the ending.
        if (line.size() > 2 && line.compare(line.size() - 2, 2, "'s") == 0) {
            continue;
        }
        words.push_back(line);
    }
    return words;
}

// The error_code form does not throw, and a file that is already absent is no problem, so callers
// may use this without looking first.
void RemoveStale(const std::filesystem::path& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// The on-line recogniser's resource, or empty (with a problem reported) when
// its files are missing or unusable.
std::string ReadOnlineModel(const BuildFolders& folders, BuildReport& report)
{
    std::string network, characters;
    if (!ReadWholeFile(folders.onlineModelFolder / kOnlineNetworkName, network) ||
        !ReadWholeFile(folders.onlineModelFolder / kOnlineCharacterModelName, characters)) {
        report.problems.push_back("cannot read the on-line model in " + folders.onlineModelFolder.string());
        return {};
    }
    std::string online = MakeOnlineModelResource(network, characters);
    // Checked once here, so an unusable on-line model gives one problem and its languages fall
    // back to Tesseract.
    if (!ParseResource(online)) {
        report.problems.push_back("unusable on-line model in " + folders.onlineModelFolder.string());
        return {};
    }
    return online;
}

// The first word list of the language that is installed, as its second data
// file; without one, a stale second file is removed.
void BuildWordList(const LanguageSource& language, const BuildFolders& folders, const std::filesystem::path& second,
                   BuildReport& report)
{
    // Stays false both when no list can be read and when writing fails. In either case the old
    // second file goes, so a new model is not left beside an earlier list.
    bool haveWords = false;
    for (const char* name : language.wordLists) {
        std::string text;
        if (!ReadWholeFile(folders.wordListFolder / name, text)) {
            continue;
        }
        std::string words = MakeWordListResource(ReadWordList(text));
        ScrambleInPlace(words);
        haveWords = WriteFileAtomically(second, words);
        if (!haveWords) {
            report.problems.push_back("cannot write " + second.string());
        }
        // The first readable list settles it, even if writing it failed. For en_CA,
        // british-english is tried only when canadian-english cannot be read.
        break;
    }
    if (!haveWords) {
        RemoveStale(second);
    }
}

// The language's model (Tesseract's, or the on-line one when it serves the
// language) and word list; a language whose model is missing or unusable gets
// neither file.
void BuildLanguage(const LanguageSource& language, const BuildFolders& folders, const std::string& online,
                   BuildReport& report)
{
    const std::filesystem::path first = DataFile(folders.programFolder, language.firstDataNumber);
    // The word list takes the number after the model's: en_GB has 8, so its files are data8.bin
    // and data9.bin.
    const std::filesystem::path second = DataFile(folders.programFolder, language.firstDataNumber + 1);
    std::string model;
    const bool readsOnline = language.onlineRecognizer && !online.empty();
    // A missing Tesseract model means the language is not installed, so it is not reported as a
    // problem. Both files are removed, since a word list without its model is not kept.
    if (!readsOnline &&
        !ReadWholeFile(folders.tessdataFolder / (std::string(language.tesseractModel) + ".traineddata"), model)) {
        RemoveStale(first);
        RemoveStale(second);
        return;
    }
    // The on-line bytes are copied, because scrambling changes them in place and the next language
    // needs them unscrambled.
    std::string bytes = readsOnline ? online : MakeModelResource(language.tesseractModel, model);
    if (!ParseResource(bytes)) {
        report.problems.push_back(std::string("unusable model ") + language.tesseractModel);
        RemoveStale(first);
        RemoveStale(second);
        return;
    }
    ScrambleInPlace(bytes);
    // On failure nothing has replaced the earlier model, so it and its word list stay as they
    // were.
    if (!WriteFileAtomically(first, bytes)) {
        report.problems.push_back("cannot write " + first.string());
        return;
    }
    // The language counts as built once its model is written; trouble with the word list
    // afterwards shows only among the problems.
    report.languagesBuilt.push_back(language.code);
    BuildWordList(language, folders, second, report);
}


}  // namespace

// Built on the first call and then shared for the life of the program. Each first number is even
// and used once, which leaves the odd number after it free for the word list; a new row must keep
// to this.
const std::vector<LanguageSource>& LanguageSources()
{
    static const std::vector<LanguageSource> sources{
        {"en_GB", 8, "eng", {"british-english"}, true},
        {"fr_FR", 20, "fra", {"french"}},
        {"de_DE", 2, "deu", {"ngerman"}},
        {"it_IT", 22, "ita", {"italian"}},
        {"es_ES", 12, "spa", {"spanish"}},
        {"sv_SE", 38, "swe", {"swedish"}},
        {"pt_PT", 34, "por", {"portuguese"}},
        {"nl_NL", 28, "nld", {"dutch"}},
        {"fi_FI", 16, "fin", {}},
        {"da_DK", 0, "dan", {"danish"}},
        {"en_US", 10, "eng", {"american-english"}, true},
        {"ja_JP", 24, "jpn", {}},
        {"zh_CN", 40, "chi_sim", {}},
        {"zh_TW", 42, "chi_tra", {}},
        {"ko_KR", 26, "kor", {}},
        {"no_no", 30, "nor", {"bokmaal", "nynorsk"}},
        {"ru_RU", 36, "rus", {}},
        {"el_GR", 4, "ell", {}},
        {"en_CA", 6, "eng", {"canadian-english", "british-english"}, true},
        {"es_MX", 14, "spa", {"spanish"}},
        {"fr_CA", 18, "fra", {"french"}},
        {"pt_BR", 32, "por", {"brazilian"}},
    };
    return sources;
}

// The caller's string is replaced only on success and is left untouched on failure.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream content;
    content << in.rdbuf();
    // Only a real read error counts. An empty file makes the insertion above fail on the output
    // stream, not on this one, so it is read successfully as an empty string.
    if (in.bad()) {
        return false;
    }
    bytes = std::move(content).str();
    return true;
}

bool WriteFileAtomically(const std::filesystem::path& path, const std::string& bytes)
{
    std::error_code error;
    // An error here is not checked, because opening the temporary then fails and is caught below.
    std::filesystem::create_directories(path.parent_path(), error);
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closing flushes the last bytes, so a full disk may show only now; the stream must be
        // checked after it. The file must also be closed before Windows can rename it.
        out.close();
        if (!out) {
            RemoveStale(temporary);
            return false;
        }
    }
    // The temporary lies beside the target, so the rename stays within one folder and does not
    // turn into a copy between drives.
    std::filesystem::rename(temporary, path, error);
    if (error) {
        RemoveStale(temporary);
        return false;
    }
    return true;
}

BuildReport BuildProgramFolder(const BuildFolders& folders)
{
    BuildReport report;
    if (!WriteFileAtomically(folders.programFolder / kCharsetName, MakeCharsetResource())) {
        report.problems.push_back("cannot write " + (folders.programFolder / kCharsetName).string());
    }
    // An empty folder path means no on-line model is wanted and reports nothing, whereas a given
    // folder that cannot be read adds a problem.
    const std::string online = folders.onlineModelFolder.empty() ? std::string() : ReadOnlineModel(folders, report);
    for (const LanguageSource& language : LanguageSources()) {
        BuildLanguage(language, folders, online, report);
    }
    return report;
}

}  // namespace engine
