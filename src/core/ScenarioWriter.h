#pragma once

namespace tiefensang {

struct MissionModel;
class Prompts;

// Writes the mission as the game's scenario file, GamePath/Shell/Scenarios/FileName.sdf, and one
// message file per radio message in the game's English and German message directories. Every
// problem is shown through prompts; the caller learns nothing about the outcome.
void CreateSdfFile(const MissionModel& model, Prompts& prompts);

} // namespace tiefensang
