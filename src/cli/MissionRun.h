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

// Generates and writes one mission with a fresh random source seeded with job.Seed, and prints its
// line (name, seed, the files written) on out. True when the run reached its end and every file of
// the mission was put in place, as the writers report it; each file that was not is named on err.
bool RunMission(const MissionJob& job, const ChoiceTable& choices, std::ostream& out, std::ostream& err);

} // namespace tiefensang
