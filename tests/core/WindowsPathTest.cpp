/*
 * Checks that paths held as UTF-8 strings act like the host system's own paths, from splitting a
 * path to writing files. The first test compares the path helpers with std::filesystem and needs
 * no disk; the others share a fixture that gives each test a temporary folder. The settings round
 * trip runs on every system, while the tests after it compile only on Windows, as they need drive
 * letters, backslash separators and wide names. Files are written through the core but read back
 * through std::filesystem, so a conversion that is wrong in the same way both times still shows.
 */
#include "core/ChoiceTable.h"
#include "core/GameLayout.h"
#include "core/GamePaths.h"
#include "core/LineFile.h"
#include "core/ScenarioWriter.h"
#include "core/SettingsFile.h"
#include "tests/core/ScenarioTestSupport.h"
#include "tests/support/ProcessId.h"
#include "tests/support/RecordingPrompts.h"
#include "tests/support/TestFiles.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;

// The name and the folder of a path, and a path beside it, as std::filesystem gives them, for the
// paths the program makes and for roots, runs of separators and the forms of Windows paths.
TEST(PathParts, TheNameAndTheFolderOfAPathAreThoseOfTheSystem) {
    // No expected parts are listed, as they depend on the system: "C:\\SH2\\M.sdf" has the name
    // M.sdf on Windows, but on POSIX the whole string is one file name without a folder.
    for (const std::string path : {"a/b/c.sdf",
                                   "game/Shell/Scenarios/M.sdf",
                                   "c.sdf",
                                   "./c",
                                   "../c",
                                   "a/./c",
                                   "a/b/",
                                   "a//b",
                                   "a/b//c",
                                   "a///",
                                   "/c",
                                   "//c",
                                   "///c",
                                   "/",
                                   "//",
                                   "//a//b",
                                   "/a/",
                                   "",
                                   ".",
                                   "C:\\SH2\\M.sdf",
                                   "C:\\M.sdf",
                                   "C:M.sdf",
                                   "\\\\server\\share\\M.sdf",
                                   "\\\\server\\M.sdf",
                                   "a\\b/c",
                                   "Gro\xC3\x9F/M\xC3\xBC.sdf"}) {
        SCOPED_TRACE(path);
        const fs::path system = PathFromUtf8(path);
        EXPECT_EQ(FileNameOf(path), PathToUtf8(system.filename()));
        // A bare name such as "c.sdf" has no parent, and FolderOf must then give "." instead of an
        // empty string. A root counts as its own parent, so "/" stays "/".
        EXPECT_EQ(FolderOf(path), system.has_parent_path() ? PathToUtf8(system.parent_path()) : ".");
        // The "." of FolderOf must not slip in here: beside "c.sdf" the result is ".x.tmp", not
        // "./.x.tmp".
        EXPECT_EQ(PathBeside(path, ".x.tmp"), PathToUtf8(system.parent_path() / ".x.tmp"));
    }
}

class WindowsPaths : public ::testing::Test {
protected:
    static std::string ReadRaw(const fs::path& path) { return test::ReadBytes(path); }

    test::TempFolder m_folder{"tiefensang-windows"};
    // Initialised from m_folder, so it has to stay declared after it.
    const fs::path m_dir = m_folder.Path();
};

// The settings file is the same on every system, so these run everywhere: a game directory chosen on
// Windows is kept as the user's system wrote it.
TEST_F(WindowsPaths, TheSettingsFileKeepsAWindowsGameDirectoryUnchanged) {
    // Each pair holds the path in UTF-8 and the bytes expected in the file, one per character: C3
    // B6 becomes F6 and C3 9F becomes DF. The final e has a literal of its own because a hex
    // escape takes every hex digit after it, so \x9Fe would be one number too large for a char.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"C:\\Games\\Silent Hunter II", "C:\\Games\\Silent Hunter II"},
        {"D:\\", "D:\\"},
        {"\\\\server\\share\\SH2", "\\\\server\\share\\SH2"},
        {"C:\\Spiele\\U-Boot Gr\xC3\xB6\xC3\x9F"
         "e",
         "C:\\Spiele\\U-Boot Gr\xF6\xDF"
         "e"},
    };
    const std::string file = PathToUtf8(m_dir / kSettingsFileName);
    for (const auto& [gamePath, bytes] : cases) {
        ProgramSettings settings;
        settings.GamePath = gamePath;
        ChoiceTable choices;
        choices.ResetChoices();
        std::string error;
        ASSERT_TRUE(SaveSettingsFile(file, settings, choices, error)) << error;
        // The line ends and the next key are part of the search so that the value has to match in
        // full. Without them "D:\\" would also be found in a file that had doubled the backslash.
        EXPECT_NE(ReadRaw(m_dir / kSettingsFileName).find("\r\nPath = " + bytes + "\r\nMission = "),
                  std::string::npos)
            << gamePath;

        ProgramSettings read;
        // Differs from every case, so a load that leaves GamePath untouched can't pass.
        read.GamePath = "not read";
        ASSERT_TRUE(LoadSettingsFile(file, read, choices));
        EXPECT_EQ(read.GamePath, gamePath);
    }
}

#ifdef _WIN32

// A game directory with a drive letter, blanks and a name beyond ASCII, given to the core in UTF-8.
TEST_F(WindowsPaths, AGameDirectoryWithADriveLetterBlanksAndUmlautsIsFound) {
    const std::string gamePath = PathToUtf8(m_dir) + "\\Silent Hunter II Gr\xC3\xB6\xC3\x9F"
                                                     "e";
    // The premise of the test: a temporary folder on a network share would have no drive letter,
    // and the test stops here.
    ASSERT_EQ(gamePath.substr(1, 2), ":\\") << gamePath;
    // Nothing exists at this path yet; the same call must turn true once the folders and
    // messages.ini are there.
    EXPECT_FALSE(IsGameDirectory(gamePath));

    EXPECT_EQ(GameFilePath(gamePath, {"Shell", "Scenarios", "M.sdf"}),
              gamePath + "\\Shell\\Scenarios\\M.sdf");
    // This also creates the game directory itself, which messages.ini needs before it can be
    // opened.
    fs::create_directories(PathFromUtf8(GameFilePath(gamePath, {"Shell", "Scenarios"})));
    LineFile messages;
    ASSERT_TRUE(messages.Open(GameFilePath(gamePath, {"messages.ini"})));
    EXPECT_TRUE(messages.WriteLine("[Messages]"));
    EXPECT_TRUE(messages.Close());
    EXPECT_TRUE(IsGameDirectory(gamePath));

    // The name reached the file system as its characters, not as UTF-8 bytes read in the ANSI code page.
    const fs::path wide = m_dir / L"Silent Hunter II Gr\u00F6\u00DFe";
    // WriteLine was given no line end, so the \r\n found here comes from LineFile.
    EXPECT_EQ(ReadRaw(wide / L"messages.ini"), "[Messages]\r\n");
    EXPECT_TRUE(fs::is_directory(wide / L"Shell" / L"Scenarios"));
}

TEST_F(WindowsPaths, AFailedWriteNamesTheNativePath) {
    const std::string file = PathToUtf8(m_dir) + "\\Silent Hunter II\\Tiefensang.ini"; // no such directory
    ProgramSettings settings;
    ChoiceTable choices;
    choices.ResetChoices();
    std::string error;
    EXPECT_FALSE(SaveSettingsFile(file, settings, choices, error));
    // The path in the message is that of a temporary file beside the settings file, with the
    // process id in its name: for process 1234 it ends in Tiefensang.ini.1234.new.
    EXPECT_EQ(error,
              "Can't write file:\r\n" + file + "." + std::to_string(test::CurrentProcessId()) + ".new");
    // The comparison above would pass even if file held a forward slash, since both sides would
    // have it. This rules one out in the part that came from PathToUtf8 too.
    EXPECT_EQ(error.find('/'), std::string::npos) << error;
}

TEST_F(WindowsPaths, TheScenarioFileLandsInShellScenariosAndAFailureNamesItsNativePath) {
    const std::string gamePath = PathToUtf8(m_dir) + "\\Silent Hunter II";
    const fs::path game = m_dir / L"Silent Hunter II";
    // Both message folders exist from the start, so the first run can fail only for want of
    // Shell\Scenarios.
    fs::create_directories(game / L"Text" / L"English" / L"Messages");
    fs::create_directories(game / L"Text" / L"German" / L"Messages");
    const MissionModel model = test::HandBuiltMission(gamePath);
    {
        SCOPED_TRACE("no Shell\\Scenarios yet");
        test::RecordingPrompts prompts;
        CreateSdfFile(model, prompts);
        EXPECT_EQ(prompts.Log, std::vector<std::string>{"Error: Can't write file:\r\n" + gamePath +
                                                        "\\Shell\\Scenarios\\Hand Built.sdf"});
    }
    // The same model is written again with only this folder added, which ties the earlier failure
    // to the folder and not to the mission.
    fs::create_directories(game / L"Shell" / L"Scenarios");
    test::RecordingPrompts prompts;
    CreateSdfFile(model, prompts);
    EXPECT_EQ(ReadRaw(game / L"Shell" / L"Scenarios" / L"Hand Built.sdf"),
              test::GoldenFile("handbuilt/Hand Built.sdf"));
    EXPECT_EQ(ReadRaw(game / L"Text" / L"German" / L"Messages" / L"HandBuilt1.msg"),
              test::GoldenFile("handbuilt/HandBuilt1.msg"));
}

#endif

} // namespace
} // namespace tiefensang
