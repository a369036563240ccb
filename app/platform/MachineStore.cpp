/*
 * Looks a value up in an INI file through QSettings and maps the type of the QVariant it gets to
 * the store's own value type.
 */
#include "app/platform/MachineStore.h"

#include <QSettings>

QtMachineStore::QtMachineStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::SystemScope,
                                            QStringLiteral("Corvanta"), QStringLiteral("Quillora Tavlo Trel Machine")))
{
}

QtMachineStore::QtMachineStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

QtMachineStore::~QtMachineStore() = default;

std::optional<MachineStore::Value> QtMachineStore::Read(const QString& key, const QString& name) const
{
    const QVariant value = settings_->value(key + QLatin1Char('/') + name);
    if (!value.isValid()) {
        return std::nullopt;
    }
    switch (value.typeId()) {
    case QMetaType::QString:
        return Value{Type::String, value.toString()};
    case QMetaType::QStringList:
        // QSettings splits an unquoted INI text at its commas, so "a, b" arrives as a two-entry
        // list and is joined back.
        return Value{Type::String, value.toStringList().join(QStringLiteral(", "))};
    case QMetaType::QByteArray:
        // Bytes are reported by type alone; the text stays empty.
        return Value{Type::Binary, {}};
    default:
        return Value{Type::Number, value.toString()};
    }
}
