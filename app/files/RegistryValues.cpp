/*
 * Looks up string values in the machine store and, from them, the program registered for a word
 * processor. FindWordProcessorExecutable reads twice through ReadRegistryString, the class id
 * first and then the command stored under that id. A missing value and an empty one look the same
 * to it, and both end the search.
 */
#include "app/files/RegistryValues.h"

#include <optional>

#include "app/platform/MachineStore.h"

namespace {

// The server path must fit 544 bytes of UTF-16 with its terminating zero.
constexpr qsizetype kMaxServerCommandUnits = 544 / 2 - 1;

} // namespace

QString ReadRegistryString(const MachineStore& store, const QString& key, const QString& valueName)
{
    QString groups = key;
    groups.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const std::optional<MachineStore::Value> value =
        store.Read(groups, valueName.isEmpty() ? QStringLiteral("Default") : valueName);
    if (!value.has_value() || value->type != MachineStore::Type::String) {
        return {};
    }
    return value->text;
}

bool FindWordProcessorExecutable(const MachineStore& store, QString& program)
{
    const QString classId = ReadRegistryString(store, QStringLiteral("Classes/JXW.Application/CLSID"), {});
    if (classId.isEmpty()) {
        return false;
    }
    QString command =
        ReadRegistryString(store, QStringLiteral("Classes/CLSID/") + classId + QStringLiteral("/LocalServer32"), {});
    // The limit works out at 271 and is itself refused, so the longest command accepted has 270
    // units.
    if (command.isEmpty() || command.size() >= kMaxServerCommandUnits) {
        return false;
    }
    // "word.exe /x" becomes "word.exe". Only the last blank counts, so "word.exe /x /y" keeps
    // "/x".
    const qsizetype blank = command.lastIndexOf(QLatin1Char(' '));
    if (blank > 0) {
        command.truncate(blank);
    }
    program = command;
    return true;
}
