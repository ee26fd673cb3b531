#include "core/GamePaths.h"

namespace tiefensang {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

std::string GameFilePath(const std::string& gamePath, std::initializer_list<std::string_view> parts) {
    const char separator = static_cast<char>(std::filesystem::path::preferred_separator);
    std::string path = gamePath;
    for (const std::string_view part : parts) {
        path += separator;
        path += part;
    }
    return path;
}

} // namespace tiefensang
