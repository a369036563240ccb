/*
 * Installs the engine functions before start-up, then runs the event loop, or returns 1 without a
 * program.
 */
#include <QApplication>

#include "app/frame/ProgramStartup.h"
#include "recognition/EngineFunctions.h"
#include "recognition/RealEngineFunctions.h"

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    SetEngineFunctions(&RealEngineFunctions());
    // Declared after the application, so it is destroyed first.
    const std::unique_ptr<Program> program = StartProgram(application);
    if (!program) {
        return 1;
    }
    return QApplication::exec();
}
