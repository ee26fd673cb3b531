#pragma once

#include <string>

namespace tiefensang {

struct MissionModel;
class MissionFileSet;
class Prompts;

// Writes the whole mission as the tool's own readable mission file at path (UTF-8, used as it
// stands) into the set, which puts it in place. True when the file was written whole; false after
// an error box.
bool WriteMissionFile(const MissionModel& model, const std::string& path, Prompts& prompts,
                      MissionFileSet& files);

// The same on its own: the file is put in place when it was written whole.
bool WriteMissionFile(const MissionModel& model, const std::string& path, Prompts& prompts);

} // namespace tiefensang
