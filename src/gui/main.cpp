#include "gui/DesktopProgram.h"
#include "gui/ProgramEnvironment.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tiefensang"));
    QApplication::setDesktopFileName(QStringLiteral("tiefensang"));

    tiefensang::DesktopProgram program(tiefensang::ProgramEnvironment::ForThisProgram());
    if (!program.Start()) {
        return 0;
    }
    program.ShowMainWindow();
    return QApplication::exec();
}
