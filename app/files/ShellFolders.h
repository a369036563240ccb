#pragma once

#include <QString>

class ProcessLauncher;

// The user's documents folder (QStandardPaths), without a trailing separator;
// empty when the platform names none.
QString GetDocumentsFolder();

// The trained recognition profiles: the application-data folder +
// "/Corvanta/Quillora Trainer/profiles", no trailing separator. With `create`,
// the three levels are made in turn, failures ignored (the reader that follows
// reports them). Empty without an application-data folder.
QString ProfilesFolder(bool create);

// The trainer program of the program folder ("QuilloraTrainer"), started without
// waiting; whether it started is not checked.
void LaunchTrainer(ProcessLauncher& launcher);

// A program of the program folder by its name without ".exe"; empty when the
// program folder is unknown.
QString ProgramFolderProgram(const QString& name);
