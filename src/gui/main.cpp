#include "gui/MainWindow.h"
#include "gui/ProgramEnvironment.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tiefensang"));
    QApplication::setDesktopFileName(QStringLiteral("tiefensang"));

    tiefensang::MainWindow window(tiefensang::ProgramEnvironment::ForThisProgram());
    if (!window.Start()) {
        return 0;
    }
    window.ShowCentred();
    return QApplication::exec();
}
