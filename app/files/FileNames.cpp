/*
 * Finds free file names and creates temporary files. UniqueFileName and its 8-bit twin only test
 * names and create nothing, while the TempFileName pair creates the file in the same step that
 * claims the name. Temporary files go into a folder that PrivateTempFolder checks on every call,
 * and the caller has to remove them. Failures come back as an empty string.
 */
#include "app/files/FileNames.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileInfo>

#include "app/files/PathText.h"
#include "ink/FileUtilities.h"

namespace {

// With "a.rtf" and "a1.rtf" taken, the loop tries "a1.rtf", then "a2.rtf", and returns the latter.
// The number function is passed in because the two text types format integers differently.
template <typename Text, typename Exists>
Text FirstFreeName(const Text& stem, const Text& extension, Exists exists, Text (*number)(int))
{
    Text candidate = stem + extension;
    for (int n = 1; exists(candidate); ++n) {
        candidate = stem + number(n) + extension;
        // Leaving here keeps ++n from overflowing; the last candidate still gets its own test.
        if (n == INT_MAX) {
            return exists(candidate) ? Text() : candidate;
        }
    }
    return candidate;
}

QString QNumber(int n)
{
    return QString::number(n);
}

std::string StdNumber(int n)
{
    return std::to_string(n);
}

// A folder only we can enter: a real folder (no link), ours, mode exactly 0700.
bool IsPrivateFolder(const std::string& folder)
{
    // lstat looks at a link itself, so a link to a folder fails S_ISDIR. The mask 07777 also
    // covers the set-id and sticky bits: 0700 passes, 0755 and 02700 do not.
    struct stat info {};
    return ::lstat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && info.st_uid == ::geteuid() &&
           (info.st_mode & 07777) == 0700;
}

std::string MakeFallbackFolder()
{
    std::error_code error;
    std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error || base.empty()) {
        base = "/tmp";
    }
    std::string pattern = (base / "quillora-tavlo-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so it needs a writable buffer, and it makes
    // the folder with mode 0700.
    if (::mkdtemp(pattern.data()) == nullptr) {
        return {};
    }
    return pattern;
}

// The private temporary folder with a trailing "/", or empty.
std::string PrivateTempFolder()
{
    if (const char* runtime = std::getenv("XDG_RUNTIME_DIR"); runtime != nullptr && runtime[0] == '/') {
        // The result of mkdir is ignored because the folder usually exists from an earlier run;
        // the check that follows decides in either case.
        const std::string folder = std::string(runtime) + "/quillora-tavlo";
        ::mkdir(folder.c_str(), 0700);
        if (IsPrivateFolder(folder)) {
            return folder + "/";
        }
    }
    static std::mutex mutex;
    static std::string fallback;
    // The lock covers both the test and the replacement, so two threads cannot each make a folder.
    // A fallback that was deleted or had its mode changed meanwhile is replaced by a new one.
    const std::lock_guard<std::mutex> lock(mutex);
    if (fallback.empty() || !IsPrivateFolder(fallback)) {
        fallback = MakeFallbackFolder();
    }
    return fallback.empty() ? std::string() : fallback + "/";
}

// Creates the file exclusively: 1 made, 0 taken (try the next name), -1 failed.
int CreateExclusively(const std::string& path)
{
    // O_EXCL joins the test for existence and the creation into one step, so two processes cannot
    // both get the same name.
    const int descriptor = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor >= 0) {
        ::close(descriptor);
        return 1;
    }
    return errno == EEXIST || errno == ELOOP ? 0 : -1;
}

std::string CreateTempFile(const std::string& name, const std::string& extension)
{
    const std::string folder = PrivateTempFolder();
    // A "/" in the name could lead out of the private folder, so such a name is refused.
    if (folder.empty() || name.empty() || name.find('/') != std::string::npos) {
        return {};
    }
    const std::string stem = folder + name;
    // The counter is wider than int so that it can step past INT_MAX and end the loop.
    for (long long n = 0; n <= INT_MAX; ++n) {
        const std::string candidate = n == 0 ? stem + extension : stem + std::to_string(n) + extension;
        const int made = CreateExclusively(candidate);
        if (made == 1) {
            return candidate;
        }
        // A failure other than a taken name, such as a full disk, ends the search at once instead
        // of trying further numbers.
        if (made < 0) {
            return {};
        }
    }
    return {};
}

} // namespace

QString UniqueFileName(const QString& stem, const QString& extension)
{
    return FirstFreeName<QString>(
        stem, extension, [](const QString& path) { return FileExists(ToPath(path)); }, &QNumber);
}

std::string UniqueFileNameA(const std::string& stem, const std::string& extension)
{
    return FirstFreeName<std::string>(
        stem, extension, [](const std::string& path) { return FileExists(std::filesystem::path(path)); },
        &StdNumber);
}

QString TempFileName(const QString& name, const QString& extension)
{
    return QString::fromStdString(CreateTempFile(name.toStdString(), extension.toStdString()));
}

std::string TempFileNameA(const std::string& name, const std::string& extension)
{
    return CreateTempFile(name, extension);
}

// "notes.v2.pen" becomes "notes.v2", and ".pen" becomes empty.
void StripExtension(QString& path)
{
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    if (dot >= 0) {
        path.truncate(dot);
    }
}

// Unlike FileExists this does not open the file, so an unreadable file still counts as existing.
bool FileExistsByFind(const QString& path)
{
    return !path.isEmpty() && QFileInfo::exists(path);
}
