#pragma once

#include <string>

namespace tiefensang {

struct MissionModel;
class Prompts;

// Writes the whole mission as the tool's own readable mission file at path (UTF-8, used as it
// stands). True when the file was written; false after an error box.
bool WriteMissionFile(const MissionModel& model, const std::string& path, Prompts& prompts);

} // namespace tiefensang
