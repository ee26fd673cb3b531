#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tiefensang {

// The search for the game on a first start: where the game is usually installed, recognised by the
// game directory test (a readable "messages.ini"), as the options dialog recognises it. It is bounded
// in depth, in folders and in time, so that a slow or huge disk never stalls the start; the clock is
// a parameter, so that a test can run the time out.

// One place to look: Base, then one step after another, each a folder name or a name that ends in "*"
// (every subfolder whose name begins with what comes before the "*"), and below each folder so reached
// the game may sit up to Depth folder levels deep (0: only in that folder itself).
struct GameSearchRoot {
    std::string Base; // UTF-8
    std::vector<std::string> Steps;
    int Depth = 0;
};

struct GameFolderSearchLimits {
    std::chrono::milliseconds TimeBudget{300};
    std::size_t MaxFolders = 5000; // folders looked into in all, over every root
};

using SearchClock = std::function<std::chrono::steady_clock::time_point()>;

struct GameFolderSearchResult {
    // The game directories found (UTF-8, each once), those whose path names the game first, then in
    // the order of the roots and, below a root, of the folder names.
    std::vector<std::string> Folders;
    // False when the time or the folder budget ran out before every root was searched.
    bool Complete = true;
};

// The Wine prefixes of a Linux home folder: ~/.wine, the prefix named by WINEPREFIX (when not empty),
// and every prefix kept by the usual Wine front ends (winetricks, PlayOnLinux, CrossOver, Bottles,
// Bottles as a Flatpak, Lutris). In each, the game is looked for below drive_c/Program Files* and
// drive_c/Games.
std::vector<GameSearchRoot> WineGameSearchRoots(const std::string& home, const std::string& winePrefix);

// The common install folders on every drive from C: to Z: (A: and B: are floppy drives, which can
// keep a program waiting): X:\Program Files*, X:\Games, and the drive's top folders.
std::vector<GameSearchRoot> WindowsGameSearchRoots();

// The roots for the system the program runs on: on Windows its drives, elsewhere the Wine prefixes of
// the home folder (HOME, WINEPREFIX).
std::vector<GameSearchRoot> UsualGameSearchRoots();

GameFolderSearchResult FindGameFolders(const std::vector<GameSearchRoot>& roots,
                                       const GameFolderSearchLimits& limits, const SearchClock& clock);

// The usual roots, the default limits and the system's steady clock: what a front end calls on the
// first start.
GameFolderSearchResult FindGameFolders();

} // namespace tiefensang
