/*
 * Compares whole output files, byte for byte, with golden files for one mission built in code.
 * Both tests take a fresh model from HandBuiltMission and a temporary game directory, run one
 * writer, then read back what it left on disk and check the prompts it recorded. CreateSdfFile
 * yields the scenario and the radio message files, WriteMissionFile the mission file.
 */
#include "core/GamePaths.h"
#include "core/MissionFileWriter.h"
#include "core/ScenarioWriter.h"
#include "tests/core/ScenarioTestSupport.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

using test::GoldenFile;
using test::ReadBytes;

// The expected files were written by hand, line by line, from the mission in HandBuiltMission.
TEST(ScenarioGolden, HandBuiltMissionGivesTheScenarioAndMessageFilesByteForByte) {
    test::TempGameDirectory game;
    const MissionModel model = test::HandBuiltMission(game.Path());
    test::RecordingPrompts prompts;

    CreateSdfFile(model, prompts);

    EXPECT_EQ(ReadBytes(game.Scenario("Hand Built")), GoldenFile("handbuilt/Hand Built.sdf"));
    // The blank in Hand Built drops out of the message names, and the two radio messages give the
    // suffixes 1 and 2.
    for (const char* stem : {"HandBuilt1", "HandBuilt2"}) {
        EXPECT_EQ(ReadBytes(game.EnglishMessage(stem)),
                  GoldenFile(std::string("handbuilt/") + stem + ".msg"));
        EXPECT_EQ(ReadBytes(game.GermanMessage(stem)), GoldenFile(std::string("handbuilt/") + stem + ".msg"));
    }
    // The warnings, once per order, in the order the orders are written; none of them stops.
    EXPECT_EQ(prompts.Log, (std::vector<std::string>{
                               "Error: Group 'Group 1' has telegraph speed order for invalid speed: 'Half'",
                               "Information: can't do 'line abreast' formation",
                               "Information: can't do attack",
                               "Information: can't do resupply ",
                           }));
}

TEST(ScenarioGolden, HandBuiltMissionGivesTheMissionFileByteForByte) {
    test::TempGameDirectory game;
    MissionModel model = test::HandBuiltMission(game.Path());
    // The mission file names the game directory, so a fixed path replaces the temporary one, which
    // a stored file could not match.
    model.Header.GamePath = "C:\\Games\\Silent Hunter II";
    test::RecordingPrompts prompts;
    const std::filesystem::path path = game.Root() / "Hand Built.mis";

    EXPECT_TRUE(WriteMissionFile(model, PathToUtf8(path), prompts));

    EXPECT_EQ(ReadBytes(path), GoldenFile("handbuilt/Hand Built.mis"));
    EXPECT_TRUE(prompts.Log.empty());
}

} // namespace
} // namespace tiefensang
