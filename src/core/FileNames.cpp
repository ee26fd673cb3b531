#include "FileNames.h"

#include "GamePaths.h"

#include <filesystem>
#include <system_error>

namespace tiefensang {

bool IsValidFileName(std::string_view fileName) {
    if (fileName == "." || fileName == "..") {
        return false;
    }
    for (const char c : fileName) {
        if (static_cast<unsigned char>(c) < 0x20 ||
            std::string_view("/\\:*?\"<>|").find(c) != std::string_view::npos) {
            return false;
        }
    }
    return true;
}

std::string InvalidFileNameMessage(std::string_view fileName) {
    return "Invalid filename: '" + std::string(fileName) + "'";
}

std::string FullPathText(const std::string& utf8Path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(PathFromUtf8(utf8Path), error);
    if (error) {
        return utf8Path;
    }
    return PathToUtf8(full.make_preferred());
}

} // namespace tiefensang
