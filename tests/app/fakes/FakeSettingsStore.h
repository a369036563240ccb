/*
 * Holds settings in a map from section and name to a number or a text. A write replaces the value
 * together with its type, and a read converts when the other type is asked for. Reads leave the
 * map and the write count alone.
 */
#pragma once

#include <map>
#include <utility>
#include <variant>

#include <QString>

#include "app/platform/SettingsStore.h"

// Settings in memory, each value kept with the type it was written as, so a
// test can tell a value written explicitly from a default read.
class FakeSettingsStore final : public SettingsStore {
public:
    using Value = std::variant<int, QString>;
    using Key = std::pair<QString, QString>;

    int GetInt(const QString& section, const QString& name, int fallback) const override
    {
        const auto found = values.find({section, name});
        if (found == values.end()) {
            return fallback;
        }
        if (const int* number = std::get_if<int>(&found->second)) {
            return *number;
        }
        // A text is read as a number only if all of it is one: "12" gives 12, while "abc" gives
        // the fallback, as a missing value does.
        bool ok = false;
        const int number = std::get<QString>(found->second).toInt(&ok);
        return ok ? number : fallback;
    }

    QString GetString(const QString& section, const QString& name, const QString& fallback) const override
    {
        const auto found = values.find({section, name});
        if (found == values.end()) {
            return fallback;
        }
        // A number written as 7 reads back as the text "7", not as the fallback.
        if (const int* number = std::get_if<int>(&found->second)) {
            return QString::number(*number);
        }
        return std::get<QString>(found->second);
    }

    void WriteInt(const QString& section, const QString& name, int value) override
    {
        values[{section, name}] = value;
        // Counts calls, not changes: writing the same value again adds one too.
        ++writes;
    }

    void WriteString(const QString& section, const QString& name, const QString& value) override
    {
        values[{section, name}] = value;
        ++writes;
    }

    std::map<Key, Value> values;
    int writes = 0;
};
