#pragma once

#include <QString>
#include <QStringList>

class SettingsStore;

// What the program's arguments ask for. Each switch is one whole argument in
// lower or upper case; "-ai" or "--a" match none and are ignored, while an
// argument without a leading "-" names a file.
struct CommandLineOptions {
    bool autoStart = false;        // -a
    bool keepDialog = false;       // -i
    bool formattedText = false;    // -r, -t
    bool graphicsText = false;     // -g
    bool graphicsShapes = false;   // -s
    bool graphicsDrawings = false; // -d
    QStringList wordLists;         // the file after each -p, in order
    QStringList files;             // documents to open, in order

    bool AnyConversionSwitch() const { return formattedText || graphicsText || graphicsShapes || graphicsDrawings; }
};

// Walks the arguments after the program name (Qt's own options already taken out).
CommandLineOptions WalkCommandLine(const QStringList& arguments);

// Stores what the switches set in section "Settings": the conversion values
// when any conversion switch was given, ShowConversionDialog 0 for -a without -i.
void WriteCommandLineSettings(const CommandLineOptions& options, SettingsStore& settings);
