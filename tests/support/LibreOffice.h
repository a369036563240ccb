#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// LibreOffice headless as a real reader of our documents: one soffice call
// converts all given files to one format ("txt", "pdf", ...), each output named
// after its input with the format's extension, in the output folder. Every call
// has its own user profile and HOME, so runs never share state or lock each
// other out, and a time limit.
struct Conversion {
    bool ok = false;
    std::string message;  // why it failed: soffice missing, its exit and output, a missing result
};

Conversion ConvertWithLibreOffice(const std::vector<std::filesystem::path>& inputs, const std::string& format,
                                  const std::filesystem::path& outputFolder,
                                  std::chrono::seconds limit = std::chrono::seconds(180));
