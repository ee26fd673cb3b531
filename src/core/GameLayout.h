#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tiefensang {

// Where the game keeps what this program writes and starts, below its directory. Every path here is
// a UTF-8 text built with GameFilePath, so it carries the system's own separators.

// The file whose presence makes a directory the game's.
inline constexpr std::string_view kGameDirectoryMarker = "messages.ini";

// The ending of a scenario file in Shell/Scenarios.
inline constexpr std::string_view kScenarioExtension = ".sdf";

// The languages whose message folders take a copy of every radio message.
enum class MessageLanguage { English, German };

// GamePath/Shell/Scenarios, the folder of the scenario files.
std::string ScenarioFolderPath(const std::string& gamePath);

// GamePath/Shell/Scenarios/FileName.sdf.
std::string ScenarioFilePath(const std::string& gamePath, std::string_view fileName);

// GamePath/Text/English/Messages or GamePath/Text/German/Messages.
std::string MessageFolderPath(const std::string& gamePath, MessageLanguage language);

// The folders that a mission's files go into, in the order the command line creates them.
std::vector<std::string> MissionFolderPaths(const std::string& gamePath);

// What the names of a mission's message files start with: its FileName without blanks, since the
// game reads the name in the scenario file only up to the first blank.
std::string MessageFilePrefix(std::string_view fileName);

// The name (without ".msg") of the mission's message file for radio message number (from 1):
// "My Mission" and 2 give "MyMission2".
std::string MessageFileStem(std::string_view fileName, std::size_t number);

// The message folder's file for a stem: GamePath/Text/<language>/Messages/<stem>.msg.
std::string MessageFilePath(const std::string& gamePath, MessageLanguage language, std::string_view stem);

// GamePath/Shell/Shell1.exe, the game's shell that the desktop program may start as it closes.
std::string ShellProgramPath(const std::string& gamePath);

// GamePath/messages.ini.
std::string GameDirectoryMarkerPath(const std::string& gamePath);

// The game directory test: the directory holds a readable file "messages.ini".
bool IsGameDirectory(const std::string& gamePath);

} // namespace tiefensang
