#pragma once

#include "cli/Run.h"
#include "core/GamePaths.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

namespace tiefensang::test {

namespace fs = std::filesystem;

// A fresh directory per test, removed afterwards.
class TempDir {
public:
    const fs::path& Path() const { return m_folder.Path(); }
    // The directory joined with name by the system's separator, as UTF-8.
    std::string operator/(const std::string& name) const { return PathToUtf8(Path() / PathFromUtf8(name)); }

private:
    TempFolder m_folder{"tiefensang-cli"};
};

struct CliResult {
    int ExitCode = -1;
    std::string Out;
    std::string Err;

    std::vector<std::string> OutLines() const {
        std::vector<std::string> lines;
        std::istringstream stream(Out);
        for (std::string line; std::getline(stream, line);) {
            lines.push_back(line);
        }
        return lines;
    }
};

// places: where a run given no game directory of any kind looks for the desktop program's settings;
// by default nowhere, so that no test reads the settings of the machine it runs on.
inline CliResult RunCli(const std::vector<std::string>& args, const DesktopSettingsPlaces& places = {}) {
    std::ostringstream out;
    std::ostringstream err;
    CliResult result;
    result.ExitCode = Run(args, out, err, places);
    result.Out = out.str();
    result.Err = err.str();
    return result;
}

// The fields of an output line: name, seed, then the files written.
inline std::vector<std::string> TabFields(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1) {
        fields.push_back(line.substr(start, tab - start));
    }
    fields.push_back(line.substr(start));
    return fields;
}

} // namespace tiefensang::test
