/*
 * Checks CreateSdfFile on small missions, and WriteMissionFile too where file names are refused:
 * which files appear, what they hold and what the user is told. The tests start from
 * MissionWithMessage, change the part they are about, run the writer in a temporary game
 * directory, then look at the files and the recorded prompts. The failure tests separate two kinds
 * of trouble: a bad name or a scenario file that can't be written ends the run, while trouble with
 * a message file leaves the scenario complete.
 */
#include "core/ScenarioWriter.h"

#include "core/FileNames.h"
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

// One player's U-boat with its start, and one radio message, so a run that succeeds leaves a
// scenario and, per language, one message file ending in 1. The header's date and time keep their
// defaults. The U-boat's group comes first, so top-level groups that a test adds are numbered from
// 2.
MissionModel MissionWithMessage(const std::string& gamePath, const std::string& fileName) {
    MissionModel model;
    model.Header.Title = "T";
    model.Header.FileName = fileName;
    model.Header.GamePath = gamePath;
    model.Locations.Add() = {"U-boat start", -30.75, 50.5};
    model.Groups.Add() = {
        "U-99", "", "Ship division", "Submarine", "Player", "German", "U-boat start", "90", "", "", "", ""};
    model.Units.Add() = {"U-99", "U-99", "NSSUBoat7C", "U-boat start", false, "", true};
    model.RadioMessages.Add() = {"Time", "Contact report", "0", "0", "0", "CONTACT REPORT"};
    return model;
}

// The exact text of a write error: the full path in UTF-8, on a line of its own, with no line end
// after it.
std::string CantWrite(const fs::path& path) {
    return "Error: Can't write file:\r\n" + PathToUtf8(path);
}

TEST(ScenarioWriter, AnEmptyFileNameTouchesNoFile) {
    test::TempGameDirectory game;
    test::RecordingPrompts prompts;
    CreateSdfFile(MissionWithMessage(game.Path(), ""), prompts);
    // An empty name is logged as information, while the invalid names in the next test are errors.
    EXPECT_EQ(prompts.Log, std::vector<std::string>{"Information: No filename!"});
    EXPECT_TRUE(game.WrittenFiles().empty());
}

TEST(ScenarioWriter, BothWritersRefuseAFileNameThatLeadsElsewhere) {
    // In the last but one name the escape is a tab, so the name reads tab, a tab character, here.
    // It holds no backslash.
    for (const std::string name : {".", "..", "../up", "a/b", "..\\up", "C:evil", "x*", "what?", "say\"so\"",
                                   "<a>", "a|b", "tab\there", "bell\x07"}) {
        SCOPED_TRACE(name);
        test::TempGameDirectory game;
        test::RecordingPrompts prompts;
        const MissionModel model = MissionWithMessage(game.Path(), name);
        CreateSdfFile(model, prompts);
        EXPECT_FALSE(WriteMissionFile(model, PathToUtf8(game.Root() / PathFromUtf8(name + ".mis")), prompts));
        const std::string message = "Error: " + InvalidFileNameMessage(name);
        EXPECT_TRUE(message.find("'\r\n") != std::string::npos) << message; // with its reason
        // Each writer reports the refusal once and in the same words, hence the message twice.
        EXPECT_EQ(prompts.Log, (std::vector<std::string>{message, message}));
        EXPECT_TRUE(game.WrittenFiles().empty());
        // With ../up the mission path leaves the game directory. WrittenFiles looks only below the
        // root, so this place needs a check of its own.
        EXPECT_FALSE(fs::exists(game.Root().parent_path() / "up.mis"));
    }
}

TEST(ScenarioWriter, BlanksStayInTheScenarioNameAndLeaveTheMessageNames) {
    test::TempGameDirectory game;
    test::RecordingPrompts prompts;
    MissionModel model = MissionWithMessage(game.Path(), "My Mission");
    model.RadioMessages.Add() = {"Time", "Later", "0", "25", "0", "LATER"};
    // An earlier run's third message stays; the first is rewritten from scratch.
    std::ofstream(game.EnglishMessage("MyMission3"), std::ios::binary) << "old";
    // These 100 bytes outnumber the 16 of CONTACT REPORT with its CR LF, so a tail of the old file
    // would show if the writer didn't cut it off.
    std::ofstream(game.EnglishMessage("MyMission1"), std::ios::binary) << std::string(100, 'x');

    CreateSdfFile(model, prompts);

    EXPECT_TRUE(prompts.Log.empty());
    EXPECT_TRUE(fs::exists(game.Scenario("My Mission")));
    EXPECT_EQ(ReadBytes(game.EnglishMessage("MyMission1")), "CONTACT REPORT\r\n");
    EXPECT_EQ(ReadBytes(game.GermanMessage("MyMission2")), "LATER\r\n");
    EXPECT_EQ(ReadBytes(game.EnglishMessage("MyMission3")), "old");
    const std::string sdf = ReadBytes(game.Scenario("My Mission"));
    // MissionWithMessage sets no date, so the start is the default one. The match also pins the
    // order of the blocks: the second message follows straight after the first one's file name.
    EXPECT_NE(
        sdf.find("File = MyMission1\r\n[RADIO2]\r\nTrigger = TIME\r\nDate = 19420711\r\nTime = 0900\r\n"),
        std::string::npos);
}

TEST(ScenarioWriter, TheFirstPlayersGroupGivesTheOrigin) {
    test::TempGameDirectory game;
    test::RecordingPrompts prompts;
    MissionModel model = MissionWithMessage(game.Path(), "Origin");
    model.Locations.Add() = {"Elsewhere", 1.5, -2.25};
    // The first group no longer counts as the player's. U-100 is now the first that does, and its
    // location gives the origin, longitude before latitude. Taking the first group, or the last
    // player's group, would give -30.75 and 50.5 instead.
    model.Groups[0].Controller = "Computer";
    model.Groups.Add() = {
        "U-100", "", "Ship division", "Submarine", "Player", "German", "Elsewhere", "0", "", "", "", ""};
    model.Groups.Add() = {
        "U-101", "", "Ship division", "Submarine", "Player", "German", "U-boat start", "0", "", "", "", ""};
    CreateSdfFile(model, prompts);
    EXPECT_NE(ReadBytes(game.Scenario("Origin")).find("\r\nOrigin = 1.500000,-2.250000\r\n"),
              std::string::npos);
}

TEST(ScenarioWriter, DivisionsInsideDivisionsGetNumbersOfTheirOwn) {
    test::TempGameDirectory game;
    test::RecordingPrompts prompts;
    MissionModel model = MissionWithMessage(game.Path(), "Nested");
    auto group = [](const char* name, const char* division) {
        return GroupRecord{
            name, division, "Ship division", "Destroyer", "Computer", "British", "U-boat start", "0", "", "",
            "",   ""};
    };
    // With U-99 as 1, A becomes 2, B 2.1, C 2.1.1, D 2.2 and E 2.1.2. The headings follow the
    // order of the model, not the tree, so 2.2 stands before 2.1.2.
    model.Groups.Add() = group("A", "");
    model.Groups.Add() = group("B", "A");
    model.Groups.Add() = group("C", "B");
    model.Groups.Add() = group("D", "A");
    model.Groups.Add() = group("E", "B");
    CreateSdfFile(model, prompts);
    const std::string sdf = ReadBytes(game.Scenario("Nested"));
    std::vector<std::string> heads;
    // Collects the headings in file order. Searching from at + 1 steps past the one just found,
    // which would otherwise be found again without end.
    for (std::size_t at = sdf.find("[GROUP"); at != std::string::npos; at = sdf.find("[GROUP", at + 1)) {
        heads.push_back(sdf.substr(at, sdf.find(']', at) - at + 1));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"[GROUP1]", "[GROUP2]", "[GROUP2.1]", "[GROUP2.1.1]",
                                               "[GROUP2.2]", "[GROUP2.1.2]"}));
    EXPECT_TRUE(prompts.Log.empty());
}

// Twins of a name: a division is the last group of its name that stands earlier, and a group's rank
// counts the groups of its division before the first group of its own name.
TEST(ScenarioWriter, TwinsOfANameAreNumberedByTheFirstAndTheLastOfThem) {
    test::TempGameDirectory game;
    test::RecordingPrompts prompts;
    MissionModel model = MissionWithMessage(game.Path(), "Twins");
    auto group = [](const char* name, const char* division) {
        return GroupRecord{
            name, division, "Ship division", "Destroyer", "Computer", "British", "U-boat start", "0", "", "",
            "",   ""};
    };
    // The two A groups stand at the top and get 2 and 3 in spite of their shared name. Inside a
    // division twins do share a rank: both B groups come out as 3.1. The second D has three groups
    // of A before the first D, so it is 3.4.
    model.Groups.Add() = group("A", "");
    model.Groups.Add() = group("A", ""); // the division of every group of A
    model.Groups.Add() = group("B", "A");
    model.Groups.Add() = group("C", "A");
    model.Groups.Add() = group("B", "A"); // ranked where the first B stands: first of A
    model.Groups.Add() = group("D", "B"); // under the second B
    model.Groups.Add() = group("D", "A"); // ranked where the first D stands: after B, C and B
    model.Groups.Add() = group("E", "D"); // under the second D
    CreateSdfFile(model, prompts);
    const std::string sdf = ReadBytes(game.Scenario("Twins"));
    std::vector<std::string> heads;
    for (std::size_t at = sdf.find("[GROUP"); at != std::string::npos; at = sdf.find("[GROUP", at + 1)) {
        heads.push_back(sdf.substr(at, sdf.find(']', at) - at + 1));
    }
    EXPECT_EQ(heads, (std::vector<std::string>{"[GROUP1]", "[GROUP2]", "[GROUP3]", "[GROUP3.1]", "[GROUP3.2]",
                                               "[GROUP3.1]", "[GROUP3.1.1]", "[GROUP3.4]", "[GROUP3.4.1]"}));
    EXPECT_TRUE(prompts.Log.empty());
}

TEST(ScenarioWriter, AScenarioFileThatCannotBeCreatedIsReportedWithItsFullPath) {
    test::TempGameDirectory game;
    const fs::path scenarios = game.Root() / "Shell" / "Scenarios";
    for (const bool fileInTheWay : {false, true}) {
        SCOPED_TRACE(fileInTheWay ? "a file where the directory should be" : "directory missing");
        // Both rounds use the same game directory, so each begins by clearing the path. In the
        // second round it is already gone, which remove_all accepts.
        fs::remove_all(scenarios);
        if (fileInTheWay) {
            std::ofstream(scenarios) << "not a directory"; // refused even to root
        }
        test::RecordingPrompts prompts;
        CreateSdfFile(MissionWithMessage(game.Path(), "Blocked"), prompts);
        EXPECT_EQ(prompts.Log, std::vector<std::string>{CantWrite(scenarios / "Blocked.sdf")});
        // Nothing is written, not even the message files.
        EXPECT_EQ(game.WrittenFiles(),
                  fileInTheWay ? std::vector<std::string>{"Shell/Scenarios"} : std::vector<std::string>{});
    }
}

TEST(ScenarioWriter, AScenarioFileThatFillsTheDiskStopsTheWriter) {
#ifdef _WIN32
    GTEST_SKIP() << "no file size limit on Windows";
#else
    test::TempGameDirectory game;
    // An earlier file under the same name lets the test tell a scenario left alone from one
    // replaced by a cut-off version.
    test::WriteBytes(game.Scenario("Full"), "the previous mission");
    test::RecordingPrompts prompts;
    {
        // The inner scope keeps the limit to the writer's call, so the checks below run without
        // it.
        test::DiskThatFills full(0);
        CreateSdfFile(MissionWithMessage(game.Path(), "Full"), prompts);
    }
    EXPECT_EQ(prompts.Log, std::vector<std::string>{CantWrite(game.Scenario("Full"))});
    // It stopped at its first line, long before its message files, and the file that failed is
    // not put in place: the previous one stays, and no temporary is left.
    EXPECT_FALSE(fs::exists(game.EnglishMessage("Full1")));
    EXPECT_EQ(ReadBytes(game.Scenario("Full")), "the previous mission");
    // Counts the entries of the scenario directory. The previous mission is the one expected, and
    // a leftover temporary would make it two.
    EXPECT_EQ(
        std::distance(fs::directory_iterator(game.Scenario("Full").parent_path()), fs::directory_iterator()),
        1);
#endif
}

TEST(ScenarioWriter, AMissingMessageDirectoryIsPassedOverWithoutAWord) {
    test::TempGameDirectory game;
    // Only the German directory goes, so the English message shows that one language is written
    // without the other.
    fs::remove_all(game.Root() / "Text" / "German");
    test::RecordingPrompts prompts;
    CreateSdfFile(MissionWithMessage(game.Path(), "Msg"), prompts);
    EXPECT_TRUE(prompts.Log.empty());
    EXPECT_EQ(ReadBytes(game.EnglishMessage("Msg1")), "CONTACT REPORT\r\n");
    EXPECT_FALSE(fs::exists(game.GermanMessage("Msg1")));
    // Matching the very end of the scenario shows that the writer went on to its last line after
    // the message it passed over.
    EXPECT_TRUE(
        ReadBytes(game.Scenario("Msg")).ends_with("Display = DO_NOT_SHOW\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
}

// Its directory is there, so the file is missed: the writer says so, and goes on.
TEST(ScenarioWriter, AMessageFileThatCannotBeWrittenIsReportedAndTheScenarioGoesOn) {
    test::TempGameDirectory game;
    // A directory takes the message file's own name, so the file can't be created though its
    // parent exists. That parent is what separates this case, which is reported, from the silent
    // one above.
    fs::create_directories(game.EnglishMessage("Msg1"));
    test::RecordingPrompts prompts;
    CreateSdfFile(MissionWithMessage(game.Path(), "Msg"), prompts);
    EXPECT_EQ(prompts.Log, std::vector<std::string>{CantWrite(game.EnglishMessage("Msg1"))});
    // The German file is still written, so a failure in one language doesn't hold up the other.
    EXPECT_EQ(ReadBytes(game.GermanMessage("Msg1")), "CONTACT REPORT\r\n");
    EXPECT_TRUE(
        ReadBytes(game.Scenario("Msg")).ends_with("Display = DO_NOT_SHOW\r\n\r\n\r\n\r\n\r\n\r\n\r\n"));
}

} // namespace
} // namespace tiefensang
