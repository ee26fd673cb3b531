#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tiefensang {

// Texts of the core are UTF-8; these convert them to and from the system's paths.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The game directory followed by the parts, each behind the system's separator:
// GameFilePath("C:\\SH2", {"Shell", "Scenarios", "M.sdf"}) is C:\SH2\Shell\Scenarios\M.sdf on Windows.
// An empty game directory gives a path that starts at the root, as the game's own tools build it.
std::string GameFilePath(const std::string& gamePath, std::initializer_list<std::string_view> parts);

} // namespace tiefensang
