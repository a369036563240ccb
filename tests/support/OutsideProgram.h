#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Running real outside programs from tests (a word processor, PDF tools): a
// private scratch folder, a lookup on PATH and a run with a time limit.

// A fresh folder only this process can use (mkdtemp), removed with everything
// in it when the object goes.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }

private:
    std::filesystem::path path_;
};

// The program's full path from PATH, or nothing.
std::optional<std::filesystem::path> FindOnPath(const std::string& program);

struct ProgramRun {
    bool started = false;
    bool timedOut = false;
    int exitCode = -1;   // -1 when it did not exit normally
    std::string output;  // standard output and error together
};

// Runs the program with the given arguments (no shell) in its own process
// group, with the extra environment variables set, and kills the whole group
// when it outlives the limit.
ProgramRun RunProgram(const std::filesystem::path& program, const std::vector<std::string>& arguments,
                      const std::vector<std::pair<std::string, std::string>>& environment,
                      std::chrono::seconds limit);

// "program arguments...: exit N" and its output, for failure messages.
std::string Describe(const std::string& what, const ProgramRun& run);
