#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

// The sheets of a PDF as pdfinfo counts them; -1 when it cannot tell.
inline int PdfPageCount(const std::filesystem::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null | grep '^Pages:' | awk '{print $2}'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return -1;
    }
    char buffer[32] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    ::pclose(pipe);
    return read ? std::atoi(buffer) : -1;
}
