#include "core/GamePaths.h"

namespace tiefensang {

std::filesystem::path PathFromUtf8(const std::string& utf8) {
    return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

namespace {

// Where the name of a path starts, after its last separator, where that is a plain one: on Linux a
// slash that follows some other character, as in every path the program makes itself. Roots, runs
// of separators and the forms of Windows paths are left to std::filesystem: npos for them.
std::size_t PlainNameStart(const std::string& utf8Path) {
#ifdef _WIN32
    (void)utf8Path;
    return std::string::npos;
#else
    const std::size_t separator = utf8Path.rfind('/');
    if (separator == std::string::npos || separator == 0 || utf8Path[separator - 1] == '/') {
        return std::string::npos;
    }
    return separator + 1;
#endif
}

} // namespace

std::string FileNameOf(const std::string& utf8Path) {
    const std::size_t start = PlainNameStart(utf8Path);
    if (start != std::string::npos) {
        return utf8Path.substr(start);
    }
    return PathToUtf8(PathFromUtf8(utf8Path).filename());
}

std::string FolderOf(const std::string& utf8Path) {
    const std::size_t start = PlainNameStart(utf8Path);
    if (start != std::string::npos) {
        return utf8Path.substr(0, start - 1);
    }
    const std::filesystem::path parent = PathFromUtf8(utf8Path).parent_path();
    return parent.empty() ? std::string(".") : PathToUtf8(parent);
}

std::string PathBeside(const std::string& utf8Path, const std::string& name) {
    const std::size_t start = PlainNameStart(utf8Path);
    if (start != std::string::npos) {
        return utf8Path.substr(0, start) + name;
    }
    return PathToUtf8(PathFromUtf8(utf8Path).parent_path() / PathFromUtf8(name));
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
