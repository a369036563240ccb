// Build-time generator: reads the string table's source files and writes the
// C++ file that compiles them into the program.
//
//   generate_string_table OUTPUT.cpp SOURCE.tsv...
//
// Fails (exit status 1, message "file:line: what") on a malformed line or a
// number given twice; writes the output only when its content changes, so an
// unchanged table recompiles nothing.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "res/generator/StringTableSource.h"

namespace {

struct Located {
    string_table_source::Entry entry;
    std::string file;
};

bool ReadFile(const std::filesystem::path& path, std::string& content)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    content.assign(std::istreambuf_iterator<char>(in), {});
    return !in.bad();
}

std::string Generate(const std::map<int, Located>& table)
{
    std::string out = "// Generated from res/strings/*.tsv by generate_string_table. Do not edit.\n"
                      "#include \"res/StringTableData.h\"\n\n";
    if (table.empty()) {
        out += "const std::span<const StringTableEntry> kStringTableEntries;\n";
        return out;
    }
    out += "namespace {\n\nconstexpr StringTableEntry kEntries[] = {\n";
    for (const auto& [id, located] : table) {
        out += "    {" + std::to_string(id) + ", {u\"" + string_table_source::CppLiteral(located.entry.text) + "\", " +
               std::to_string(located.entry.text.size()) + "}},  // " + located.file + ":" +
               std::to_string(located.entry.line) + "\n";
    }
    out += "};\n\n}  // namespace\n\nconst std::span<const StringTableEntry> kStringTableEntries(kEntries);\n";
    return out;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::cerr << "usage: generate_string_table OUTPUT.cpp SOURCE.tsv...\n";
        return 1;
    }
    std::map<int, Located> table;
    for (int i = 2; i < argc; ++i) {
        const std::filesystem::path path = argv[i];
        const std::string name = path.filename().string();
        std::string content;
        if (!ReadFile(path, content)) {
            std::cerr << path.string() << ": cannot be read\n";
            return 1;
        }
        const string_table_source::ParseResult parsed = string_table_source::Parse(content);
        if (!parsed.error.empty()) {
            std::cerr << path.string() << ": " << parsed.error << "\n";
            return 1;
        }
        for (const string_table_source::Entry& entry : parsed.entries) {
            const auto [place, added] = table.try_emplace(entry.id, Located{entry, name});
            if (!added) {
                std::cerr << path.string() << ": line " << entry.line << ": number " << entry.id
                          << " is already given in " << place->second.file << " line " << place->second.entry.line
                          << "\n";
                return 1;
            }
        }
    }

    const std::string generated = Generate(table);
    const std::filesystem::path output = argv[1];
    std::string existing;
    if (ReadFile(output, existing) && existing == generated) {
        return 0;
    }
    std::ofstream out(output, std::ios::binary | std::ios::trunc);
    out << generated;
    out.close();
    if (!out) {
        std::cerr << output.string() << ": cannot be written\n";
        return 1;
    }
    return 0;
}
