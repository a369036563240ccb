/*
 * Chooses the reader or writer for a file by its extension and carries a document between disk and
 * collection. Loading runs from LoadInkFile through ReadOpenFile, which opens the file in the
 * right mode, to ReadInkDocument, which parses into a separate collection and then commits it.
 * Saving runs from SaveInkFile through WriteFile to WriteInkDocument. Extensions are compared
 * exactly, so they must be in lower case by the time they reach the lookups; LoweredFileExtension
 * sees to that for both entry points.
 */
#include "ink/formats/InkFileDispatch.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <vector>

#include "ink/FileUtilities.h"
#include "ink/PageCollection.h"
#include "ink/RichTextStreamer.h"
#include "ink/formats/InkExchangeFormat.h"
#include "ink/formats/LoadCommit.h"
#include "ink/formats/NativeDocument.h"
#include "ink/formats/NpdFormat.h"
#include "ink/formats/UnipenFormat.h"
#include "ink/text/NumberText.h"
#include "ink/text/SafeWideFileSave.h"
#include "ink/text/TextModeStreams.h"

namespace {

using InkFileWriter = void (*)(const PageCollection& collection, std::ostream& out);

struct InkFileWriterEntry {
    std::string_view extension;
    InkFileWriter write;
};

// Every other extension, none included, writes the native document.
constexpr InkFileWriterEntry kExchangeWriters[] = {
    {"unp", &WriteUnipenFile},
    {"fpd", &WriteFpdFile},
    {"ink", &WriteInkExchangeFile},
    {"npd", &WriteNpdFile},
};

// Returns null for the native document, which the callers take as their signal for binary mode and
// the native writer.
const InkFileWriterEntry* FindExchangeWriter(std::string_view extension)
{
    for (const InkFileWriterEntry& entry : kExchangeWriters) {
        if (entry.extension == extension) {
            return &entry;
        }
    }
    return nullptr;
}

bool ReadOpenFile(PageCollection& open, const std::filesystem::path& path, const std::string& extension,
                  bool append, RichTextStreamer* richText, const LanguageInstalledTest& isLanguageInstalled)
{
    // The mode has to be known before opening, because text and binary files use different stream
    // classes.
    if (LoadModeOf(extension) == InkFileMode::kText) {
        TextModeInputFile file;
        return file.Open(path) &&
               ReadInkDocument(open, file.Stream(), extension, append, richText, isLanguageInstalled);
    }
    std::ifstream file(path, std::ios::in | std::ios::binary);
    ImbueClassic(file);
    return file.is_open() && ReadInkDocument(open, file, extension, append, richText, isLanguageInstalled);
}

bool ReadWithReader(const InkFileReaderEntry& reader, PageCollection& loaded, std::istream& in,
                    const LanguageInstalledTest& isLanguageInstalled)
{
    // An entry with a language-aware reader uses that one, even if it also has a plain one. An
    // entry with neither fails the load.
    if (reader.readWithLanguages != nullptr) {
        return reader.readWithLanguages(loaded, in, isLanguageInstalled);
    }
    return reader.read != nullptr && reader.read(loaded, in);
}

bool WriteFile(const PageCollection& collection, const std::filesystem::path& path, const std::string& extension,
               RichTextStreamer* richText)
{
    if (SaveModeOf(extension) == InkFileMode::kText) {
        TextModeOutputFile file;
        if (!file.Open(path)) {
            return false;
        }
        WriteInkDocument(collection, file.Stream(), extension, richText);
        // The stream state is taken before closing. Close comes first in the return so that the
        // file is closed even when writing failed, and both must succeed.
        const bool clean = file.Stream().good();
        return file.Close() && clean;
    }
    std::ofstream file(path, std::ios::out | std::ios::binary | std::ios::trunc);
    ImbueClassic(file);
    if (!file.is_open()) {
        return false;
    }
    WriteInkDocument(collection, file, extension, richText);
    // Closing writes out what is still buffered, so the state is tested afterwards; a full disk
    // may show only here.
    file.close();
    return file.good();
}

}  // namespace

// Only A to Z are changed, whatever the locale, so "INK" becomes "ink" and other characters stay
// as they are.
std::string LoweredFileExtension(const std::filesystem::path& path)
{
    std::string extension = GetFileExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](char ch) { return (ch >= 'A' && ch <= 'Z') ? static_cast<char>(ch - 'A' + 'a') : ch; });
    return extension;
}

// Loading goes by the reader table and saving by the writer table, so an extension with a reader
// but no exchange writer may load as text and still be saved as binary.
InkFileMode LoadModeOf(std::string_view extension)
{
    const InkFileReaderEntry* reader = FindInkFileReader(extension);
    return reader != nullptr ? reader->mode : InkFileMode::kBinary;
}

InkFileMode SaveModeOf(std::string_view extension)
{
    return FindExchangeWriter(extension) != nullptr ? InkFileMode::kText : InkFileMode::kBinary;
}

bool ReadInkDocument(PageCollection& open, std::istream& in, std::string_view extension, bool append,
                     RichTextStreamer* richText, const LanguageInstalledTest& isLanguageInstalled)
{
    // Parsing fills a collection of its own, made with the open document's content factory. A
    // failed read therefore returns before the open document is handed to the commit.
    PageCollection loaded(open.ContentFactory());
    std::optional<std::string> nativeRichText;
    const InkFileReaderEntry* reader = FindInkFileReader(extension);
    const bool read = reader != nullptr ? ReadWithReader(*reader, loaded, in, isLanguageInstalled) : ReadTavloFile(loaded, in, nativeRichText);
    if (!read || !CommitLoadedDocument(open, loaded, append)) {
        return false;
    }
    // Only the native reader can fill this text. It is passed on after the commit, so a refused
    // document leaves the rich text alone.
    if (nativeRichText.has_value() && richText != nullptr) {
        std::istringstream rtf(*nativeRichText, std::ios::in | std::ios::binary);
        richText->ReadRtf(rtf);
    }
    return true;
}

void WriteInkDocument(const PageCollection& collection, std::ostream& out, std::string_view extension,
                      RichTextStreamer* richText)
{
    if (const InkFileWriterEntry* writer = FindExchangeWriter(extension)) {
        writer->write(collection, out);
        return;
    }
    // The rich text follows the native document in the same stream, so the order is part of the
    // format. Nothing is returned; callers learn of failure from the stream's state.
    WriteTavloFile(collection, out);
    if (out.good() && richText != nullptr) {
        richText->WriteRtf(out);
    }
}

bool PageCollection::LoadInkFile(const std::filesystem::path& path, bool append, RichTextStreamer* richText,
                                 const std::vector<std::string>& importableExtensions,
                                 const LanguageInstalledTest& isLanguageInstalled)
{
    const std::string extension = LoweredFileExtension(path);
    // The list is searched with the lowered extension, so its entries must be in lower case to
    // match. This comes before the file itself is looked at.
    if (std::find(importableExtensions.begin(), importableExtensions.end(), extension) ==
        importableExtensions.end()) {
        return false;
    }
    // Only regular files: a folder reads nothing, and a pipe or device could
    // block or never end.
    std::error_code error;
    // The overload with an error code does not throw on a failing lookup; a missing file ends up
    // here as false.
    if (!std::filesystem::is_regular_file(path, error)) {
        return false;
    }
    return ReadOpenFile(*this, path, extension, append, richText, isLanguageInstalled);
}

bool PageCollection::SaveInkFile(const std::filesystem::path& path, RichTextStreamer* richText) const
{
    const std::string extension = LoweredFileExtension(path);
    // The extension comes from the final path, not from the temporary one the writer is given, so
    // the format does not depend on how the temporary file is named.
    return SaveFileSafely(path, [&](const std::filesystem::path& temporary) {
        return WriteFile(*this, temporary, extension, richText);
    });
}
