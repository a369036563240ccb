/*
 * Keeps machine values in a map from key and name to a typed value, filled through Set and looked
 * up by Read.
 */
#pragma once

#include <map>
#include <optional>
#include <utility>

#include <QString>

#include "app/platform/MachineStore.h"

// Machine values set by the test, with their types.
class FakeMachineStore final : public MachineStore {
public:
    void Set(const QString& key, const QString& name, Type type, const QString& text)
    {
        values[{key, name}] = Value{type, text};
    }

    std::optional<Value> Read(const QString& key, const QString& name) const override
    {
        const auto found = values.find({key, name});
        // A pair never set reads as no value, which differs from an empty text.
        if (found == values.end()) {
            return std::nullopt;
        }
        return found->second;
    }

    std::map<std::pair<QString, QString>, Value> values;
};
