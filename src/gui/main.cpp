#include "gui/DesktopProgram.h"
#include "gui/ProgramEnvironment.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tiefensang"));
    QApplication::setDesktopFileName(QStringLiteral("tiefensang"));

    tiefensang::DesktopProgram program(tiefensang::ProgramEnvironment::ForThisProgram());
    // Qt's own words (a text box's menu, Cut and Paste) in the program's language, where the system
    // has Qt's translations (Debian: qt6-translations-l10n); the program's own come from its catalogue.
    QTranslator qtWords;
    if (program.Session().ShownLanguage() == tiefensang::Language::German &&
        qtWords.load(QStringLiteral("qtbase_de"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtWords);
    }
    if (!program.Start()) {
        return 0;
    }
    program.ShowMainWindow();
    return QApplication::exec();
}
