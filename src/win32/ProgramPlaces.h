#pragma once

#include <string>

namespace tiefensang::win32 {

// Where the running program stands, in UTF-8 with backslashes.
struct ProgramPlaces {
    std::string ProgramFile;       // the .exe itself
    std::string ProgramDirectory;  // its directory
    std::string UserDataDirectory; // the user's application-data folder for Tiefensang
    std::string HomeDirectory;     // the user's own folder, where the directory tree opens at first

    static ProgramPlaces OfThisProgram();
};

} // namespace tiefensang::win32
