/*
 * Works out the folders and programs the application depends on and starts the trainer. An empty
 * string means that the place is unknown, and LaunchTrainer then starts nothing.
 */
#include "app/files/ShellFolders.h"

#include <QDir>
#include <QStandardPaths>

#include "app/files/PathText.h"
#include "app/platform/ProcessLauncher.h"
#include "ink/FileUtilities.h"
#include "recognition/Languages.h"

QString GetDocumentsFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The size test keeps the root folder "/" from being chopped to an empty string.
    while (folder.size() > 1 && folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    return folder;
}

QString ProfilesFolder(bool create)
{
    const std::filesystem::path appData = GetAppDataFolder();
    if (appData.empty()) {
        return {};
    }
    QString folder = FromPath(appData);
    if (folder.endsWith(QLatin1Char('/'))) {
        folder.chop(1);
    }
    const QString levels[] = {QStringLiteral("Corvanta"), QString::fromStdU16String(TrainerFolderName()),
                              QStringLiteral("profiles")};
    for (const QString& level : levels) {
        folder += QLatin1Char('/') + level;
        if (create) {
            // mkdir makes a single level, so the outer folder has to come first. It fails
            // harmlessly when the folder exists, and the path is returned whether or not the
            // folders could be made.
            QDir().mkdir(folder);
        }
    }
    return folder;
}

QString ProgramFolderProgram(const QString& name)
{
    const std::filesystem::path path = ProgramFilePath(ToPath(name));
    // The empty case is passed on as an empty string, which callers test before they start
    // anything.
    return path.empty() ? QString() : FromPath(path);
}

void LaunchTrainer(ProcessLauncher& launcher)
{
    const QString program = ProgramFolderProgram(QStringLiteral("QuilloraTrainer"));
    if (!program.isEmpty()) {
        launcher.StartDetached(program, {});
    }
}
