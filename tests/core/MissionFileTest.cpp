/*
 * Runs the mission writer against real files and judges it by three results: the returned flag,
 * the messages that reached the recording prompts, and the bytes left on disk. The tests go from a
 * mission with nothing in it to an empty path, paths that cannot be created and a disk that fills
 * halfway. Most work in a temporary directory of their own. The message logs are compared whole,
 * so an extra message fails a test just as a missing one does.
 */
#include "core/GamePaths.h"
#include "core/MissionFileWriter.h"
#include "tests/core/ScenarioTestSupport.h"
#include "tests/support/DiskThatFills.h"
#include "tests/support/RecordingPrompts.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace tiefensang {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;

// A mission with every list empty: every block still has its head.
const std::vector<std::string> kEmptyMission = {";",
                                                "; Tiefensang mission file",
                                                ";",
                                                "[Mission]",
                                                "Description = ",
                                                "Filename = ",
                                                "Weather = Clear",
                                                "Year = 1942",
                                                "Month = July",
                                                "Time = 08:00",
                                                "Path = ",
                                                ";",
                                                ";; Group entries",
                                                ";",
                                                ";",
                                                ";; Unit entries",
                                                ";",
                                                ";",
                                                ";; Order entries",
                                                ";",
                                                ";",
                                                ";; Coastline maps",
                                                ";",
                                                "[Coastlines]",
                                                ";",
                                                ";; Locations",
                                                ";",
                                                "[Locations]",
                                                ";",
                                                ";; Objectives",
                                                ";",
                                                ";",
                                                ";; Radio messages",
                                                ";",
                                                ""};

// The hand-built mission is written first so that the second write meets an existing file. Bytes
// left over from it would show in the comparison with the empty mission's lines. Both writes share
// one prompts object, so the empty log at the end speaks for both of them.
TEST(MissionFile, AnEmptyMissionStillHasEveryBlockAndReplacesAnEarlierFile) {
    test::TempGameDirectory dir;
    const fs::path path = dir.Root() / ".mis"; // what an empty FileName gives
    test::RecordingPrompts prompts;
    ASSERT_TRUE(WriteMissionFile(test::HandBuiltMission(dir.Path()), PathToUtf8(path), prompts));

    EXPECT_TRUE(WriteMissionFile(MissionModel{}, PathToUtf8(path), prompts));

    EXPECT_EQ(ReadBytes(path), test::CrLfLines(kEmptyMission));
    EXPECT_TRUE(prompts.Log.empty());
}

// The empty path is refused with a message of its own, not with the "Can't write file" text that a
// failed write gives.
TEST(MissionFile, AnEmptyPathWritesNothing) {
    test::RecordingPrompts prompts;
    EXPECT_FALSE(WriteMissionFile(MissionModel{}, "", prompts));
    EXPECT_EQ(prompts.Log, std::vector<std::string>{"Error: No filename specified"});
}

// Three ways for a path to fail: its directory is missing, its parent is a plain file, or it is
// relative to a directory that does not exist. The pairs hold the path handed to the writer and
// the path the message must show; they differ just for the relative one.
TEST(MissionFile, AFileThatCannotBeWrittenIsReportedWithItsFullPath) {
    test::TempGameDirectory dir;
    // The stream is a temporary, so the file is closed at the end of this statement and exists
    // before the first case runs.
    std::ofstream(dir.Root() / "plain") << "a file, not a directory";
    // Resolved against the directory the tests are started from, which must not contain a
    // directory of this name.
    const fs::path relative = fs::path("no-such-directory") / "Lost.mis";
    std::vector<std::pair<fs::path, fs::path>> cases = {
        {dir.Root() / "missing" / "M.mis", dir.Root() / "missing" / "M.mis"},
        {dir.Root() / "plain" / "M.mis", dir.Root() / "plain" / "M.mis"}, // fails even for root
        {relative, fs::current_path() / relative},                        // the message shows the full path
    };
    for (const auto& [path, shown] : cases) {
        SCOPED_TRACE(path.string());
        test::RecordingPrompts prompts;
        MissionModel model = test::HandBuiltMission(dir.Path());
        EXPECT_FALSE(WriteMissionFile(model, PathToUtf8(path), prompts));
        EXPECT_EQ(prompts.Log, std::vector<std::string>{"Error: Can't write file:\r\n" + PathToUtf8(shown)});
    }
}

// A disk that fills after the file was created: the failure is reported, the previous file stays
// whole and no temporary is left beside it.
TEST(MissionFile, AFileThatFillsTheDiskKeepsThePreviousOne) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit on Windows";
#else
    test::TempGameDirectory dir;
    const fs::path path = dir.Root() / "Full.mis";
    test::WriteBytes(path, "the previous mission");
    test::RecordingPrompts prompts;
    MissionModel model = test::HandBuiltMission(dir.Path());
    {
        // Sixteen bytes end inside the second line: ";" with its CR LF takes 3, and "; Tiefensang
        // mission file" would need 27 more. The inner block destroys the limit before the checks
        // below read the disk.
        test::DiskThatFills full(16); // the first line fits, the rest does not
        EXPECT_FALSE(WriteMissionFile(model, PathToUtf8(path), prompts));
    }
    EXPECT_EQ(prompts.Log, std::vector<std::string>{"Error: Can't write file:\r\n" + PathToUtf8(path)});
    EXPECT_EQ(test::ReadBytes(path), "the previous mission");
    // The listing must name the old file alone, so a temporary left behind by the failed write
    // would appear here as a second entry.
    EXPECT_EQ(dir.WrittenFiles(), std::vector<std::string>{"Full.mis"});
#endif
}

} // namespace
} // namespace tiefensang
