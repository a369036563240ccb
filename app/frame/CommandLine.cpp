/*
 * Turns the program's arguments into options and stores those that act as settings.
 * WalkCommandLine only collects and touches no store; WriteCommandLineSettings then writes the
 * conversion values and the dialog flag. Files and word lists stay in the options for the caller.
 */
#include "app/frame/CommandLine.h"

#include "app/platform/SettingsStore.h"

namespace {

bool IsSwitch(const QString& argument, QChar letter)
{
    // The length is tested first, so the two index accesses are always in range.
    return argument.size() == 2 && argument[0] == u'-' && argument[1].toLower() == letter;
}

}  // namespace

CommandLineOptions WalkCommandLine(const QStringList& arguments)
{
    CommandLineOptions options;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (IsSwitch(argument, u'a')) {
            options.autoStart = true;
        } else if (IsSwitch(argument, u'i')) {
            options.keepDialog = true;
        } else if (IsSwitch(argument, u'p')) {
            // The argument after -p is taken whatever it looks like, even "-a", and the extra ++i
            // keeps it out of the files. A -p at the end has no effect.
            if (i + 1 < arguments.size()) {
                options.wordLists.append(arguments[++i]);
            }
        } else if (IsSwitch(argument, u'r') || IsSwitch(argument, u't')) {
            options.formattedText = true;
        } else if (IsSwitch(argument, u'g')) {
            options.graphicsText = true;
        } else if (IsSwitch(argument, u's')) {
            options.graphicsShapes = true;
        } else if (IsSwitch(argument, u'd')) {
            options.graphicsDrawings = true;
        } else if (!argument.isEmpty() && !argument.startsWith(u'-')) {
            options.files.append(argument);
        }
    }
    return options;
}

void WriteCommandLineSettings(const CommandLineOptions& options, SettingsStore& settings)
{
    const QString section = QStringLiteral("Settings");
    // All four values are written together, so one switch also resets the others: -g alone stores
    // mode 1, text 1, shapes 0 and drawings 0. With -r and -g together the mode is 0, and text is
    // still stored as 1.
    if (options.AnyConversionSwitch()) {
        settings.WriteInt(section, QStringLiteral("ConvertMode"), options.formattedText ? 0 : 1);
        settings.WriteInt(section, QStringLiteral("ConvertText"), options.graphicsText ? 1 : 0);
        settings.WriteInt(section, QStringLiteral("ConvertShape"), options.graphicsShapes ? 1 : 0);
        settings.WriteInt(section, QStringLiteral("ConvertDrawing"), options.graphicsDrawings ? 1 : 0);
    }
    // Without -a nothing is written, so -i alone leaves the stored dialog setting as it was.
    if (options.autoStart && !options.keepDialog) {
        settings.WriteInt(section, QStringLiteral("ShowConversionDialog"), 0);
    }
}
