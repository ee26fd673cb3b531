// The fault table, from the command line: each broken game directory, mission directory or settings
// file with its exit code, the messages on standard error and what lies on disk afterwards.
#include "FaultDirectory.h"
#include "GamePaths.h"
#include "Run.h"

#include <functional>
#include <gtest/gtest.h>
#include <sstream>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using testing::FaultDirectory;

struct Result {
    int ExitCode = -1;
    std::string Err;
};

Result RunCli(const std::vector<std::string>& args) {
    std::ostringstream out;
    std::ostringstream err;
    Result result;
    result.ExitCode = Run(args, out, err);
    result.Err = err.str();
    return result;
}

struct Paths {
    fs::path Root;
    fs::path Game() const { return Root / "game"; }
    fs::path Missions() const { return Root / "missions"; }
    fs::path Scenario() const { return Game() / "Shell" / "Scenarios" / "Patrol.sdf"; }
    fs::path English() const { return Game() / "Text" / "English" / "Messages" / "Patrol1.msg"; }
    fs::path German() const { return Game() / "Text" / "German" / "Messages" / "Patrol1.msg"; }
    fs::path Mission() const { return Missions() / "Patrol.mis"; }
    std::vector<fs::path> Files() const { return {Scenario(), English(), German(), Mission()}; }

    void LayOutGame() const {
        for (const fs::path& file : Files()) {
            fs::create_directories(file.parent_path());
        }
        FaultDirectory::Write(Game() / "messages.ini", "\r\n");
    }
    std::vector<std::string> Args() const {
        return {"--game-dir", PathToUtf8(Game()), "--mission-dir", PathToUtf8(Missions()),
                "--name",     "Patrol",           "--seed",        "77"};
    }
};

std::string Error(const std::string& text, const fs::path& path) {
    return "Error: " + text + PathToUtf8(path) + "\n";
}

struct CliFault {
    const char* Name;
    std::function<void(const Paths&)> Break;
    int ExitCode;
    std::function<std::string(const Paths&)> Err;
    std::vector<bool> Written; // scenario, English, German, mission: there whole, or not there
};

TEST(CliFaultTest, BrokenGameAndMissionDirectories) {
    const std::vector<CliFault> cases = {
        {"no Shell/Scenarios",
         [](const Paths& p) { fs::remove_all(p.Game() / "Shell"); },
         1,
         [](const Paths& p) { return Error("Can't write file:\n", p.Scenario()); },
         {false, false, false, true}},
        {"no German message directory",
         [](const Paths& p) { fs::remove_all(p.German().parent_path()); },
         1,
         [](const Paths& p) { return Error("Not written: ", p.German()); },
         {true, true, false, true}},
        {"scenario file is a directory",
         [](const Paths& p) { fs::create_directories(p.Scenario()); },
         1,
         [](const Paths& p) { return Error("Can't write file:\n", p.Scenario()); },
         {false, false, false, true}},
        {"full disk under the scenario file",
         [](const Paths& p) { FaultDirectory::MakeFullDisk(p.Scenario()); },
         1,
         [](const Paths& p) { return Error("Can't write file:\n", p.Scenario()); },
         {false, false, false, true}},
        {"full disk under a message file",
         [](const Paths& p) { FaultDirectory::MakeFullDisk(p.English()); },
         1,
         [](const Paths& p) { return Error("Can't write file:\n", p.English()); },
         {true, false, true, true}},
        {"full disk under the mission file",
         [](const Paths& p) { FaultDirectory::MakeFullDisk(p.Mission()); },
         1,
         [](const Paths& p) { return Error("Can't write file:\n", p.Mission()); },
         {true, true, true, false}},
    };
    for (const CliFault& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultDirectory dir;
        const Paths paths{dir.Root()};
        paths.LayOutGame();
        ASSERT_EQ(RunCli(paths.Args()).ExitCode, 0);
        std::vector<std::string> whole;
        for (const fs::path& file : paths.Files()) {
            whole.push_back(FaultDirectory::Read(file));
            fs::remove(file);
        }

        c.Break(paths);
        const Result result = RunCli(paths.Args());
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Err, c.Err(paths));
        for (std::size_t i = 0; i < whole.size(); ++i) {
            SCOPED_TRACE(PathToUtf8(paths.Files()[i]));
            const fs::file_status status = fs::symlink_status(paths.Files()[i]);
            if (c.Written[i]) {
                EXPECT_TRUE(FaultDirectory::Read(paths.Files()[i]) == whole[i]);
            } else {
                EXPECT_FALSE(fs::is_regular_file(status));
            }
        }
    }
}

// Directories the command line has to create, standing where a regular file is: nothing is written.
TEST(CliFaultTest, DirectoriesThatCannotBeCreated) {
    FaultDirectory dir;
    const Paths paths{dir.Root()};
    paths.LayOutGame();
    FaultDirectory::Write(dir / "file", "a regular file");
    const std::string underFile = PathToUtf8(dir / "file" / "missions");
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--game-dir", PathToUtf8(paths.Game()), "--mission-dir", underFile},
             std::vector<std::string>{"--output", underFile, "--mission-dir", PathToUtf8(paths.Missions())},
         }) {
        SCOPED_TRACE(args[0]);
        const Result result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 1);
        EXPECT_EQ(result.Err.rfind("Error: Can't create directory:\n" + underFile, 0), 0u) << result.Err;
        EXPECT_EQ(FaultDirectory::Read(dir / "file"), "a regular file");
        for (const fs::path& file : paths.Files()) {
            EXPECT_FALSE(fs::exists(file));
        }
    }
}

// A settings file given with --settings is read by the program's own rules; what it cannot give is
// said, and nothing is written then.
TEST(CliFaultTest, BrokenSettingsFiles) {
    FaultDirectory dir;
    const Paths paths{dir.Root()};
    paths.LayOutGame();
    const fs::path settings = dir / "Tiefensang.ini";
    const std::string path = PathToUtf8(settings);
    const std::string noGameDirectory =
        "Error: The settings file names no game directory (Path): give --game-dir or --output\n";
    const std::string gameLine = "Path = " + PathToUtf8(paths.Game()) + "\r\n";
    struct SettingsCase {
        const char* Name;
        std::function<void()> Lay;
        int ExitCode;
        std::string Err;
    };
    const std::vector<SettingsCase> cases = {
        {"a directory", [&] { fs::create_directories(settings); }, 1,
         "Error: Can't read the settings file:\n" + path + "\n"},
        {"empty", [&] { FaultDirectory::Write(settings, ""); }, 2, noGameDirectory},
        {"binary", [&] { FaultDirectory::Write(settings, std::string("\0\x01\xFF\x81\r\n = \x1A", 10)); }, 2,
         noGameDirectory},
        {"without its game directory line", [&] { FaultDirectory::Write(settings, "Mission = Patrol\r\n"); },
         2, noGameDirectory},
        {"fifty megabytes with a game directory",
         [&] {
             FaultDirectory::Write(settings, gameLine + "Title = " + std::string(50u << 20, 'x') + "\r\n");
         },
         0, ""},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        fs::remove_all(settings);
        c.Lay();
        const Result result = RunCli({"--settings", path, "--mission-dir", PathToUtf8(paths.Missions()),
                                      "--name", "Patrol", "--seed", "1"});
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(fs::exists(paths.Mission()), c.ExitCode == 0);
        fs::remove(paths.Mission());
    }
}

} // namespace
} // namespace tiefensang
