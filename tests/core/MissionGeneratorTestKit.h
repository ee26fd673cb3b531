#pragma once

#include "ChoiceTable.h"
#include "GamePaths.h"
#include "ProcessId.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tiefensang::testing {

// A scratch directory laid out like a game directory, so that the writers at the end of a run have
// a place to write to; the mission file goes there as well.
class ScratchGame {
public:
    ScratchGame() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_dir =
            std::filesystem::temp_directory_path() / ("tiefensang-gen-" + std::to_string(CurrentProcessId()) +
                                                      "-" + test->test_suite_name() + "-" + test->name());
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir / "Shell" / "Scenarios");
        std::filesystem::create_directories(m_dir / "Text" / "English" / "Messages");
        std::filesystem::create_directories(m_dir / "Text" / "German" / "Messages");
        std::ofstream(m_dir / "messages.ini", std::ios::binary).put('\n');
    }
    ~ScratchGame() {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
    }
    ScratchGame(const ScratchGame&) = delete;
    ScratchGame& operator=(const ScratchGame&) = delete;

    std::string Path() const { return PathToUtf8(m_dir); }
    bool Holds(const std::filesystem::path& relative) const {
        return std::filesystem::exists(m_dir / relative);
    }

private:
    std::filesystem::path m_dir;
};

// The built-in choice table at its defaults, with the given options changed.
inline ChoiceTable Choices(const std::vector<std::pair<const char*, const char*>>& values) {
    ChoiceTable choices;
    choices.ResetChoices();
    for (const auto& [name, value] : values) {
        const int c = choices.FindOption(name);
        EXPECT_GE(c, 0) << name;
        choices.SetValue(c, value);
    }
    return choices;
}

// The built-in table without one option, as a hand-edited program could leave it.
inline ChoiceTable ChoicesWithout(const char* missing) {
    const ChoiceTable full;
    std::vector<std::vector<std::string>> columns;
    std::vector<std::int16_t> defaults;
    const std::vector<std::int16_t> builtInDefaults = {0, 0, 0, 0, 2, 0, 0, 0, 3, 2, 0};
    for (int c = 0; c < full.OptionCount(); ++c) {
        if (full.OptionName(c) == missing) {
            continue;
        }
        std::vector<std::string> column = {full.OptionName(c)};
        for (const std::string& value : full.Values(c)) {
            column.push_back(value);
        }
        columns.push_back(column);
        defaults.push_back(builtInDefaults[static_cast<std::size_t>(c)]);
    }
    ChoiceTable choices(columns, defaults);
    choices.ResetChoices();
    return choices;
}

} // namespace tiefensang::testing
