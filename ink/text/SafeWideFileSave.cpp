#include "ink/text/SafeWideFileSave.h"

#include <string>
#include <system_error>

#include <unistd.h>

#include "ink/text/WideFileStreams.h"

namespace {

// Next to the target so the rename stays within one file system; the process id
// keeps two programs saving at once from sharing a temporary file.
std::filesystem::path TemporaryPathFor(const std::filesystem::path& path)
{
    std::filesystem::path temporary = path;
    temporary += ".tmp" + std::to_string(::getpid());
    return temporary;
}

}  // namespace

bool SaveWideTextFile(const std::filesystem::path& path,
                      const std::function<void(std::basic_ostream<char16_t>&)>& write)
{
    if (path.empty() || !path.has_filename()) {
        return false;
    }
    const std::filesystem::path temporary = TemporaryPathFor(path);
    bool written = false;
    {
        WideOutputFile out;
        OpenWideOutputFile(out, temporary);
        if (out.IsOpen()) {
            write(out);
            const bool streamClean = !out.fail() && !out.bad();
            written = out.Close() && streamClean;
        }
    }
    std::error_code error;
    if (written) {
        std::filesystem::rename(temporary, path, error);
        if (!error) {
            return true;
        }
    }
    std::filesystem::remove(temporary, error);
    return false;
}
