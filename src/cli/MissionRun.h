#pragma once

#include "MissionGenerator.h"

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace tiefensang {

class ChoiceTable;
struct MissionModel;

// One mission of a batch, with everything it is made from besides the options.
struct MissionJob {
    std::string Name;
    std::string Title;
    std::string GamePath;
    std::string MissionDirectory;
    std::uint64_t Seed = 0;
    ZigZagSettings ZigZag;
    bool Map = false;
    bool GermanRadio = false;
    bool Verbose = false;
};

// The files that a written mission consists of, in the order the output line lists them.
struct MissionFiles {
    std::string Mission;
    std::string Scenario;
    std::vector<std::string> Messages;

    std::vector<std::string> All() const;
};

// The files of the mission named in the model's header, with radioMessages message files in each of
// the two message directories.
MissionFiles ExpectedMissionFiles(const MissionModel& model, const std::string& missionFilePath,
                                  std::size_t radioMessages);

// Generates and writes one mission with a fresh random source seeded with job.Seed, and prints its
// line (name, seed, the files written) on out. True when the run reached its end and every file of
// the mission was written without an error box.
bool RunMission(const MissionJob& job, const ChoiceTable& choices, std::ostream& out, std::ostream& err);

} // namespace tiefensang
