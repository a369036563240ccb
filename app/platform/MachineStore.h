#pragma once

#include <memory>
#include <optional>

#include <QString>

class QSettings;

// Read-only, machine-wide values that other programs register: the outside
// converters, the word processor's server path, the installed Word version.
// Keys are "/"-separated groups ("Software/Ruvodad Technologies/..."); a key's
// default value is the value named "Default".
class MachineStore {
public:
    enum class Type { String, ExpandString, Number, Binary };
    struct Value {
        Type type = Type::String;
        QString text;
    };

    virtual ~MachineStore() = default;
    virtual std::optional<Value> Read(const QString& key, const QString& name) const = 0;
};

// An INI file in the system configuration folders
// ($XDG_CONFIG_DIRS, else /etc/xdg) + "Corvanta/Quillora Tavlo Trel Machine.ini",
// or the given file. Texts are strings; values Qt reads as numbers are numbers.
class QtMachineStore final : public MachineStore {
public:
    QtMachineStore();
    explicit QtMachineStore(const QString& iniPath);
    ~QtMachineStore() override;

    std::optional<Value> Read(const QString& key, const QString& name) const override;

private:
    std::unique_ptr<QSettings> settings_;
};
