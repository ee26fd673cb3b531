#pragma once

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace tiefensang::testing {

// A fresh directory per test, removed afterwards, with the small file helpers that the fault tests
// use to lay out a broken disk.
class FaultDirectory {
public:
    FaultDirectory() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "-" + info->name();
        for (char& c : name) {
            if (c == '/') {
                c = '-';
            }
        }
        m_root = std::filesystem::temp_directory_path() /
                 ("tiefensang-fault-" + std::to_string(::getpid()) + "-" + name);
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root);
    }
    ~FaultDirectory() {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }
    FaultDirectory(const FaultDirectory&) = delete;
    FaultDirectory& operator=(const FaultDirectory&) = delete;

    const std::filesystem::path& Root() const { return m_root; }
    std::filesystem::path operator/(const std::string& relative) const { return m_root / relative; }

    static void Write(const std::filesystem::path& path, const std::string& bytes) {
        std::filesystem::create_directories(path.parent_path());
        std::ofstream stream(path, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream stream(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
    }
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
    std::filesystem::path m_root;
};

} // namespace tiefensang::testing
