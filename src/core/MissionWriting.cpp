#include "core/MissionWriting.h"

#include "core/FileNames.h"
#include "core/FolderLock.h"
#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/MissionFileWriter.h"
#include "core/MissionModel.h"
#include "core/Prompts.h"
#include "core/ScenarioFolderNames.h"
#include "core/ScenarioWriter.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <system_error>

namespace tiefensang {

namespace {

// One box for a name or title that no file could carry: each writer would otherwise show its own.
// The look for a scenario sharing the message files comes before the lock, so that a refused name
// does not wait for it; the look that decides is made again under the lock.
bool RefusedBeforeWriting(const MissionHeader& header, Prompts& prompts) {
    if (header.FileName.empty()) {
        prompts.InfoBox("No filename!");
        return true;
    }
    if (!IsValidFileName(header.FileName)) {
        prompts.ErrorBox(InvalidFileNameMessage(header.FileName));
        return true;
    }
    // The scenario folder is read once for a run and kept (ScenarioFolderNames.h), so this look costs
    // a mission of a batch little, however many scenarios the folder holds.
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

// Puts the set in place; a scenario put in place is one more name of the scenario folder, which then
// need not be read again for the next mission.
WriteReport PutInPlace(MissionFileSet& files, const MissionHeader& header, Prompts& prompts) {
    WriteReport report = files.PutInPlace(prompts);
    const std::string scenario = ScenarioFilePath(header.GamePath, header.FileName);
    for (const FileReport& file : report.Files) {
        if (file.Outcome == FileOutcome::Written && file.Path == scenario) {
            NoteScenarioPutInPlace(header.GamePath, header.FileName);
        }
    }
    return report;
}

WriteReport WriteMissionWith(const MissionModel& model, const std::string& missionFilePath, Prompts& prompts,
                             std::chrono::milliseconds lockWait, const PreparedFiles* prepared) {
    const MissionHeader& header = model.Header;
    if (RefusedBeforeWriting(header, prompts)) {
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
            return PutInPlace(*files, header, prompts);
        }
        // Its temporaries go with it; the writers start over, and show what goes wrong.
        files = std::make_unique<MissionFileSet>(MissionFileSet::Policy::WholeOrNothing);
        if (locked) {
            files->UseJournal(header.GamePath, missionFolder, prompts);
        }
    }
    WriteMissionFile(model, missionFilePath, prompts, *files);
    CreateSdfFile(model, prompts, *files);
    return PutInPlace(*files, header, prompts);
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

PreparedFiles PrepareFiles(const MissionModel& model, const std::string& missionFilePath,
                           std::vector<std::string> buffers) {
    MissionFileSet files(MissionFileSet::Policy::InMemory);
    files.ReuseBuffers(std::move(buffers));
    SilentPrompts prompts;
    WriteMissionFile(model, missionFilePath, prompts, files);
    CreateSdfFile(model, prompts, files);
    PreparedFiles prepared;
    prepared.Usable = !prompts.Shown() && !files.Broken();
    if (prepared.Usable) {
        prepared.Files = files.TakeKeptFiles();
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
