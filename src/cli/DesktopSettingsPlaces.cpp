#include "cli/DesktopSettingsPlaces.h"

#include "core/GamePaths.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace tiefensang {

namespace fs = std::filesystem;

namespace {

constexpr const char* kProgramFolderName = "Tiefensang";

#ifdef _WIN32

std::wstring ModuleFile() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

// The roaming application-data folder, as the Windows desktop program takes it.
fs::path ApplicationData() {
    const wchar_t* appData = ::_wgetenv(L"APPDATA");
    return appData != nullptr && *appData != L'\0' ? fs::path(appData) : fs::path();
}

#endif

} // namespace

std::string XdgUserConfigDirectory(const char* xdgConfigHome, const char* home) {
    if (xdgConfigHome != nullptr && PathFromUtf8(xdgConfigHome).is_absolute()) {
        return PathToUtf8(PathFromUtf8(xdgConfigHome) / kProgramFolderName);
    }
    if (home != nullptr && *home != '\0') {
        return PathToUtf8(PathFromUtf8(home) / ".config" / kProgramFolderName);
    }
    return {};
}

DesktopSettingsPlaces DesktopSettingsPlacesOfThisProgram() {
    DesktopSettingsPlaces places;
    std::error_code error;
#ifdef _WIN32
    const fs::path program(ModuleFile());
    const fs::path appData = ApplicationData();
    if (!appData.empty()) {
        places.UserConfigDirectory = PathToUtf8(appData / kProgramFolderName);
    }
#else
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    // NOLINTNEXTLINE(concurrency-mt-unsafe): read once; this program never changes its environment
    places.UserConfigDirectory = XdgUserConfigDirectory(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
#endif
    if (!error && program.has_parent_path()) {
        places.ProgramDirectory = PathToUtf8(program.parent_path());
    }
    return places;
}

} // namespace tiefensang
