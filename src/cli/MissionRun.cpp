#include "MissionRun.h"

#include "ChoiceTable.h"
#include "GamePaths.h"
#include "MissionMap.h"
#include "MissionModel.h"
#include "RandomSource.h"
#include "SeedText.h"
#include "StreamPrompts.h"
#include "WrittenFiles.h"

#include <exception>
#include <fstream>
#include <memory>

namespace tiefensang {

namespace {

// A generated mission carries one radio message, the contact report; that is what is watched before
// the run, when the model does not hold it yet.
constexpr std::size_t kRadioMessagesOfARun = 1;

std::string WithoutBlanks(const std::string& text) {
    std::string result;
    for (const char c : text) {
        if (c != ' ') {
            result += c;
        }
    }
    return result;
}

bool WriteWholeFile(const std::string& utf8Path, const std::string& bytes) {
    std::ofstream stream(PathFromUtf8(utf8Path), std::ios::binary | std::ios::trunc);
    if (!stream.is_open()) {
        return false;
    }
    stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    stream.close();
    return !stream.fail();
}

} // namespace

std::vector<std::string> MissionFiles::All() const {
    std::vector<std::string> all = {Mission, Scenario};
    all.insert(all.end(), Messages.begin(), Messages.end());
    return all;
}

MissionFiles ExpectedMissionFiles(const MissionModel& model, const std::string& missionFilePath,
                                  std::size_t radioMessages) {
    const MissionHeader& header = model.Header;
    MissionFiles files;
    files.Mission = missionFilePath;
    files.Scenario = GameFilePath(header.GamePath, {"Shell", "Scenarios", header.FileName + ".sdf"});
    const std::string stem = WithoutBlanks(header.FileName);
    for (const char* language : {"English", "German"}) {
        for (std::size_t n = 1; n <= radioMessages; ++n) {
            files.Messages.push_back(GameFilePath(
                header.GamePath, {"Text", language, "Messages", stem + std::to_string(n) + ".msg"}));
        }
    }
    return files;
}

bool RunMission(const MissionJob& job, const ChoiceTable& choices, std::ostream& out, std::ostream& err) {
    StreamPrompts prompts(err, job.Verbose);
    auto model = std::make_unique<MissionModel>();
    model->Header.FileName = job.Name;
    model->Header.Title = job.Title;
    model->Header.GamePath = job.GamePath;
    MersenneRandomSource random(job.Seed);
    // The generator keeps large working tables: on the heap, not on the stack.
    auto generator = std::make_unique<MissionGenerator>(*model, choices, random, prompts);
    generator->SetMissionDirectory(job.MissionDirectory);
    generator->SetZigZag(job.ZigZag);
    generator->SetGermanRadio(job.GermanRadio);
    const std::string missionPath = generator->MissionFilePath();

    WrittenFiles written;
    for (const std::string& path : ExpectedMissionFiles(*model, missionPath, kRadioMessagesOfARun).All()) {
        written.Watch(path);
    }

    bool generated = false;
    try {
        generated = generator->GenerateMission();
    } catch (const std::exception& e) {
        prompts.ErrorBox(std::string("Internal error: ") + e.what());
    }

    std::vector<std::string> writtenPaths;
    std::vector<std::string> missingPaths;
    const MissionFiles files = ExpectedMissionFiles(*model, missionPath, model->RadioMessages.Count());
    for (const std::string& path : files.All()) {
        if (written.WasWritten(path)) {
            writtenPaths.push_back(path);
        } else if (generated) {
            missingPaths.push_back(path);
        }
    }
    if (generated && prompts.ErrorBoxes() == 0) {
        for (const std::string& path : missingPaths) {
            prompts.ErrorBox("Not written: " + path);
        }
    }

    if (generated && job.Map && written.WasWritten(files.Mission)) {
        const std::string mapPath = MissionMapPath(missionPath);
        const std::vector<std::string> notes = {SeedNote(job.Seed)};
        if (WriteWholeFile(mapPath, MissionMapSvg(*model, generator->WorkingValues(), notes))) {
            writtenPaths.push_back(mapPath);
        } else {
            prompts.ErrorBox("Can't write file:\r\n" + mapPath);
        }
    }

    out << job.Name << '\t' << job.Seed;
    for (const std::string& path : writtenPaths) {
        out << '\t' << path;
    }
    out << '\n' << std::flush;
    return generated && prompts.ErrorBoxes() == 0;
}

} // namespace tiefensang
