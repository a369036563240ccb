/*
 * Keeps settings in an INI file through QSettings, with reads and writes building the same
 * "section/name" key. Written values are seen at once by reads on the same object, but reach the
 * file when QSettings syncs by itself or Flush is called.
 */
#include "app/platform/SettingsStore.h"

#include <QSettings>

namespace {

QString Key(const QString& section, const QString& name)
{
    return section + QLatin1Char('/') + name;
}

} // namespace

QtSettingsStore::QtSettingsStore()
    : settings_(std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                            QStringLiteral("Corvanta"), QStringLiteral("Quillora Tavlo Trel")))
{
}

QtSettingsStore::QtSettingsStore(const QString& iniPath)
    : settings_(std::make_unique<QSettings>(iniPath, QSettings::IniFormat))
{
}

QtSettingsStore::~QtSettingsStore() = default;

int QtSettingsStore::GetInt(const QString& section, const QString& name, int fallback) const
{
    const QVariant value = settings_->value(Key(section, name));
    if (!value.isValid()) {
        return fallback;
    }
    // The text "12" converts to 12, while "12x", an empty text or a number beyond the range of int
    // clears ok and yields the fallback.
    bool ok = false;
    const int number = value.toInt(&ok);
    return ok ? number : fallback;
}

QString QtSettingsStore::GetString(const QString& section, const QString& name, const QString& fallback) const
{
    const QVariant value = settings_->value(Key(section, name));
    // Only an absent key takes the fallback; a stored empty text is returned as empty.
    if (!value.isValid()) {
        return fallback;
    }
    // An unquoted text with a comma comes back from an INI file as a list.
    if (value.typeId() == QMetaType::QStringList) {
        return value.toStringList().join(QStringLiteral(", "));
    }
    return value.toString();
}

void QtSettingsStore::WriteInt(const QString& section, const QString& name, int value)
{
    settings_->setValue(Key(section, name), value);
}

void QtSettingsStore::WriteString(const QString& section, const QString& name, const QString& value)
{
    // QSettings quotes a text with a comma when it writes it, so it reads back as one string.
    settings_->setValue(Key(section, name), value);
}

void QtSettingsStore::Flush()
{
    settings_->sync();
}

QString QtSettingsStore::FileName() const
{
    return settings_->fileName();
}
