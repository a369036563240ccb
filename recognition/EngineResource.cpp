/*
 * Gives the engine a read callback with the open file as its context, so the engine pulls the data
 * block by block.
 */
#include "recognition/EngineResource.h"

#include <cstdio>
#include <string>
#include <system_error>

#include "recognition/EngineFunctions.h"

namespace {

size_t ReadPlainBlock(void* buffer, size_t size, void* context)
{
    return std::fread(buffer, 1, size, static_cast<std::FILE*>(context));
}

// Unscrambling is per byte and position-independent, so any chunk size works.
size_t ReadScrambledBlock(void* buffer, size_t size, void* context)
{
    // Only the bytes really read are unscrambled; a short last block leaves the rest of the buffer
    // alone.
    const size_t count = ReadPlainBlock(buffer, size, context);
    kxUnscrambleBytes(buffer, count);
    return count;
}

bool IsScrambledName(const std::string& path)
{
    constexpr std::string_view suffix = ".bin";
    return path.size() > suffix.size() && path.ends_with(suffix);
}

}  // namespace

KxObject LoadEngineResource(KxEngine engine, const std::filesystem::path& path)
{
    std::error_code error;
    // On some platforms fopen succeeds on a folder, so the check comes first.
    if (std::filesystem::is_directory(path, error)) {
        return nullptr;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        return nullptr;
    }
    const KxReadCallback read = IsScrambledName(path.native()) ? ReadScrambledBlock : ReadPlainBlock;
    const KxObject object = EngineFunctions().loadObject(engine, read, file);
    // The callbacks read from the file, so it stays open until loadObject returns.
    std::fclose(file);
    return object;
}
