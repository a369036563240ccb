#include "ink/formats/InkFileReaders.h"

#include <array>

#include "ink/formats/AnotoPenData.h"
#include "ink/formats/InkExchangeFormat.h"
#include "ink/formats/NpdFormat.h"
#include "ink/formats/UnipenFormat.h"

namespace {

// One line per format; a new reader adds its line (and the include of its
// header above). The pen-device readers come before the exchange formats.
constexpr std::array kReaders{
    InkFileReaderEntry{"pgd", InkFileMode::kBinary, &ReadPgdFile},
    InkFileReaderEntry{"pgc", InkFileMode::kBinary, &ReadPgcFile},
    InkFileReaderEntry{"fpd", InkFileMode::kText, &ReadFpdFile},
    InkFileReaderEntry{"unp", InkFileMode::kText, &ReadUnipenFile},
    InkFileReaderEntry{"ink", InkFileMode::kText, &ReadInkFileSizedToPoints},
    InkFileReaderEntry{"npd", InkFileMode::kText, &ReadNpdFile},
};

}  // namespace

std::span<const InkFileReaderEntry> InkFileReaders() { return kReaders; }

const InkFileReaderEntry* FindInkFileReader(std::string_view extension)
{
    for (const InkFileReaderEntry& entry : kReaders) {
        if (entry.extension == extension) {
            return &entry;
        }
    }
    return nullptr;
}

std::vector<std::string> ImportableInkFileExtensions()
{
    std::vector<std::string> extensions{"tavlo", "nik"};
    for (const InkFileReaderEntry& entry : kReaders) {
        extensions.emplace_back(entry.extension);
    }
    return extensions;
}
