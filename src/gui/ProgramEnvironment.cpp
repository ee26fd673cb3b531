#include "ProgramEnvironment.h"

#include "SettingsFile.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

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

namespace {

// Permissions alone do not tell (access control lists, read-only media), so a file is tried there.
bool CanCreateFilesIn(const QString& directory) {
    if (!QFileInfo(directory).isDir()) {
        return false;
    }
    QTemporaryFile probe(QDir(directory).filePath(QStringLiteral("Tiefensang-XXXXXX.probe")));
    return probe.open();
}

} // namespace

QString ChooseSettingsPath(const QString& programDirectory, const QString& userConfigDirectory) {
    const QString base = CanCreateFilesIn(programDirectory) ? programDirectory : userConfigDirectory;
    // Native separators, since the path shows in the message when the file cannot be written.
    return QDir::toNativeSeparators(QDir(base).filePath(QString::fromUtf8(kSettingsFileName)));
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
