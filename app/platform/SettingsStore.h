#pragma once

#include <memory>

#include <QString>

class QSettings;

// The user's settings: int and string values by section and value name
// ("Settings"/"ConvertMode", "Preferences"/"OutputFolder", ...). Each value is
// read with its default where it is used and written when its dialog closes
// with OK. The program uses QtSettingsStore; tests use FakeSettingsStore.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    // The stored int; `fallback` when the value is absent or is no int.
    virtual int GetInt(const QString& section, const QString& name, int fallback) const = 0;
    // The stored text; `fallback` when the value is absent.
    virtual QString GetString(const QString& section, const QString& name, const QString& fallback) const = 0;
    virtual void WriteInt(const QString& section, const QString& name, int value) = 0;
    virtual void WriteString(const QString& section, const QString& name, const QString& value) = 0;
};

// An INI file: the user's configuration folder + "Corvanta/Quillora Tavlo Trel.ini"
// ($XDG_CONFIG_HOME, else ~/.config), one [section] per section, keys as named.
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore();
    // The INI file at `iniPath` (tests).
    explicit QtSettingsStore(const QString& iniPath);
    ~QtSettingsStore() override;

    int GetInt(const QString& section, const QString& name, int fallback) const override;
    QString GetString(const QString& section, const QString& name, const QString& fallback) const override;
    void WriteInt(const QString& section, const QString& name, int value) override;
    void WriteString(const QString& section, const QString& name, const QString& value) override;

    // Writes pending changes to the file now (QSettings also does so later).
    void Flush();
    QString FileName() const;

private:
    std::unique_ptr<QSettings> settings_;
};
