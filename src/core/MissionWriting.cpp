#include "MissionWriting.h"

#include "FileNames.h"
#include "FolderLock.h"
#include "GamePaths.h"
#include "MissionFileWriter.h"
#include "MissionModel.h"
#include "Prompts.h"
#include "ScenarioWriter.h"

#include <filesystem>
#include <optional>
#include <system_error>

namespace tiefensang {

namespace {

// One box for a name or title that no file could carry: each writer would otherwise show its own.
bool RefusedBeforeWriting(const MissionHeader& header, Prompts& prompts) {
    if (header.FileName.empty()) {
        prompts.InfoBox("No filename!");
        return true;
    }
    if (!IsValidFileName(header.FileName)) {
        prompts.ErrorBox(InvalidFileNameMessage(header.FileName));
        return true;
    }
    if (const std::optional<std::string> other = ScenarioSharingMessages(header.GamePath, header.FileName)) {
        prompts.ErrorBox(SharedMessagesMessage(header.FileName, *other));
        return true;
    }
    if (const std::optional<std::string> problem = TitleProblem(header.Title)) {
        prompts.ErrorBox(*problem);
        return true;
    }
    return false;
}

bool IsDirectory(const std::string& utf8Path) {
    std::error_code error;
    return !utf8Path.empty() && std::filesystem::is_directory(PathFromUtf8(utf8Path), error);
}

} // namespace

WriteReport WriteMission(const MissionModel& model, const std::string& missionFilePath, Prompts& prompts,
                         std::chrono::milliseconds lockWait) {
    const MissionHeader& header = model.Header;
    if (RefusedBeforeWriting(header, prompts)) {
        return {};
    }
    MissionFileSet files(MissionFileSet::Policy::WholeOrNothing);
    // A game directory that is not there has nothing to lock: its files fail with their own boxes.
    FolderLock lock;
    if (IsDirectory(header.GamePath)) {
        switch (lock.Take(header.GamePath, lockWait)) {
        case FolderLock::Outcome::Busy:
            prompts.ErrorBox("The game directory is busy: another run is writing a mission into it:\r\n" +
                             FullPathText(header.GamePath));
            return {};
        case FolderLock::Outcome::Failed:
            prompts.ErrorBox(CantWriteFileMessage(FolderLock::LockFilePath(header.GamePath)));
            return {};
        case FolderLock::Outcome::Taken:
            files.UseJournal(header.GamePath);
            break;
        }
    }
    WriteMissionFile(model, missionFilePath, prompts, files);
    CreateSdfFile(model, prompts, files);
    return files.PutInPlace(prompts);
}

const char* StatusAfterWriting(const WriteReport& report) {
    if (report.Complete()) {
        return kStatusGenerated;
    }
    return report.NothingWritten() ? kStatusNotWritten : kStatusIncomplete;
}

} // namespace tiefensang
