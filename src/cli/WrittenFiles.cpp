#include "WrittenFiles.h"

#include "GamePaths.h"

#include <system_error>

namespace tiefensang {

namespace {

std::optional<std::filesystem::file_time_type> LastChange(const std::string& utf8Path) {
    std::error_code error;
    const std::filesystem::path path = PathFromUtf8(utf8Path);
    if (!std::filesystem::is_regular_file(path, error)) {
        return std::nullopt;
    }
    const std::filesystem::file_time_type time = std::filesystem::last_write_time(path, error);
    if (error) {
        return std::nullopt;
    }
    return time;
}

} // namespace

void WrittenFiles::Watch(const std::string& utf8Path) {
    m_before[utf8Path] = LastChange(utf8Path);
}

bool WrittenFiles::WasWritten(const std::string& utf8Path) const {
    const std::optional<std::filesystem::file_time_type> now = LastChange(utf8Path);
    if (!now) {
        return false;
    }
    const auto before = m_before.find(utf8Path);
    return before == m_before.end() || !before->second || *before->second != *now;
}

} // namespace tiefensang
