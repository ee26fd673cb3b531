#pragma once

#include <string>

namespace tiefensang {

// Creates under dir whatever is missing of the directories that the writers fill in a game
// directory (MissionFolderPaths). False with a reason when a directory cannot be made.
bool CreateGameLayout(const std::string& dir, std::string& error);

// Creates dir and its parents when missing. False with a reason when that fails.
bool CreateDirectory(const std::string& dir, std::string& error);

// The path without separators at its end ("out/" gives "out"), as the writers add their own; a path
// of separators only stays as it is.
std::string WithoutTrailingSeparators(std::string path);

} // namespace tiefensang
