// The fault table, from the command line: each broken game directory, mission directory or settings
// file with its exit code, the messages on standard error and what lies on disk afterwards.
#include "cli/Run.h"
#include "core/GamePaths.h"
#include "tests/faults/FaultDirectory.h"

#include <csignal>
#include <functional>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using test::ExpectFile;
using test::FaultDirectory;
using test::Is;

struct Result {
    int ExitCode = -1;
    std::string Err;
};

// Calls the command line inside the test process, so a file size limit or signal setting made by a
// test applies to the run. Standard output is collected but not kept, as the tests compare only
// the exit code and the error text.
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
    // The order is relied on by position: ReadAll and CliFault::Files use the same one, so index 0
    // is the scenario and index 3 the mission.
    std::vector<fs::path> Files() const { return {Scenario(), English(), German(), Mission()}; }

    // Creates the folders of all four files, the mission directory included, but none of the
    // files, so whatever is found there later was written by a run.
    void LayOutGame() const {
        for (const fs::path& file : Files()) {
            fs::create_directories(file.parent_path());
        }
        FaultDirectory::Write(Game() / "messages.ini", "\r\n");
    }
    // The value of the seed has to stay last, because a test swaps it through args.back().
    std::vector<std::string> Args() const {
        return {"--game-dir", PathToUtf8(Game()), "--mission-dir", PathToUtf8(Missions()),
                "--name",     "Patrol",           "--seed",        "77"};
    }
};

std::string Error(const std::string& text, const fs::path& path) {
    return "Error: " + text + PathToUtf8(path) + "\n";
}

std::string CantWrite(const fs::path& path) {
    return Error("Can't write file:\n", path);
}

// The order of the paths matters, since the error output is compared as one whole string.
std::string NotWritten(std::initializer_list<fs::path> paths) {
    std::string text;
    for (const fs::path& path : paths) {
        text += Error("Not written: ", path);
    }
    return text;
}

struct CliFault {
    const char* Name;
    // Runs once the previous mission is in place, just before the run under test.
    std::function<void(const Paths&)> Break;
    int ExitCode;
    // A function and not a string, because the directory named in the messages is created only
    // when the case runs.
    std::function<std::string(const Paths&)> Err;
    std::vector<Is> Files;         // scenario, English, German, mission
    std::size_t FileSizeLimit = 0; // a disk that fills: no file grows past this size
};

std::vector<std::string> ReadAll(const Paths& paths) {
    std::vector<std::string> bytes;
    for (const fs::path& file : paths.Files()) {
        bytes.push_back(FaultDirectory::Read(file));
    }
    return bytes;
}

// Each fault meets a previous mission of the same name (seed 77); the new run (seed 78) either puts
// its whole mission in place or leaves the previous one exactly as it was.
TEST(CliFaultTest, BrokenGameAndMissionDirectories) {
    using P = Paths;
    // Only the missing German folder lets a failing run put files in place: the other three are
    // new, yet the exit code is 1. In the other rows with exit code 1 no file is new. The two rows
    // with links must succeed.
    const std::vector<CliFault> cases = {
        {"no Shell/Scenarios",
         [](const P& p) { fs::remove_all(p.Game() / "Shell"); },
         1,
         [](const P& p) { return CantWrite(p.Scenario()) + NotWritten({p.Mission()}); },
         {Is::Absent, Is::Previous, Is::Previous, Is::Previous}},
        {"no German message directory",
         [](const P& p) { fs::remove_all(p.German().parent_path()); },
         1,
         [](const P& p) { return NotWritten({p.German()}); },
         {Is::New, Is::New, Is::Absent, Is::New}},
        {"scenario file is a directory",
         [](const P& p) {
             // The previous scenario file has to go first, as a directory can't be created where a
             // file stands.
             fs::remove(p.Scenario());
             fs::create_directories(p.Scenario());
         },
         1,
         [](const P& p) { return CantWrite(p.Scenario()) + NotWritten({p.Mission()}); },
         {Is::Directory, Is::Previous, Is::Previous, Is::Previous}},
        {"a message file that cannot be replaced",
         [](const P& p) {
             fs::remove(p.English());
             fs::create_directories(p.English());
         },
         1,
         [](const P& p) {
             // The file that caused the failure is named first, then the three that were held back
             // because of it.
             return CantWrite(p.English()) + NotWritten({p.Mission(), p.Scenario(), p.German()});
         },
         {Is::Previous, Is::Directory, Is::Previous, Is::Previous}},
        {"a disk that fills in the middle of the files",
         [](const P&) {},
         1,
         [](const P& p) {
             // The limit applies to each file by itself, here 3 * 4096 = 12288 bytes. The mission
             // and the scenario are expected to hit it; the message files are reported as held
             // back, so none of the four changes.
             return CantWrite(p.Mission()) + CantWrite(p.Scenario()) + NotWritten({p.English(), p.German()});
         },
         {Is::Previous, Is::Previous, Is::Previous, Is::Previous},
         3 * 4096},
        {"a link to a full disk at the scenario file",
         [](const P& p) {
             fs::remove(p.Scenario());
             // Writing through this link would fail for lack of space. Success is expected, and
             // ExpectFile doesn't follow links, so the run must have replaced the link itself with
             // a regular file.
             FaultDirectory::MakeFullDisk(p.Scenario());
         },
         0,
         [](const P&) { return std::string(); },
         {Is::New, Is::New, Is::New, Is::New}},
        {"a link at the mission file",
         [](const P& p) {
             fs::remove(p.Mission());
             // The target lies outside the game and mission directories; its text shows afterwards
             // whether a write went through the link.
             FaultDirectory::Write(p.Root / "victim", "not to be touched");
             fs::create_symlink(p.Root / "victim", p.Mission());
         },
         0,
         [](const P&) { return std::string(); },
         {Is::New, Is::New, Is::New, Is::New}},
    };
    for (const CliFault& c : cases) {
        SCOPED_TRACE(c.Name);
        FaultDirectory dir;
        const Paths paths{dir.Root()};
        std::vector<std::string> args = paths.Args();
        args.back() = "78";
        paths.LayOutGame();
        // The run with seed 78 comes first, in an unbroken directory, to record the bytes a
        // complete new mission has. The run with seed 77 then overwrites it and becomes the
        // previous mission. This relies on a seed giving the same bytes each time.
        ASSERT_EQ(RunCli(args).ExitCode, 0);
        const std::vector<std::string> fresh = ReadAll(paths);
        ASSERT_EQ(RunCli(paths.Args()).ExitCode, 0);
        const std::vector<std::string> previous = ReadAll(paths);
        // If both seeds gave the same scenario, Is::New and Is::Previous couldn't be told apart.
        ASSERT_NE(fresh[0], previous[0]);

        c.Break(paths);
        Result result;
        if (c.FileSizeLimit > 0) {
            rlimit old{};
            ::getrlimit(RLIMIT_FSIZE, &old);
            // A write past the limit raises SIGXFSZ, which by default ends the process, here the
            // whole test program. With the signal ignored the write fails with an error instead,
            // as on a full disk.
            const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
            rlimit limited = old;
            // Only the soft limit is lowered; the hard one stays, so that the old value can be set
            // again without privileges.
            limited.rlim_cur = c.FileSizeLimit;
            ::setrlimit(RLIMIT_FSIZE, &limited);
            result = RunCli(args);
            ::setrlimit(RLIMIT_FSIZE, &old);
            // Limit and handler are put back before the checks, as they would otherwise hold for
            // the rest of the test program.
            std::signal(SIGXFSZ, oldHandler);
        } else {
            result = RunCli(args);
        }
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Err, c.Err(paths));
        for (std::size_t i = 0; i < c.Files.size(); ++i) {
            ExpectFile(paths.Files()[i], c.Files[i], previous[i], fresh[i]);
        }
        // Failed runs, too, must clear away their temporaries and journal.
        EXPECT_EQ(FaultDirectory::Temporaries(dir.Root()), std::vector<std::string>{});
        // Present only in the case with the link at the mission file.
        if (fs::exists(dir.Root() / "victim")) {
            EXPECT_EQ(FaultDirectory::Read(dir.Root() / "victim"), "not to be touched");
        }
    }
}

// Directories the command line has to create, standing where a regular file is: nothing is written.
TEST(CliFaultTest, DirectoriesThatCannotBeCreated) {
    FaultDirectory dir;
    const Paths paths{dir.Root()};
    paths.LayOutGame();
    FaultDirectory::Write(dir / "file", "a regular file");
    // A path that leads through a regular file, so creating the directory has to fail.
    const std::string underFile = PathToUtf8(dir / "file" / "missions");
    for (const std::vector<std::string>& args : {
             std::vector<std::string>{"--game-dir", PathToUtf8(paths.Game()), "--mission-dir", underFile},
             std::vector<std::string>{"--output", underFile, "--mission-dir", PathToUtf8(paths.Missions())},
         }) {
        SCOPED_TRACE(args[0]);
        const Result result = RunCli(args);
        EXPECT_EQ(result.ExitCode, 1);
        // rfind with position 0 matches only at the start, so the output must begin with this text
        // but may go on after the path.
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
    // The expected text can be a plain string here, since all cases share one directory that
    // exists before the table is built.
    struct SettingsCase {
        const char* Name;
        std::function<void()> Lay;
        int ExitCode;
        std::string Err;
    };
    // Exit code 1 stands for a settings file that can't be read or is too large, 2 for one that
    // was read but names no game directory. The binary row passes its length, 10, because its
    // first byte is a null that would end a C string at once.
    const std::vector<SettingsCase> cases = {
        {"a directory", [&] { fs::create_directories(settings); }, 1,
         "Error: Can't read the settings file:\n" + path + "\n"},
        {"empty", [&] { FaultDirectory::Write(settings, ""); }, 2, noGameDirectory},
        {"binary", [&] { FaultDirectory::Write(settings, std::string("\0\x01\xFF\x81\r\n = \x1A", 10)); }, 2,
         noGameDirectory},
        {"without its game directory line", [&] { FaultDirectory::Write(settings, "Mission = Patrol\r\n"); },
         2, noGameDirectory},
        {"almost a megabyte with a game directory",
         [&] {
             // 1000 << 10 is 1,024,000 bytes of title. The file must still be accepted, so the
             // limit of 1 MB can't mean 1,000,000 bytes.
             FaultDirectory::Write(settings, gameLine + "Title = " + std::string(1000u << 10, 'x') + "\r\n");
         },
         0, ""},
        {"fifty megabytes with a game directory",
         [&] {
             // The game directory line is valid and comes first, so only the size can be the
             // reason for the refusal.
             FaultDirectory::Write(settings, gameLine + "Title = " + std::string(50u << 20, 'x') + "\r\n");
         },
         1, "Error: The settings file is larger than 1 MB, so it is not read:\n" + path + "\n"},
    };
    for (const SettingsCase& c : cases) {
        SCOPED_TRACE(c.Name);
        // The first case leaves a directory at this path, where the next one has to write a file.
        fs::remove_all(settings);
        c.Lay();
        // No --game-dir is given, so a run can succeed only with the directory from the settings
        // file.
        const Result result = RunCli({"--settings", path, "--mission-dir", PathToUtf8(paths.Missions()),
                                      "--name", "Patrol", "--seed", "1"});
        EXPECT_EQ(result.ExitCode, c.ExitCode);
        EXPECT_EQ(result.Err, c.Err);
        EXPECT_EQ(fs::exists(paths.Mission()), c.ExitCode == 0);
        // A mission left by one case would mislead the existence check of the next. Removing a
        // file that isn't there is no error.
        fs::remove(paths.Mission());
    }
}

} // namespace
} // namespace tiefensang
