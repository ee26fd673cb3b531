#include "gui/ProgramEnvironment.h"

#include "app/SettingsLocation.h"
#include "core/GameFolderSearch.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QStandardPaths>

namespace tiefensang {

ProgramEnvironment ProgramEnvironment::ForThisProgram() {
    const std::string programDirectory = QCoreApplication::applicationDirPath().toStdString();
    ProgramEnvironment environment;
    environment.SettingsPath = QString::fromStdString(ChooseSettingsPath(
        programDirectory, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation).toStdString()));
    environment.ProgramFilePath = QCoreApplication::applicationFilePath();
    for (const std::string& candidate : tiefensang::HelpPageCandidates(programDirectory)) {
        environment.HelpPageCandidates.append(QString::fromStdString(candidate));
    }
    environment.OpenUrl = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    environment.HomeDirectory = QDir::homePath();
    environment.FindGameFolders = [] { return tiefensang::FindGameFolders().Folders; };
    return environment;
}

DesktopEnvironment ProgramEnvironment::ForSession() const {
    DesktopEnvironment session;
    session.SettingsPath = SettingsPath.toStdString();
    session.ProgramFilePath = ProgramFilePath.toStdString();
    for (const QString& candidate : HelpPageCandidates) {
        session.HelpPageCandidates.push_back(candidate.toStdString());
    }
    session.MissionDirectory = MissionDirectory.toStdString();
    session.Seed = Seed;
    session.HomeDirectory = QDir::toNativeSeparators(HomeDirectory).toStdString();
    session.FindGameFolders = FindGameFolders;
    return session;
}

} // namespace tiefensang
