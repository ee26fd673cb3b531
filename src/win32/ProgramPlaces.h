#pragma once

#include <string>

namespace tiefensang::win32 {

// Where the running program stands, in UTF-8 with backslashes.
struct ProgramPlaces {
    std::string ProgramFile;       // the .exe itself
    std::string ProgramDirectory;  // its directory
    std::string UserDataDirectory; // the user's application-data folder for Tiefensang

    static ProgramPlaces OfThisProgram();
};

// Whether a file can be created in the directory: tried with a file that vanishes when closed, since
// rights alone do not tell (access lists, read-only media, a virtualised Program Files).
bool CanCreateFilesIn(const std::string& utf8Directory);

// Creates the directory and the ones above it where missing.
void CreateDirectories(const std::string& utf8Directory);

} // namespace tiefensang::win32
