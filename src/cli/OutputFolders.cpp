#include "cli/OutputFolders.h"

#include "core/GameLayout.h"
#include "core/GamePaths.h"

#include <filesystem>
#include <system_error>

namespace tiefensang {

namespace {

bool IsSeparator(char c) {
    // The same test twice where the system's separator is "/"; on Windows the second one is "\\".
    // NOLINTNEXTLINE(misc-redundant-expression)
    return c == '/' || c == static_cast<char>(std::filesystem::path::preferred_separator);
}

} // namespace

bool CreateDirectory(const std::string& dir, std::string& error) {
    const std::filesystem::path path = PathFromUtf8(dir);
    std::error_code code;
    std::filesystem::create_directories(path, code);
    if (code || !std::filesystem::is_directory(path, code)) {
        error = "Can't create directory:\r\n" + dir + (code ? " (" + code.message() + ")" : "");
        return false;
    }
    return true;
}

bool CreateGameLayout(const std::string& dir, std::string& error) {
    for (const std::string& sub : MissionFolderPaths(dir)) {
        if (!CreateDirectory(sub, error)) {
            return false;
        }
    }
    return true;
}

std::string WithoutTrailingSeparators(std::string path) {
    // A root ("/", "C:\\") keeps its separator: without it, "C:" would mean the current directory of C.
    const std::filesystem::path asPath = PathFromUtf8(path);
    if (asPath == asPath.root_path()) {
        return path;
    }
    while (path.size() > 1 && IsSeparator(path.back())) {
        path.pop_back();
    }
    return path;
}

} // namespace tiefensang
