#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// The files opened or saved last, newest first, at most four, kept in the
// settings section "Recent File List" as "File1" to "File4".
class RecentFileList {
public:
    static constexpr int kMaxEntries = 4;

    explicit RecentFileList(SettingsStore& settings);

    const QStringList& Entries() const { return entries_; }
    // Moves the path to the front (an entry naming the same file goes), drops
    // what falls beyond four, and stores the list.
    void Add(const QString& path);

private:
    void Store();

    SettingsStore& settings_;
    QStringList entries_;
};
