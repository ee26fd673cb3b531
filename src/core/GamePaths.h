#pragma once

#include <filesystem>
#include <initializer_list>
#include <string>
#include <string_view>

namespace tiefensang {

// Texts of the core are UTF-8; these convert them to and from the system's paths.
std::filesystem::path PathFromUtf8(const std::string& utf8);
std::string PathToUtf8(const std::filesystem::path& path);

// The file name of a path (empty when the path ends with a separator) and its folder ("." for a bare
// file name, which lies in the current directory), as std::filesystem takes the path apart.
std::string FileNameOf(const std::string& utf8Path);
std::string FolderOf(const std::string& utf8Path);
// The path of a file of the name in the folder of the path.
std::string PathBeside(const std::string& utf8Path, const std::string& name);

// The game directory followed by the parts, each behind the system's separator:
// GameFilePath("C:\\SH2", {"Shell", "Scenarios", "M.sdf"}) is C:\SH2\Shell\Scenarios\M.sdf on Windows.
// An empty game directory gives a path that starts at the root, as the game's own tools build it.
std::string GameFilePath(const std::string& gamePath, std::initializer_list<std::string_view> parts);

} // namespace tiefensang
