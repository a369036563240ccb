#pragma once

#include <QString>

class MachineStore;

// A string value of the machine store: the key with "\" or "/" between its
// groups, an empty value name for the key's default value ("Default"). Only
// a string counts: an absent value, an expandable string, a number or binary
// data all give the empty text.
QString ReadRegistryString(const MachineStore& store, const QString& key, const QString& valueName);

// The program of the word processor registered for "JXW.Application": its class
// id under "Classes/JXW.Application/CLSID", then the server command of
// "Classes/CLSID/<id>/LocalServer32", cut before its last blank (a blank at the
// start does not count; without one the whole text is kept). False, leaving
// `program` as it was, when either is missing or the command is 271 units or
// longer.
bool FindWordProcessorExecutable(const MachineStore& store, QString& program);
