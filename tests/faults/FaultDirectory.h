#pragma once

#include "TestFiles.h"

#include <filesystem>
#include <string>
#include <vector>

namespace tiefensang::test {

// A fresh directory per test, removed afterwards, with the small file helpers that the fault tests
// use to lay out a broken disk.
class FaultDirectory {
public:
    const std::filesystem::path& Root() const { return m_folder.Path(); }
    std::filesystem::path operator/(const std::string& relative) const { return Root() / relative; }

    // The file with its folders.
    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        WriteBytes(path, bytes);
    }
    static std::string Read(const std::filesystem::path& path) { return ReadBytes(path); }
    // A file that takes no byte: every write to it fails with "no space left on device".
    static void MakeFullDisk(const std::filesystem::path& path) {
        std::filesystem::create_directories(path.parent_path());
        std::filesystem::create_symlink("/dev/full", path);
    }

    // The writers' temporaries and journal left anywhere below root: a run that ended, however it
    // ended, and the next run after a killed one leave none.
    static std::vector<std::string> Temporaries(const std::filesystem::path& root) {
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            const std::string name = entry.path().filename().string();
            if (name.ends_with(".tmp") || name == "Tiefensang.pending") {
                found.push_back(entry.path().string());
            }
        }
        return found;
    }

private:
    TempFolder m_folder{"tiefensang-fault"};
};

} // namespace tiefensang::test
