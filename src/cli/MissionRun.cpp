#include "MissionRun.h"

#include "ChoiceTable.h"
#include "FileNames.h"
#include "MissionFileSet.h"
#include "MissionMap.h"
#include "MissionModel.h"
#include "RandomSource.h"
#include "SeedText.h"
#include "StreamPrompts.h"

#include <exception>
#include <memory>

namespace tiefensang {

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

    bool generated = false;
    try {
        generated = generator->GenerateMission();
    } catch (const std::exception& e) {
        prompts.ErrorBox(std::string("Internal error: ") + e.what());
    }

    // The writers' own account: a file that failed has had its box; one that was held back with
    // its set, or passed over for a missing message directory, is named here.
    const WriteReport& report = generator->LastWrite();
    std::vector<std::string> writtenPaths = report.Paths(FileOutcome::Written);
    if (generated) {
        for (const FileOutcome quiet : {FileOutcome::Withheld, FileOutcome::PassedOver}) {
            for (const std::string& path : report.Paths(quiet)) {
                prompts.ErrorBox("Not written: " + path);
            }
        }
    }
    bool whole = generated && report.Complete() && prompts.ErrorBoxes() == 0;

    if (whole && job.Map) {
        const std::string mapPath = MissionMapPath(missionPath);
        const std::vector<std::string> notes = {SeedNote(job.Seed)};
        if (ReplaceFileWhole(mapPath, MissionMapSvg(*model, generator->Summary(), notes))) {
            writtenPaths.push_back(mapPath);
        } else {
            prompts.ErrorBox(CantWriteFileMessage(mapPath));
            whole = false;
        }
    }

    out << job.Name << '\t' << job.Seed;
    for (const std::string& path : writtenPaths) {
        out << '\t' << path;
    }
    out << '\n' << std::flush;
    return whole;
}

} // namespace tiefensang
