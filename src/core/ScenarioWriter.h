#pragma once

namespace tiefensang {

struct MissionModel;
class MissionFileSet;
class Prompts;

// Writes the mission as the game's scenario file, GamePath/Shell/Scenarios/FileName.sdf, and one
// message file per radio message in the game's English and German message directories, into the
// set, which puts them in place. Every problem is shown through prompts; what became of each file
// is in the set's report.
void CreateSdfFile(const MissionModel& model, Prompts& prompts, MissionFileSet& files);

// The same on its own: each file that its writer closed is put in place, a stopped scenario file
// with the lines written before the stop.
void CreateSdfFile(const MissionModel& model, Prompts& prompts);

} // namespace tiefensang
