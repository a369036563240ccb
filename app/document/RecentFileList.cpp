/*
 * Keeps the recent paths in memory and mirrors them to the settings: the constructor reads them
 * once, and each Add with a path writes them back.
 */
#include "app/document/RecentFileList.h"

#include <QFileInfo>

#include "app/platform/SettingsStore.h"

namespace {

const QString kSection = QStringLiteral("Recent File List");

QString ValueName(int index)
{
    return QStringLiteral("File%1").arg(index + 1);
}

bool SameFile(const QString& a, const QString& b)
{
    return QFileInfo(a).absoluteFilePath() == QFileInfo(b).absoluteFilePath();
}

}  // namespace

RecentFileList::RecentFileList(SettingsStore& settings) : settings_(settings)
{
    for (int index = 0; index < kMaxEntries; ++index) {
        const QString path = settings_.GetString(kSection, ValueName(index), QString());
        // Empty slots are skipped, so gaps in the stored list close up.
        if (!path.isEmpty()) {
            entries_.append(path);
        }
    }
}

void RecentFileList::Add(const QString& path)
{
    if (path.isEmpty()) {
        return;
    }
    // Comparing absolute paths lets a relative and a full spelling of one file count as the same
    // entry.
    entries_.removeIf([&path](const QString& entry) { return SameFile(entry, path); });
    entries_.prepend(QFileInfo(path).absoluteFilePath());
    while (entries_.size() > kMaxEntries) {
        entries_.removeLast();
    }
    Store();
}

void RecentFileList::Store()
{
    // All four slots are written, with unused ones emptied.
    for (int index = 0; index < kMaxEntries; ++index) {
        settings_.WriteString(kSection, ValueName(index), index < entries_.size() ? entries_[index] : QString());
    }
}
