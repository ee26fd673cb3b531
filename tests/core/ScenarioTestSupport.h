#pragma once

#include "core/GamePaths.h"
#include "core/MissionModel.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tiefensang::test {

// A temporary directory laid out like the game's: messages.ini, Shell/Scenarios and the two
// message directories. Removed again when the test ends.
class TempGameDirectory {
public:
    TempGameDirectory() { LayOutGameFolder(m_root, "[Messages]\n"); }

    const std::filesystem::path& Root() const { return m_root; }
    std::string Path() const { return PathToUtf8(m_root); } // the core takes UTF-8 paths
    std::filesystem::path Scenario(const std::string& fileName) const {
        return m_root / "Shell" / "Scenarios" / (fileName + ".sdf");
    }
    std::filesystem::path EnglishMessage(const std::string& stem) const {
        return m_root / "Text" / "English" / "Messages" / (stem + ".msg");
    }
    std::filesystem::path GermanMessage(const std::string& stem) const {
        return m_root / "Text" / "German" / "Messages" / (stem + ".msg");
    }

    // Every regular file below the root except messages.ini, relative to the root.
    std::vector<std::string> WrittenFiles() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(m_root)) {
            if (entry.is_regular_file() && entry.path().filename() != "messages.ini") {
                const std::u8string relative =
                    std::filesystem::relative(entry.path(), m_root).generic_u8string();
                files.emplace_back(relative.begin(), relative.end());
            }
        }
        return files;
    }

private:
    TempFolder m_folder{"tiefensang"};
    std::filesystem::path m_root = m_folder.Path();
};

// Lines joined with CR LF after every one, as the writers end them.
inline std::string CrLfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\r\n";
    }
    return text;
}

inline std::string GoldenFile(const std::string& relativePath) {
    const std::filesystem::path path = std::filesystem::path(TIEFENSANG_TEST_DATA_DIR) / relativePath;
    EXPECT_TRUE(std::filesystem::exists(path)) << path;
    return ReadBytes(path);
}

// A mission that uses every block, every objective kind, every order kind and every vessel kind,
// with divisions numbered 1, 2, 2.1, 2.2, 3, 3.1, 4, 5, 6 and entry offsets that pass midnight.
MissionModel HandBuiltMission(const std::string& gamePath);

} // namespace tiefensang::test
