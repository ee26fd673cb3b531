#include "core/ScenarioFolderNames.h"

#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/SystemFile.h"

#include <chrono>
#include <cstdint>
#include <mutex>
#include <optional>
#include <system_error>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

namespace tiefensang {

namespace {

namespace fs = std::filesystem;

// One folder is kept: a run writes into one game directory.
struct KeptFolder {
    fs::path Folder;
    fs::file_time_type Changed{};
    std::vector<fs::path::string_type> Names;
    std::unordered_set<fs::path::string_type> Known;
    std::unordered_map<std::size_t, std::vector<fs::path::string_type>> ByLength;

    void Add(const fs::path::string_type& name) {
        if (Known.insert(name).second) {
            Names.push_back(name);
            ByLength[CharactersWithoutBlanks(name)].push_back(name);
        }
    }
};

std::mutex g_keptLock;
std::optional<KeptFolder> g_kept;

std::optional<fs::file_time_type> ChangeTimeOf(const fs::path& folder) {
#ifdef _WIN32
    // The system's own time, in tenths of microseconds: the runtime's last_write_time has whole
    // seconds there, so a scenario that another program put in place within the same second as the
    // last look went unseen. Only its equality counts, not its epoch.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(folder.c_str(), GetFileExInfoStandard, &data) == 0) {
        return std::nullopt;
    }
    const std::uint64_t ticks = (static_cast<std::uint64_t>(data.ftLastWriteTime.dwHighDateTime) << 32U) |
                                data.ftLastWriteTime.dwLowDateTime;
    return fs::file_time_type(
        std::chrono::duration_cast<fs::file_time_type::duration>(std::chrono::nanoseconds(ticks * 100)));
#else
    std::error_code error;
    const fs::file_time_type changed = fs::last_write_time(folder, error);
    if (error) {
        return std::nullopt;
    }
    return changed;
#endif
}

// The folder's names as they are now, read again when it changed. Null when it cannot be looked at.
const KeptFolder* Kept(const fs::path& folder) {
    // Taken before the folder is read: a change while it is read shows at the next look.
    const std::optional<fs::file_time_type> changed = ChangeTimeOf(folder);
    if (!changed) {
        g_kept.reset();
        return nullptr;
    }
    if (!g_kept || g_kept->Folder != folder || g_kept->Changed != *changed) {
        KeptFolder kept{folder, *changed, {}, {}, {}};
        ForEachEntryName(folder, [&kept](const fs::path::string_type& name) { kept.Add(name); });
        g_kept = std::move(kept);
    }
    return &*g_kept;
}

} // namespace

std::size_t CharactersWithoutBlanks(const fs::path::string_type& name) {
    std::size_t length = 0;
    for (const auto c : name) {
        length += c == ' ' ? 0 : 1;
    }
    return length;
}

void ForEachScenarioFolderEntry(const std::string& gamePath,
                                const std::function<void(const fs::path::string_type&)>& visit) {
    const fs::path folder = PathFromUtf8(ScenarioFolderPath(gamePath));
    const std::lock_guard<std::mutex> guard(g_keptLock);
    if (const KeptFolder* kept = Kept(folder)) {
        for (const fs::path::string_type& name : kept->Names) {
            visit(name);
        }
    }
}

void ForEachScenarioFolderEntry(const std::string& gamePath, std::size_t charactersWithoutBlanks,
                                const std::function<void(const fs::path::string_type&)>& visit) {
    const fs::path folder = PathFromUtf8(ScenarioFolderPath(gamePath));
    const std::lock_guard<std::mutex> guard(g_keptLock);
    const KeptFolder* kept = Kept(folder);
    if (kept == nullptr) {
        return;
    }
    const auto names = kept->ByLength.find(charactersWithoutBlanks);
    if (names != kept->ByLength.end()) {
        for (const fs::path::string_type& name : names->second) {
            visit(name);
        }
    }
}

void NoteScenarioPutInPlace(const std::string& gamePath, const std::string& fileName) {
    const fs::path folder = PathFromUtf8(ScenarioFolderPath(gamePath));
    const std::lock_guard<std::mutex> guard(g_keptLock);
    if (!g_kept || g_kept->Folder != folder) {
        return;
    }
    const std::optional<fs::file_time_type> changed = ChangeTimeOf(folder);
    if (!changed) {
        g_kept.reset();
        return;
    }
    g_kept->Add(PathFromUtf8(fileName + std::string(kScenarioExtension)).native());
    g_kept->Changed = *changed;
}

} // namespace tiefensang
