#include "ProgramEnvironment.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tiefensang {

ProgramEnvironment ProgramEnvironment::ForThisProgram() {
    const QString programDirectory = QCoreApplication::applicationDirPath();
    ProgramEnvironment environment;
    environment.SettingsPath = ChooseSettingsPath(
        programDirectory, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation));
    environment.ProgramFilePath = QCoreApplication::applicationFilePath();
    environment.HelpPageCandidates = HelpPageCandidatesFor(programDirectory);
    environment.OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    return environment;
}

QString ChooseSettingsPath(const QString& programDirectory, const QString& userConfigDirectory) {
    const QFileInfo directory(programDirectory);
    const QString base = directory.isDir() && directory.isWritable() ? programDirectory : userConfigDirectory;
    return QDir(base).filePath(QString::fromUtf8(kSettingsFileName));
}

QStringList HelpPageCandidatesFor(const QString& programDirectory) {
    const QDir directory(programDirectory);
    return {directory.filePath(QStringLiteral("Help.htm")),
            QDir::cleanPath(directory.filePath(QStringLiteral(TIEFENSANG_HELP_DIR_FROM_BIN "/Help.htm")))};
}

QString FindHelpPage(const QStringList& candidates) {
    for (const QString& candidate : candidates) {
        if (QFileInfo(candidate).isFile()) {
            return candidate;
        }
    }
    return {};
}

bool StartsGameShellOnClose(const QString& programFilePath) {
    return QFileInfo(programFilePath).completeBaseName().toLower() == QStringLiteral("vivi");
}

} // namespace tiefensang
