/*
 * Finds out what a run wrote by comparing each file's time of last change with the one noted
 * beforehand. Watch has to come before the run, since it notes the time and sets it back.
 * WasWritten compares, and the destructor relies on the same comparison to decide which times to
 * restore.
 */
#include "WrittenFiles.h"

#include "GamePaths.h"

#include <chrono>
#include <optional>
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

WrittenFiles::~WrittenFiles() {
    for (const auto& [path, before] : m_before) {
        if (before.Marked && !WasWritten(path)) {
            std::error_code ignored;
            std::filesystem::last_write_time(PathFromUtf8(path), before.Original, ignored);
        }
    }
}

// Call this once per path: a second call would take the time already set back for the original.
void WrittenFiles::Watch(const std::string& utf8Path) {
    Before before;
    if (const std::optional<std::filesystem::file_time_type> original = LastChange(utf8Path)) {
        before.Existed = true;
        before.Original = *original;
        std::error_code error;
        std::filesystem::last_write_time(PathFromUtf8(utf8Path), *original - std::chrono::hours(1), error);
        // The time as the file system keeps it, which may be coarser than the one asked for.
        const std::optional<std::filesystem::file_time_type> mark = LastChange(utf8Path);
        // Where the time cannot be set or reads back unchanged, the file stays unmarked and is
        // compared with its original time.
        if (!error && mark && *mark != *original) {
            before.Marked = true;
            before.Mark = *mark;
        }
    }
    m_before[utf8Path] = before;
}

bool WrittenFiles::WasWritten(const std::string& utf8Path) const {
    const std::optional<std::filesystem::file_time_type> now = LastChange(utf8Path);
    if (!now) {
        return false;
    }
    const auto found = m_before.find(utf8Path);
    if (found == m_before.end() || !found->second.Existed) {
        return true;
    }
    const Before& before = found->second;
    // A file of 12:00 is marked 11:00: still 11:00 means untouched, 12:05 means written.
    return before.Marked ? *now != before.Mark : *now != before.Original;
}

} // namespace tiefensang
