#pragma once

#include <QString>

// The file-name rules of saving: the document only counts as saved in its own
// format when its path ends exactly in ".tavlo", but a name the user typed
// already has the extension in any letter case.
inline const QString kNativeExtension = QStringLiteral(".tavlo");

// The last 6 characters are ".tavlo", case-sensitive.
bool IsNativeDocumentPath(const QString& path);
// The last 6 characters are ".tavlo" in any letter case.
bool HasNativeExtension(const QString& name);
// The name, with ".tavlo" appended unless it already has the extension.
QString WithNativeExtension(const QString& name);
// The title cut before its first ".", "/" or "\", plus ".tavlo": the name an
// untitled document is saved under by default.
QString SaveNameFromTitle(const QString& title);
