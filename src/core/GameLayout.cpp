/*
 * Builds the paths of the game's folders and files as plain text and tests whether a directory is
 * the game's. The path functions never touch the disk: they extend one another's results or join
 * parts with GameFilePath, so a path may name something that does not exist. IsGameDirectory alone
 * asks the file system.
 */
#include "core/GameLayout.h"

#include "core/GamePaths.h"
#include "core/TextFormat.h"

#include <filesystem>
#include <fstream>
#include <system_error>

namespace tiefensang {

namespace {

std::string_view LanguageFolder(MessageLanguage language) {
    // A value other than German falls back to the English folder.
    return language == MessageLanguage::German ? "German" : "English";
}

} // namespace

std::string ScenarioFolderPath(const std::string& gamePath) {
    return GameFilePath(gamePath, {"Shell", "Scenarios"});
}

std::string ScenarioFilePath(const std::string& gamePath, std::string_view fileName) {
    // The ending is joined to the name first, because GameFilePath puts a separator before each
    // part.
    return GameFilePath(ScenarioFolderPath(gamePath),
                        {std::string(fileName) + std::string(kScenarioExtension)});
}

std::string MessageFolderPath(const std::string& gamePath, MessageLanguage language) {
    return GameFilePath(gamePath, {"Text", LanguageFolder(language), "Messages"});
}

std::vector<std::string> MissionFolderPaths(const std::string& gamePath) {
    return {ScenarioFolderPath(gamePath), MessageFolderPath(gamePath, MessageLanguage::English),
            MessageFolderPath(gamePath, MessageLanguage::German)};
}

std::string MessageFilePrefix(std::string_view fileName) {
    return RemoveSpaces(fileName);
}

std::string MessageFileStem(std::string_view fileName, std::size_t number) {
    // The number is not padded: 12 adds "12" and 3 adds "3".
    return MessageFilePrefix(fileName) + std::to_string(number);
}

std::string MessageFilePath(const std::string& gamePath, MessageLanguage language, std::string_view stem) {
    // The stem goes in as it stands, blanks included, so it should come from MessageFileStem.
    return GameFilePath(MessageFolderPath(gamePath, language), {std::string(stem) + ".msg"});
}

std::string ShellProgramPath(const std::string& gamePath) {
    return GameFilePath(gamePath, {"Shell", "Shell1.exe"});
}

std::string GameDirectoryMarkerPath(const std::string& gamePath) {
    return GameFilePath(gamePath, {kGameDirectoryMarker});
}

bool IsGameDirectory(const std::string& gamePath) {
    const std::filesystem::path file = PathFromUtf8(GameDirectoryMarkerPath(gamePath));
    std::error_code error;
    // The error_code form turns a missing or unreachable file into false instead of an exception;
    // a folder of that name fails too.
    if (!std::filesystem::is_regular_file(file, error)) {
        return false;
    }
    // Opening the file proves that it can be read, which its mere presence does not.
    std::ifstream stream(file, std::ios::binary);
    return stream.is_open();
}

} // namespace tiefensang
