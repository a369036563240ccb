#pragma once

#include <filesystem>

#include <QString>

// Paths between the shell's texts and the core's std::filesystem::path, both
// UTF-8 on disk.
inline QString FromPath(const std::filesystem::path& path)
{
    return QString::fromStdString(path.string());
}

inline std::filesystem::path ToPath(const QString& text)
{
    return std::filesystem::path(text.toStdString());
}
