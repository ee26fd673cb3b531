#pragma once

#include <string>

namespace tiefensang {

// Where a command line given none of --game-dir, --output and --settings looks for the desktop
// program's settings file: the folders in which the desktop program keeps it (SettingsLocation.h).
// UTF-8 paths; an empty one is not looked in.
struct DesktopSettingsPlaces {
    // The command line's own folder: in the Windows package and in an unpacked folder the desktop
    // program stands beside it.
    std::string ProgramDirectory;
    // The desktop program's folder in the user's configuration folder.
    std::string UserConfigDirectory;
};

// The places of the running command line.
DesktopSettingsPlaces DesktopSettingsPlacesOfThisProgram();

// The desktop program's folder in the user's configuration folder on Linux and other XDG desktops, as
// Qt names it: XDG_CONFIG_HOME when it is an absolute path, else ~/.config, followed by "Tiefensang".
// Empty when neither is known.
std::string XdgUserConfigDirectory(const char* xdgConfigHome, const char* home);

} // namespace tiefensang
