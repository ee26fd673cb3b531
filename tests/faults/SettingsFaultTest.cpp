#include "core/ChoiceTable.h"
#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/SettingsFile.h"
#include "tests/faults/FaultDirectory.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <thread>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using test::FaultDirectory;

const std::string kGoodHead = "Path = /games/Silent Hunter II\r\n"
                              "Mission = Patrol\r\n"
                              "Area = Bay of Biscay\r\n";

// The temporary name of this process's saves.
std::string SaveTemporary(const fs::path& settingsPath) {
    return settingsPath.string() + "." + std::to_string(::getpid()) + ".new";
}

struct Loaded {
    ProgramSettings Settings;
    ChoiceTable Choices;
    bool Read = false;
};

Loaded LoadFrom(const fs::path& path) {
    Loaded loaded;
    loaded.Choices.ResetChoices();
    loaded.Read = LoadSettingsFile(path.string(), loaded.Settings, loaded.Choices);
    return loaded;
}

std::string ChoiceOf(const Loaded& loaded, const char* option) {
    return loaded.Choices.Value(loaded.Choices.FindOption(option));
}

struct BrokenFileCase {
    const char* Name;
    std::string Bytes;
    std::string GamePath; // what the reader must keep
    std::string Area;
    std::string Scope;
};

std::string AllBytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) {
        bytes += static_cast<char>(b);
    }
    return bytes;
}

// One line of almost a megabyte between the good lines: the reader goes through it to the lines
// after it.
std::string AlmostAMegabyte() {
    return kGoodHead + "Title = " + std::string(kMaxSettingsFileBytes - kGoodHead.size() - 100, 'x') +
           "\r\nScope = Huge\r\n";
}

// A hand-edited or damaged settings file never stops the tool: it reads what it can, keeps the
// defaults for the rest, and the next save writes a clean file with those values.
TEST(SettingsFaultTest, ABrokenFileIsReadAsFarAsItMakesSense) {
    const std::vector<BrokenFileCase> cases = {
        {"empty", "", "", "North Atlantic", "Medium"},
        {"binary", AllBytes() + "\nScope = Huge\r\n" + AllBytes(), "", "North Atlantic", "Huge"},
        {"no game directory line", "Mission = Patrol\r\nArea = Bay of Biscay\r\n", "", "Bay of Biscay",
         "Medium"},
        {"almost a megabyte", AlmostAMegabyte(), "/games/Silent Hunter II", "Bay of Biscay", "Huge"},
    };
    for (const BrokenFileCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultDirectory dir;
        const fs::path path = dir / kSettingsFileName;
        FaultDirectory::Write(path, c.Bytes);

        const Loaded loaded = LoadFrom(path);
        ASSERT_TRUE(loaded.Read);
        EXPECT_EQ(loaded.Settings.GamePath, c.GamePath);
        EXPECT_EQ(ChoiceOf(loaded, "Area"), c.Area);
        EXPECT_EQ(ChoiceOf(loaded, "Scope"), c.Scope);
        // Without a game directory the start-up's test fails, and the options dialog asks for one.
        EXPECT_EQ(IsGameDirectory(loaded.Settings.GamePath), false);

        std::string error;
        ASSERT_TRUE(SaveSettingsFile(path.string(), loaded.Settings, loaded.Choices, error)) << error;
        EXPECT_LT(fs::file_size(path), 1024u);
        const Loaded again = LoadFrom(path);
        EXPECT_EQ(SettingsLines(again.Settings, again.Choices),
                  SettingsLines(loaded.Settings, loaded.Choices));
    }
}

// A file larger than any settings file (50 MB, or one byte over the limit) is not read into memory:
// it is refused with a message, and nothing changes.
TEST(SettingsFaultTest, AFileOverAMegabyteIsRefusedWithAMessage) {
    for (const std::size_t size : {kMaxSettingsFileBytes + 1, std::size_t{50} << 20}) {
        SCOPED_TRACE(size);
        FaultDirectory dir;
        const fs::path path = dir / kSettingsFileName;
        FaultDirectory::Write(path, kGoodHead + std::string(size - kGoodHead.size(), 'x'));
        ProgramSettings settings;
        ChoiceTable choices;
        choices.ResetChoices();
        std::string error;
        EXPECT_FALSE(LoadSettingsFile(path.string(), settings, choices, error));
        EXPECT_EQ(error, "The settings file is larger than 1 MB, so it is not read:\r\n" + path.string());
        EXPECT_EQ(settings.GamePath, "");
        EXPECT_EQ(choices.Value(choices.FindOption("Area")), "North Atlantic");
    }
}

TEST(SettingsFaultTest, ASettingsFileThatIsADirectoryIsNotReadAndNotReplaced) {
    FaultDirectory dir;
    const fs::path path = dir / kSettingsFileName;
    fs::create_directories(path / "inside");

    Loaded loaded = LoadFrom(path);
    EXPECT_FALSE(loaded.Read);
    EXPECT_EQ(ChoiceOf(loaded, "Scope"), "Medium");

    std::string error;
    EXPECT_FALSE(SaveSettingsFile(path.string(), loaded.Settings, loaded.Choices, error));
    EXPECT_EQ(error, "Can't write file:\r\n" + path.string());
    EXPECT_TRUE(fs::is_directory(path / "inside"));
    EXPECT_FALSE(fs::exists(SaveTemporary(path)));
}

struct FailedSaveCase {
    const char* Name;
    void (*Break)(const fs::path& settingsPath);
    bool NamesTheTemporary; // or the settings file
};

// Every failed save says which file it could not write and leaves the old settings file whole.
TEST(SettingsFaultTest, AFailedSaveNamesTheFileAndKeepsTheOldOne) {
    const std::vector<FailedSaveCase> cases = {
        {"temporary name taken by a directory",
         [](const fs::path& p) { fs::create_directory(SaveTemporary(p)); }, true},
        {"settings file name taken by a directory, then the rename fails",
         [](const fs::path& p) {
             fs::remove(p);
             fs::create_directories(p / "inside");
         },
         false},
    };
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultDirectory dir;
        const fs::path path = dir / kSettingsFileName;
        FaultDirectory::Write(path, kGoodHead);
        c.Break(path);

        Loaded loaded = LoadFrom(path);
        loaded.Settings.Title = "Changed";
        std::string error;
        EXPECT_FALSE(SaveSettingsFile(path.string(), loaded.Settings, loaded.Choices, error));
        EXPECT_EQ(error,
                  "Can't write file:\r\n" + (c.NamesTheTemporary ? SaveTemporary(path) : path.string()));
        if (fs::is_regular_file(path)) {
            EXPECT_EQ(FaultDirectory::Read(path), kGoodHead);
        }
    }
}

TEST(SettingsFaultTest, ASettingsDirectoryThatIsAFileFailsWithItsPath) {
    FaultDirectory dir;
    FaultDirectory::Write(dir / "program", "not a directory");
    const fs::path path = dir / "program" / kSettingsFileName;

    Loaded loaded = LoadFrom(path);
    EXPECT_FALSE(loaded.Read);
    std::string error;
    EXPECT_FALSE(SaveSettingsFile(path.string(), loaded.Settings, loaded.Choices, error));
    EXPECT_EQ(error, "Can't write file:\r\n" + SaveTemporary(path));
    EXPECT_EQ(FaultDirectory::Read(dir / "program"), "not a directory");
}

// Programs saving at the same time: every save of each succeeds, and the file is always one of
// theirs, whole.
TEST(SettingsFaultTest, ProgramsSavingAtOnceNeverTearTheFileNorFail) {
    FaultDirectory dir;
    const fs::path path = dir / kSettingsFileName;
    ChoiceTable choices;
    choices.ResetChoices();
    std::vector<std::string> versions;
    for (int p = 0; p < 4; ++p) {
        ProgramSettings settings;
        settings.GamePath = "/games/program-" + std::to_string(p);
        settings.Title = std::string(400, static_cast<char>('a' + p));
        versions.push_back(SettingsFileBytes(SettingsLines(settings, choices)));
    }
    std::vector<pid_t> children;
    for (int p = 0; p < 4; ++p) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ProgramSettings settings;
            settings.GamePath = "/games/program-" + std::to_string(p);
            settings.Title = std::string(400, static_cast<char>('a' + p));
            int failures = 0;
            for (int i = 0; i < 300; ++i) {
                std::string error;
                failures += SaveSettingsFile(path.string(), settings, choices, error) ? 0 : 1;
            }
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(child);
    }
    int torn = 0;
    for (int look = 0; look < 200; ++look) {
        const std::string bytes = FaultDirectory::Read(path);
        torn += bytes.empty() || std::find(versions.begin(), versions.end(), bytes) != versions.end() ? 0 : 1;
    }
    for (const pid_t child : children) {
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a save failed";
    }
    EXPECT_EQ(torn, 0);
    EXPECT_NE(std::find(versions.begin(), versions.end(), FaultDirectory::Read(path)), versions.end());
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.Root()), fs::directory_iterator()), 1);
}

// A save killed at any moment leaves either the old or the new file, never a mixture or a stump.
TEST(SettingsFaultTest, ASaveKilledAtAnyMomentLeavesOneWholeFile) {
    FaultDirectory dir;
    const fs::path path = dir / kSettingsFileName;
    ChoiceTable choices;
    choices.ResetChoices();
    ProgramSettings first;
    first.GamePath = "/games/first";
    first.Title = std::string(450, 'a');
    ProgramSettings second = first;
    second.GamePath = "/games/second";
    second.Title = std::string(450, 'b');

    std::string error;
    ASSERT_TRUE(SaveSettingsFile((dir / "second.ini").string(), second, choices, error));
    const std::string secondBytes = FaultDirectory::Read(dir / "second.ini");
    ASSERT_TRUE(SaveSettingsFile(path.string(), first, choices, error));
    const std::string firstBytes = FaultDirectory::Read(path);

    for (int round = 0; round < 20; ++round) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (int i = 0;; ++i) {
                std::string ignored;
                SaveSettingsFile(path.string(), i % 2 == 0 ? second : first, choices, ignored);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(500 + 997 * round % 9000));
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        const std::string bytes = FaultDirectory::Read(path);
        ASSERT_TRUE(bytes == firstBytes || bytes == secondBytes) << "round " << round << ": " << bytes.size();
    }
    // A temporary file left by the killed save is simply replaced by the next one.
    ASSERT_TRUE(SaveSettingsFile(path.string(), first, choices, error)) << error;
    EXPECT_EQ(FaultDirectory::Read(path), firstBytes);
    EXPECT_FALSE(fs::exists(SaveTemporary(path)));
}

} // namespace
} // namespace tiefensang
