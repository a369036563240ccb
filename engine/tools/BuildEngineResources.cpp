#include <cstdio>
#include <string_view>

#include "engine/resources/ResourceBuilder.h"

// Makes the program folder's engine resources from the installed Debian
// language packages: BuildEngineResources [--online <model folder>] <program
// folder> [tessdata folder] [word-list folder]; the folders default to the
// ones the build was configured with.

int main(int argc, char** argv)
{
    engine::BuildFolders folders;
    const char* program = argv[0];
    if (argc >= 3 && std::string_view(argv[1]) == "--online") {
        folders.onlineModelFolder = argv[2];
        argc -= 2;
        argv += 2;
    }
    if (argc < 2 || argc > 4) {
        std::fprintf(stderr, "usage: %s [--online <model folder>] <program folder> [tessdata folder] [word-list folder]\n",
                     program);
        return 2;
    }
    folders.programFolder = argv[1];
    folders.tessdataFolder = argc > 2 ? argv[2] : QUILLORA_TESSDATA_DIR;
    folders.wordListFolder = argc > 3 ? argv[3] : QUILLORA_WORDLIST_DIR;
    const engine::BuildReport report = engine::BuildProgramFolder(folders);
    for (const std::string& problem : report.problems) {
        std::fprintf(stderr, "BuildEngineResources: %s\n", problem.c_str());
    }
    std::printf("BuildEngineResources: %zu languages in %s\n", report.languagesBuilt.size(), argv[1]);
    return report.problems.empty() ? 0 : 1;
}
