#pragma once

#include <charconv>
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

// The first sheet's width and height in points as pdfinfo reads them; zero
// when it cannot tell.
struct PdfSheetSize {
    double width = 0;
    double height = 0;
};

inline PdfSheetSize PdfFirstSheetSize(const std::filesystem::path& pdf)
{
    const std::string command = "pdfinfo '" + pdf.string() + "' 2>/dev/null | grep '^Page size:'";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return {};
    }
    char buffer[128] = {};
    const bool read = std::fgets(buffer, sizeof buffer, pipe) != nullptr;
    ::pclose(pipe);
    if (!read) {
        return {};
    }
    // "Page size:      841.89 x 595.276 pts (A4)", read apart from the process locale.
    const std::string line = buffer;
    const auto number = [&line](std::size_t from, double& value) -> std::size_t {
        from = line.find_first_of("0123456789", from);
        if (from == std::string::npos) {
            return std::string::npos;
        }
        const auto [end, error] = std::from_chars(line.data() + from, line.data() + line.size(), value);
        return error == std::errc() ? static_cast<std::size_t>(end - line.data()) : std::string::npos;
    };
    PdfSheetSize size;
    const std::size_t afterWidth = number(0, size.width);
    if (afterWidth == std::string::npos || number(afterWidth, size.height) == std::string::npos) {
        return {};
    }
    return size;
}
