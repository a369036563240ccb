/*
 * Maps a file extension to the function that reads it and the mode its stream is opened in, all
 * from one constant table. A caller looks the extension up, opens the stream in the entry's mode
 * and calls whichever of the two reader pointers is set. The table has static storage, so the span
 * and the entry pointers handed out stay valid for the whole run.
 */
#include "ink/formats/InkFileReaders.h"

#include <array>

#include "ink/formats/AnotoPenData.h"
#include "ink/formats/DhwReader.h"
#include "ink/formats/DndReader.h"
#include "ink/formats/DntReader.h"
#include "ink/formats/EliReader.h"
#include "ink/formats/InkExchangeFormat.h"
#include "ink/formats/IrxReader.h"
#include "ink/formats/NpdFormat.h"
#include "ink/formats/PenFileReader.h"
#include "ink/formats/PntReader.h"
#include "ink/formats/PsInkReader.h"
#include "ink/formats/SvgInkReader.h"
#include "ink/formats/TopReader.h"
#include "ink/formats/UnipenFormat.h"

namespace {

// One line per format; a new reader adds its line (and the include of its
// header above). The pen-device readers come before the exchange formats.
constexpr std::array kReaders{
    InkFileReaderEntry{"pen", InkFileMode::kText, nullptr, &ReadPenFile},
    InkFileReaderEntry{"svg", InkFileMode::kText, &ReadSvgInkFile},
    InkFileReaderEntry{"irx", InkFileMode::kText, &ReadIrxFile},
    InkFileReaderEntry{"pnt", InkFileMode::kBinary, &ReadPntFile},
    InkFileReaderEntry{"dhw", InkFileMode::kBinary, &ReadDhwFile},
    InkFileReaderEntry{"dnd", InkFileMode::kBinary, &ReadDndFile},
    InkFileReaderEntry{"dnt", InkFileMode::kBinary, &ReadDntFile},
    InkFileReaderEntry{"top", InkFileMode::kBinary, &ReadTopFile},
    InkFileReaderEntry{"ps", InkFileMode::kText, &ReadPsInkFile},
    InkFileReaderEntry{"eli", InkFileMode::kBinary, &ReadEliFile},
    InkFileReaderEntry{"pgd", InkFileMode::kBinary, &ReadPgdFile},
    InkFileReaderEntry{"pgc", InkFileMode::kBinary, &ReadPgcFile},
    InkFileReaderEntry{"fpd", InkFileMode::kText, &ReadFpdFile},
    InkFileReaderEntry{"unp", InkFileMode::kText, &ReadUnipenFile},
    InkFileReaderEntry{"ink", InkFileMode::kText, &ReadInkFileSizedToPoints},
    InkFileReaderEntry{"npd", InkFileMode::kText, &ReadNpdFile},
};

}  // namespace

std::span<const InkFileReaderEntry> InkFileReaders() { return kReaders; }

// Compares byte for byte, so the extension has to come in lowered and without its dot: "svg" finds
// its entry, while "SVG" and ".svg" give null.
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
    // These two have no table entry, so FindInkFileReader returns null for them and the list has
    // to name them itself.
    std::vector<std::string> extensions{"tavlo", "nik"};
    for (const InkFileReaderEntry& entry : kReaders) {
        extensions.emplace_back(entry.extension);
    }
    return extensions;
}
