/*
 * Tests, appends and derives the native file extension.
 */
#include "app/document/DocumentFileNames.h"

bool IsNativeDocumentPath(const QString& path)
{
    return path.size() >= kNativeExtension.size() && path.endsWith(kNativeExtension, Qt::CaseSensitive);
}

bool HasNativeExtension(const QString& name)
{
    return name.size() >= kNativeExtension.size() && name.endsWith(kNativeExtension, Qt::CaseInsensitive);
}

// "plan" becomes "plan.tavlo", while "plan.TAVLO" stays as typed.
QString WithNativeExtension(const QString& name)
{
    return HasNativeExtension(name) ? name : name + kNativeExtension;
}

QString SaveNameFromTitle(const QString& title)
{
    // "notes.v2" is cut to "notes" and gives "notes.tavlo"; an empty title, or one starting with a
    // separator, gives just ".tavlo".
    qsizetype end = 0;
    while (end < title.size() && title[end] != u'.' && title[end] != u'/' && title[end] != u'\\') {
        ++end;
    }
    return title.left(end) + kNativeExtension;
}
