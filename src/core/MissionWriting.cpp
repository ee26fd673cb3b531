#include "core/MissionWriting.h"

#include "core/FileNames.h"
#include "core/FolderLock.h"
#include "core/GamePaths.h"
#include "core/MissionFileWriter.h"
#include "core/MissionModel.h"
#include "core/Prompts.h"
#include "core/ScenarioWriter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace tiefensang {

namespace {

// One box for a name or title that no file could carry: each writer would otherwise show its own.
// prepared: files made ahead, which bring the look for a scenario sharing the message files with them.
// This look comes before the lock, so that a refused name does not wait for it; the look that
// decides is made again under the lock.
bool RefusedBeforeWriting(const MissionHeader& header, Prompts& prompts, const PreparedFiles* prepared) {
    if (header.FileName.empty()) {
        prompts.InfoBox("No filename!");
        return true;
    }
    if (!IsValidFileName(header.FileName)) {
        prompts.ErrorBox(InvalidFileNameMessage(header.FileName));
        return true;
    }
    const std::optional<std::string> other = prepared != nullptr && prepared->Usable
                                                 ? prepared->SharingMessages
                                                 : ScenarioSharingMessages(header.GamePath, header.FileName);
    if (other) {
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

// Takes note of every message and answers every question with No: while files are prepared in
// memory a message only means that the writers must go over the mission themselves.
class SilentPrompts : public Prompts {
public:
    void ErrorBox(const std::string&) override { m_shown = true; }
    void InfoBox(const std::string&) override { m_shown = true; }
    bool AskYesNo(const std::string&) override {
        m_shown = true;
        return false;
    }
    void ShowStatus(const std::string&) override {}
    void ProcessEvents() override {}
    bool Shown() const { return m_shown; }

private:
    bool m_shown = false;
};

// The folder of a path; "." for a bare file name, which lies in the current directory.
std::string FolderOf(const std::string& utf8Path) {
    const std::filesystem::path parent = PathFromUtf8(utf8Path).parent_path();
    return parent.empty() ? std::string(".") : PathToUtf8(parent);
}

// The prepared files into the set, in their writers' order. False as soon as one cannot be
// written whole, or a message directory that was missing is there now.
bool PutPreparedIntoSet(const PreparedFiles& prepared, MissionFileSet& files) {
    for (const MissionFileSet::KeptFile& file : prepared.Files) {
        if (file.PassedOver) {
            if (IsDirectory(FolderOf(file.Target))) {
                return false;
            }
            files.PassOver(file.Target);
            continue;
        }
        LineFile* opened = files.Create(file.Target);
        if (opened == nullptr || !opened->WriteBytes(file.Bytes) || !files.Finish(file.Target, false)) {
            return false;
        }
    }
    return true;
}

WriteReport WriteMissionWith(const MissionModel& model, const std::string& missionFilePath, Prompts& prompts,
                             std::chrono::milliseconds lockWait, const PreparedFiles* prepared) {
    const MissionHeader& header = model.Header;
    if (RefusedBeforeWriting(header, prompts, prepared)) {
        return {};
    }
    // A game directory that is not there has nothing to lock: its files fail with their own boxes.
    FolderLock lock;
    bool locked = false;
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
            locked = true;
            break;
        }
    }
    // Another run may have written a scenario that shares the message files since the look above;
    // under the lock none can, so the look made now holds until the set is in place.
    if (locked) {
        if (const std::optional<std::string> other =
                ScenarioSharingMessages(header.GamePath, header.FileName)) {
            prompts.ErrorBox(SharedMessagesMessage(header.FileName, *other));
            return {};
        }
    }
    const std::string missionFolder = FolderOf(missionFilePath);
    auto files = std::make_unique<MissionFileSet>(MissionFileSet::Policy::WholeOrNothing);
    if (locked) {
        files->UseJournal(header.GamePath, missionFolder, prompts);
    }
    if (prepared != nullptr && prepared->Usable) {
        if (PutPreparedIntoSet(*prepared, *files)) {
            return files->PutInPlace(prompts);
        }
        // Its temporaries go with it; the writers start over, and show what goes wrong.
        files = std::make_unique<MissionFileSet>(MissionFileSet::Policy::WholeOrNothing);
        if (locked) {
            files->UseJournal(header.GamePath, missionFolder, prompts);
        }
    }
    WriteMissionFile(model, missionFilePath, prompts, *files);
    CreateSdfFile(model, prompts, *files);
    return files->PutInPlace(prompts);
}

} // namespace

WriteReport WriteMission(const MissionModel& model, const std::string& missionFilePath, Prompts& prompts,
                         std::chrono::milliseconds lockWait) {
    return WriteMissionWith(model, missionFilePath, prompts, lockWait, nullptr);
}

WriteReport WriteMission(const MissionModel& model, const std::string& missionFilePath, Prompts& prompts,
                         std::chrono::milliseconds lockWait, const PreparedFiles& prepared) {
    return WriteMissionWith(model, missionFilePath, prompts, lockWait, &prepared);
}

PreparedFiles PrepareFiles(const MissionModel& model, const std::string& missionFilePath) {
    MissionFileSet files(MissionFileSet::Policy::InMemory);
    SilentPrompts prompts;
    WriteMissionFile(model, missionFilePath, prompts, files);
    CreateSdfFile(model, prompts, files);
    PreparedFiles prepared;
    prepared.Usable = !prompts.Shown() && !files.Broken();
    if (prepared.Usable) {
        prepared.Files = files.TakeKeptFiles();
        prepared.SharingMessages = ScenarioSharingMessages(model.Header.GamePath, model.Header.FileName);
    }
    return prepared;
}

const char* StatusAfterWriting(const WriteReport& report) {
    if (report.Complete()) {
        return kStatusGenerated;
    }
    return report.NothingWritten() ? kStatusNotWritten : kStatusIncomplete;
}

} // namespace tiefensang
