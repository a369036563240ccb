/*
 * Replaces a file by writing a temporary one beside it and renaming that over the target.
 * SaveFileSafely creates the temporary, runs the caller's writer, carries over the old permission
 * bits and renames, in that order. SaveWideTextFile supplies a writer that opens a wide stream on
 * the temporary path and checks its state.
 */
#include "ink/text/SafeWideFileSave.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <random>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "ink/text/WideFileStreams.h"

namespace {

constexpr int kCreateAttempts = 16;

std::string RandomSuffix(std::random_device& random)
{
    constexpr std::array<char, 16> kDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                           '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};
    // Two draws are combined into 64 bits, which become 16 hexadecimal digits, lowest four bits
    // first.
    std::uint64_t bits = (static_cast<std::uint64_t>(random()) << 32) ^ random();
    std::string suffix;
    for (int digit = 0; digit < 16; ++digit) {
        suffix.push_back(kDigits[bits & 0xf]);
        bits >>= 4;
    }
    return suffix;
}

// Next to the target so the rename stays within one file system. The name
// cannot be guessed and the file is created exclusively, so nobody else's file
// is ever written or replaced through it. Empty when none could be made.
std::filesystem::path CreateTemporaryBeside(const std::filesystem::path& path)
{
    std::random_device random;
    for (int attempt = 0; attempt < kCreateAttempts; ++attempt) {
        std::filesystem::path temporary = path.parent_path();
        temporary /= "." + path.filename().string() + "." + RandomSuffix(random) + ".tmp";
        // O_EXCL makes the call fail when the name already exists instead of opening that file;
        // the process umask still narrows the 0666 mode.
        const int descriptor = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0) {
            ::close(descriptor);
            // The empty file stays behind to hold the name until the writer opens it.
            return temporary;
        }
        // Only a name collision can be cured by another name; a missing folder, for example, would
        // fail every attempt.
        if (errno != EEXIST) {
            break;
        }
    }
    return {};
}

void KeepPermissionsOf(const std::filesystem::path& target, const std::filesystem::path& temporary)
{
    struct stat old {};
    // Without an old regular file the temporary keeps the mode it was created with. The mask drops
    // the file type bits from st_mode.
    if (::stat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) {
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    }
}

}  // namespace

bool SaveFileSafely(const std::filesystem::path& path,
                    const std::function<bool(const std::filesystem::path& temporary)>& write)
{
    if (path.empty() || !path.has_filename()) {
        return false;
    }
    const std::filesystem::path temporary = CreateTemporaryBeside(path);
    if (temporary.empty()) {
        return false;
    }
    std::error_code error;
    if (write(temporary)) {
        // Done before the rename, while the file still has its temporary name.
        KeepPermissionsOf(path, temporary);
        std::filesystem::rename(temporary, path, error);
        if (!error) {
            return true;
        }
    }
    // Reached after a failed write or a failed rename. The error of the removal itself is not
    // looked at, since the result is false either way.
    std::filesystem::remove(temporary, error);
    return false;
}

bool SaveWideTextFile(const std::filesystem::path& path,
                      const std::function<void(std::basic_ostream<char16_t>&)>& write)
{
    return SaveFileSafely(path, [&write](const std::filesystem::path& temporary) {
        WideOutputFile out;
        OpenWideOutputFile(out, temporary);
        if (!out.IsOpen()) {
            return false;
        }
        write(out);
        const bool streamClean = !out.fail() && !out.bad();
        // Close comes first in the condition so that it runs even when the stream has failed.
        return out.Close() && streamClean;
    });
}
