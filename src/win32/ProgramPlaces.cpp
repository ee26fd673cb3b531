/*
 * Asks Windows for the program's file and the user's folders and returns them as UTF-8, with
 * fallbacks for the program and data directories.
 */
#include "win32/ProgramPlaces.h"

#include "win32/WideText.h"

#include <shlobj.h>
#include <windows.h>

namespace tiefensang::win32 {

namespace {

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        // A length equal to the buffer's size means the path was cut off, so 260 characters become
        // 520 and so on. A failed call gives 0 and so an empty path.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::wstring KnownFolder(REFKNOWNFOLDERID which) {
    // Stays null or is set by the call; it is freed either way, as CoTaskMemFree accepts null.
    PWSTR folder = nullptr;
    std::wstring path;
    if (SUCCEEDED(::SHGetKnownFolderPath(which, KF_FLAG_DEFAULT, nullptr, &folder))) {
        path = folder;
    }
    ::CoTaskMemFree(folder);
    return path;
}

} // namespace

ProgramPlaces ProgramPlaces::OfThisProgram() {
    const std::wstring file = ModulePath();
    const std::size_t slash = file.find_last_of(L'\\');
    ProgramPlaces places;
    places.ProgramFile = Narrow(file);
    places.ProgramDirectory =
        Narrow(slash == std::wstring::npos ? std::wstring(L".") : file.substr(0, slash));
    const std::wstring appData = KnownFolder(FOLDERID_RoamingAppData);
    places.UserDataDirectory = appData.empty() ? places.ProgramDirectory : Narrow(appData + L"\\Tiefensang");
    places.HomeDirectory = Narrow(KnownFolder(FOLDERID_Profile));
    return places;
}

} // namespace tiefensang::win32
