#include "cli/DesktopSettingsPlaces.h"
#include "tests/cli/CliTestSupport.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

using test::RunCli;
using test::TempDir;
namespace fs = std::filesystem;

// A game folder and a settings file that names it, with a mission name that tells the files apart.
void WriteDesktopSettings(const fs::path& folder, const std::string& missionName, const fs::path& game) {
    fs::create_directories(folder);
    test::WriteBytes(folder / "Tiefensang.ini",
                     "Path = " + PathToUtf8(game) + "\r\nMission = " + missionName + "\r\n");
}

// Given no game directory of any kind, the command line reads the desktop program's settings file from
// where that program keeps it: beside the program unless it is installed, then the user's folder.
TEST(DesktopSettingsTest, ABareCommandLineTakesTheDesktopProgramsSettings) {
    const struct {
        const char* name;
        bool beside;
        bool inUserFolder;
        bool installed;
        const char* taken; // the mission name of the file taken, or null: none
    } cases[] = {
        {"beside the program", true, false, false, "Beside"},
        {"in the user's folder", false, true, false, "User"},
        {"both: beside the program first", true, true, false, "Beside"},
        {"installed: never beside the program", true, true, true, "User"},
        {"installed, only beside the program", true, false, true, nullptr},
        {"none", false, false, false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const fs::path game = dir.Path() / "SH2";
        for (const fs::path& sub :
             {fs::path("Shell") / "Scenarios", fs::path("Text") / "English" / "Messages",
              fs::path("Text") / "German" / "Messages"}) {
            fs::create_directories(game / sub);
        }
        test::WriteBytes(game / "messages.ini", "");
        const fs::path program = dir.Path() / "usr" / "bin";
        const fs::path user = dir.Path() / "config" / "Tiefensang";
        fs::create_directories(program);
        if (c.installed) {
            fs::create_directories(dir.Path() / "usr" / "share" / "tiefensang");
        }
        if (c.beside) {
            WriteDesktopSettings(program, "Beside", game);
        }
        if (c.inUserFolder) {
            WriteDesktopSettings(user, "User", game);
        }
        const DesktopSettingsPlaces places{PathToUtf8(program), PathToUtf8(user)};
        const test::CliResult result = RunCli({"--seed", "1", "--mission-dir", dir / "missions"}, places);

        if (c.taken == nullptr) {
            EXPECT_EQ(result.ExitCode, 2);
            // It says where it looked.
            EXPECT_EQ(result.Err.rfind("Error: Needs one of --game-dir, --output or --settings", 0), 0u)
                << result.Err;
            EXPECT_NE(result.Err.find(PathToUtf8(user / "Tiefensang.ini")), std::string::npos) << result.Err;
            EXPECT_EQ(result.Err.find(PathToUtf8(program / "Tiefensang.ini")) != std::string::npos,
                      !c.installed)
                << result.Err;
            continue;
        }
        const fs::path takenFile = (std::string(c.taken) == "Beside" ? program : user) / "Tiefensang.ini";
        EXPECT_EQ(result.ExitCode, 0) << result.Err;
        EXPECT_EQ(result.Err,
                  "Information: Settings of the desktop program: " + PathToUtf8(takenFile) + "\n");
        ASSERT_EQ(result.OutLines().size(), 1u);
        EXPECT_EQ(test::TabFields(result.OutLines()[0])[0], c.taken);
        EXPECT_TRUE(fs::exists(game / "Shell" / "Scenarios" / (std::string(c.taken) + ".sdf")));
    }
}

// A flag of a game directory of any kind, or a settings file of its own, keeps the desktop program's
// settings out of the run.
TEST(DesktopSettingsTest, AGivenDirectoryOrSettingsFileIsNotJoinedByTheDesktopOnes) {
    TempDir dir;
    const fs::path program = dir.Path() / "program";
    WriteDesktopSettings(program, "Beside", dir.Path() / "no-game");
    const DesktopSettingsPlaces places{PathToUtf8(program), ""};
    const test::CliResult result =
        RunCli({"--output", dir / "out", "--seed", "1", "--mission-dir", dir / "missions"}, places);
    EXPECT_EQ(result.ExitCode, 0) << result.Err;
    EXPECT_EQ(result.Err, "");
    EXPECT_EQ(test::TabFields(result.OutLines().at(0))[0], "Tiefensang");
}

#ifndef _WIN32 // Windows takes %APPDATA%, as the Windows desktop program does.
TEST(DesktopSettingsTest, TheUserFolderIsTheOneQtNamesOnLinux) {
    EXPECT_EQ(XdgUserConfigDirectory("/x/conf", "/home/a"), "/x/conf/Tiefensang");
    EXPECT_EQ(XdgUserConfigDirectory("relative", "/home/a"), "/home/a/.config/Tiefensang");
    EXPECT_EQ(XdgUserConfigDirectory("", "/home/a"), "/home/a/.config/Tiefensang");
    EXPECT_EQ(XdgUserConfigDirectory(nullptr, "/home/a"), "/home/a/.config/Tiefensang");
    EXPECT_EQ(XdgUserConfigDirectory(nullptr, nullptr), "");
}
#endif

} // namespace
} // namespace tiefensang
