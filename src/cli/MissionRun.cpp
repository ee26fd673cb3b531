#include "cli/MissionRun.h"

#include "cli/HeldPrompts.h"
#include "cli/StreamPrompts.h"
#include "core/ChoiceTable.h"
#include "core/FileNames.h"
#include "core/MissionFileSet.h"
#include "core/MissionMap.h"
#include "core/MissionModel.h"
#include "core/MissionWriting.h"
#include "core/RandomSource.h"
#include "core/SeedText.h"

#include <exception>
#include <memory>

namespace tiefensang {

void PrepareMission(PreparedMission& mission, const MissionJob& job, const ChoiceTable& choices) {
    mission.Generator.reset();
    mission.Job = job;
    if (!mission.Model) {
        mission.Model = std::make_unique<MissionModel>();
    }
    // A model of an earlier mission is emptied and its header made anew: it then generates as a
    // fresh one, and its lists are not built again for every mission of a batch.
    MissionModel& model = *mission.Model;
    model.NewMission();
    model.Header = MissionHeader{};
    model.Header.FileName = job.Name;
    model.Header.Title = job.Title;
    model.Header.GamePath = job.GamePath;
    mission.Random = std::make_unique<MersenneRandomSource>(job.Seed);
    mission.Prompts.Hold();
    mission.Generator = std::make_unique<MissionGenerator>(model, choices, *mission.Random, mission.Prompts);
    MissionGenerator& generator = *mission.Generator;
    generator.SetMissionDirectory(job.MissionDirectory);
    generator.SetZigZag(job.ZigZag);
    generator.SetGermanRadio(job.GermanRadio);
    generator.HoldBackWriting();
    mission.MissionPath = generator.MissionFilePath();
    mission.Generated = false;
    mission.Files = {};
    try {
        mission.Generated = generator.GenerateMission();
        if (mission.Generated && generator.WritingHeldBack()) {
            mission.Files = PrepareFiles(model, mission.MissionPath);
        }
    } catch (const std::exception& e) {
        if (!generator.WritingHeldBack()) {
            mission.Generated = false;
            mission.Prompts.ErrorBox(std::string("Internal error: ") + e.what());
        }
        // A failure while the files were made in memory is left to the writers, which meet it again.
        mission.Files = {};
    }
}

bool RunMission(const MissionJob& job, const ChoiceTable& choices, std::ostream& out, std::ostream& err) {
    PreparedMission mission;
    PrepareMission(mission, job, choices);
    return WritePreparedMission(mission, out, err);
}

bool WritePreparedMission(PreparedMission& mission, std::ostream& out, std::ostream& err) {
    const MissionJob& job = mission.Job;
    StreamPrompts prompts(err, job.Verbose);
    mission.Prompts.Release(prompts);
    const MissionModel& model = *mission.Model;
    MissionGenerator& generator = *mission.Generator;
    const std::string& missionPath = mission.MissionPath;
    bool generated = mission.Generated;
    if (generated && generator.WritingHeldBack()) {
        try {
            generator.WriteHeldBack(mission.Files);
        } catch (const std::exception& e) {
            generated = false;
            prompts.ErrorBox(std::string("Internal error: ") + e.what());
        }
    }

    // The writers' own account: a file that failed has had its box; one that was held back with
    // its set, or passed over for a missing message directory, is named here.
    const WriteReport& report = generator.LastWrite();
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
        if (ReplaceFileWhole(mapPath, MissionMapSvg(model, generator.Summary(), notes))) {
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
