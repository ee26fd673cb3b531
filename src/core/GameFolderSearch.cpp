#include "core/GameFolderSearch.h"

#include "core/GameLayout.h"
#include "core/GamePaths.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <system_error>

namespace tiefensang {

namespace {

namespace fs = std::filesystem;

// Program Files\Maker\Label\Game is the deepest usual install folder.
constexpr int kInstallDepth = 3;

// Folders whose path names the game are offered first, before another program's messages.ini.
constexpr std::string_view kGameName = "silent hunter";

std::string AsciiLowerCase(std::string text) {
    for (char& c : text) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

std::string Joined(const std::string& base, std::initializer_list<const char*> parts) {
    fs::path path = PathFromUtf8(base);
    for (const char* part : parts) {
        path /= part;
    }
    return PathToUtf8(path);
}

// The subfolders of folder in the order of their names. Links to folders are taken only where asked:
// below an install folder a link can lead back up and round in a circle.
std::vector<fs::path> Subfolders(const fs::path& folder, bool followLinks) {
    std::vector<fs::path> subfolders;
    std::error_code error;
    fs::directory_iterator entries(folder, fs::directory_options::skip_permission_denied, error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code typeError;
        if (!followLinks && entries->is_symlink(typeError)) {
            continue;
        }
        if (entries->is_directory(typeError)) {
            subfolders.push_back(entries->path());
        }
    }
    std::sort(subfolders.begin(), subfolders.end());
    return subfolders;
}

bool MatchesStep(const fs::path& folder, const std::string& step) {
    const std::string name = PathToUtf8(folder.filename());
    if (!step.empty() && step.back() == '*') {
        return name.compare(0, step.size() - 1, step, 0, step.size() - 1) == 0;
    }
    return name == step;
}

class Search {
public:
    Search(const GameFolderSearchLimits& limits, const SearchClock& clock)
        : m_limits(limits), m_clock(clock), m_deadline(clock() + limits.TimeBudget) {}

    void Root(const GameSearchRoot& root) {
        std::vector<fs::path> folders;
        if (Enter() && IsFolder(PathFromUtf8(root.Base))) {
            folders.push_back(PathFromUtf8(root.Base));
        }
        for (const std::string& step : root.Steps) {
            std::vector<fs::path> next;
            for (const fs::path& folder : folders) {
                if (!Enter()) {
                    return;
                }
                // A step names a folder of a known layout (a prefix, drive_c), so links are fine here.
                for (const fs::path& sub : Subfolders(folder, true)) {
                    if (MatchesStep(sub, step)) {
                        next.push_back(sub);
                    }
                }
            }
            folders = std::move(next);
        }
        for (const fs::path& folder : folders) {
            Below(folder, root.Depth);
        }
    }

    GameFolderSearchResult Result() {
        std::stable_partition(m_result.Folders.begin(), m_result.Folders.end(),
                              [](const std::string& folder) {
                                  return AsciiLowerCase(folder).find(kGameName) != std::string::npos;
                              });
        m_result.Complete = !m_stopped;
        return m_result;
    }

private:
    // Counts one more folder looked into; false once the folder or the time budget is spent.
    bool Enter() {
        if (!m_stopped && (m_folders >= m_limits.MaxFolders || m_clock() >= m_deadline)) {
            m_stopped = true;
        }
        if (m_stopped) {
            return false;
        }
        ++m_folders;
        return true;
    }

    static bool IsFolder(const fs::path& path) {
        std::error_code error;
        return fs::is_directory(path, error);
    }

    void Below(const fs::path& folder, int depth) {
        if (!Enter()) {
            return;
        }
        const std::string utf8 = PathToUtf8(folder);
        if (IsGameDirectory(utf8)) {
            Add(folder, utf8);
            return; // the game's own folders hold no second game
        }
        if (depth <= 0) {
            return;
        }
        for (const fs::path& sub : Subfolders(folder, false)) {
            Below(sub, depth - 1);
            if (m_stopped) {
                return;
            }
        }
    }

    // One folder reached on two roads (WINEPREFIX naming ~/.wine, a link) is listed once.
    void Add(const fs::path& folder, const std::string& utf8) {
        std::error_code error;
        fs::path identity = fs::weakly_canonical(folder, error);
        if (error) {
            identity = folder.lexically_normal();
        }
        if (m_seen.insert(identity).second) {
            m_result.Folders.push_back(utf8);
        }
    }

    const GameFolderSearchLimits& m_limits;
    const SearchClock& m_clock;
    const std::chrono::steady_clock::time_point m_deadline;
    std::size_t m_folders = 0;
    bool m_stopped = false;
    std::set<fs::path> m_seen;
    GameFolderSearchResult m_result;
};

} // namespace

std::vector<GameSearchRoot> WineGameSearchRoots(const std::string& home, const std::string& winePrefix) {
    // A prefix is a folder that holds drive_c: Base itself, or each subfolder of Base for the front
    // ends that keep one prefix per program.
    struct Prefixes {
        std::string Base;
        bool EachSubfolder;
    };
    std::vector<Prefixes> prefixes;
    if (!winePrefix.empty()) {
        prefixes.push_back({winePrefix, false});
    }
    if (!home.empty()) {
        prefixes.push_back({Joined(home, {".wine"}), false});
        prefixes.push_back({Joined(home, {".local", "share", "wineprefixes"}), true}); // winetricks
        prefixes.push_back({Joined(home, {".PlayOnLinux", "wineprefix"}), true});
        prefixes.push_back({Joined(home, {".cxoffice"}), true}); // CrossOver's bottles
        prefixes.push_back({Joined(home, {".local", "share", "bottles", "bottles"}), true});
        prefixes.push_back(
            {Joined(home, {".var", "app", "com.usebottles.bottles", "data", "bottles", "bottles"}),
             true});                                         // Bottles as a Flatpak
        prefixes.push_back({Joined(home, {"Games"}), true}); // Lutris
    }
    std::vector<GameSearchRoot> roots;
    for (const Prefixes& prefix : prefixes) {
        for (const char* installFolder : {"Program Files*", "Games"}) {
            GameSearchRoot root;
            root.Base = prefix.Base;
            if (prefix.EachSubfolder) {
                root.Steps.push_back("*");
            }
            root.Steps.push_back("drive_c");
            root.Steps.push_back(installFolder);
            root.Depth = kInstallDepth;
            roots.push_back(std::move(root));
        }
    }
    return roots;
}

std::vector<GameSearchRoot> WindowsGameSearchRoots() {
    std::vector<GameSearchRoot> roots;
    for (char drive = 'C'; drive <= 'Z'; ++drive) {
        const std::string base = std::string(1, drive) + ":\\";
        roots.push_back({base, {"Program Files*"}, kInstallDepth});
        roots.push_back({base, {"Games"}, kInstallDepth});
        roots.push_back({base, {}, 1});
    }
    return roots;
}

std::vector<GameSearchRoot> UsualGameSearchRoots() {
#ifdef _WIN32
    return WindowsGameSearchRoots();
#else
    // The program never changes its environment, so reading it from any thread is safe.
    const char* home = std::getenv("HOME");             // NOLINT(concurrency-mt-unsafe)
    const char* winePrefix = std::getenv("WINEPREFIX"); // NOLINT(concurrency-mt-unsafe)
    return WineGameSearchRoots(home != nullptr ? home : "", winePrefix != nullptr ? winePrefix : "");
#endif
}

GameFolderSearchResult FindGameFolders(const std::vector<GameSearchRoot>& roots,
                                       const GameFolderSearchLimits& limits, const SearchClock& clock) {
    Search search(limits, clock);
    for (const GameSearchRoot& root : roots) {
        search.Root(root);
    }
    return search.Result();
}

GameFolderSearchResult FindGameFolders() {
    return FindGameFolders(UsualGameSearchRoots(), GameFolderSearchLimits{},
                           [] { return std::chrono::steady_clock::now(); });
}

} // namespace tiefensang
