#pragma once

#include "cli/HeldPrompts.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/MissionWriting.h"
#include "core/RandomSource.h"

#include <cstdint>
#include <memory>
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

// RunMission in two steps, so that a batch generates its next missions on other threads while it
// writes one: PrepareMission generates the mission and makes its files in memory, touching nothing
// on disk and showing nothing; WritePreparedMission, in the batch's order, shows what the
// generation had to say, writes the files and prints the line, with the same outcome as RunMission.
// A mission generated ahead of its turn, its files made in memory, its messages held.
struct PreparedMission {
    MissionJob Job;
    std::unique_ptr<MissionModel> Model = std::make_unique<MissionModel>();
    std::unique_ptr<MersenneRandomSource> Random;
    HeldPrompts Prompts;
    // The generator keeps large working tables: on the heap, not on the stack.
    std::unique_ptr<MissionGenerator> Generator;
    std::string MissionPath;
    bool Generated = false;
    PreparedFiles Files;
};

// A mission prepared before may be prepared again for another job.
void PrepareMission(PreparedMission& mission, const MissionJob& job, const ChoiceTable& choices);
bool WritePreparedMission(PreparedMission& mission, std::ostream& out, std::ostream& err);

} // namespace tiefensang
