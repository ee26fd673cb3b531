#include "core/ChoiceTable.h"
#include "core/GamePaths.h"
#include "core/MissionGenerator.h"
#include "core/RandomSource.h"
#include "tests/core/MissionGeneratorTestKit.h"
#include "tests/core/ScenarioTestSupport.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

using test::GoldenFile;
using test::ReadBytes;

ChoiceTable WholeRunChoices() {
    return test::Choices({{"Scope", "Large"},
                          {"Time of day", "Night"},
                          {"Period", "Middle"},
                          {"Weather", "Random"},
                          {"U-boat", "Random"},
                          {"Number of groups", "Small"},
                          {"Enemy vessels", "Random"},
                          {"Size of groups", "Small"},
                          {"Escorts", "Small"}});
}

std::vector<double> WholeRunDraws() {
    // clang-format off
    return {
        0.5, 0.25,                     // operations cell -34.375 to -29.625, 45.490625 to 47.428125
        0.5, 0.75,                     // U-boat start
        0.75, 0.125,                   // night: 21 + 4 wraps to 01, minute 7
        0.95,                          // December
        0.6,                           // 1942
        0.3,                           // Partial
        0.5, 0.25,                     // U-500, orientation 90
        0.3,                           // random U-boat t = 6: Type VIIC
        0.1,                           // two groups
        0.05, 0.2, 0.75,               // group 0: a convoy of 4 ships with 2 escorts
        0.5, 0.5, 0.5, 0.5,            // start and destination: heading 79
        0.0,                           // 5 columns, cut to the 4 ships
        0.5,                           // spacing 0.012
        0.1, 0.2, 0.3, 0.4, 0.5, 0.6,  // ship slots 1 to 3
        0.7, 0.8, 0.9, 0.15,           // escort slots 0 and 1
        0.0, 0.05, 0.1, 0.25,          // merchant classes
        0.0, 0.9,                      // escort classes
        0.2, 0.3, 0.25,                // group 1: warships, 2 ships, 1 escort
        0.75, 0.75, 0.9, 0.1,          // start and destination: heading 258
        0.25,                          // one column
        0.25,                          // spacing 0.01
        0.35, 0.45,                    // ship slot 1
        0.55, 0.65,                    // escort slot 0
        0.4, 0.95,                     // cruiser classes
        0.5,                           // escort class
        0.45,                          // closing phrase 6
    };
    // clang-format on
}

// One whole run with every draw scripted. The expected files were written by hand from the run's
// formulas (positions worked out with a throwaway calculation), not by running this code.
TEST(ScenarioWholeRun, AScriptedRunGivesItsFourFilesByteForByte) {
    test::TempGameDirectory game;
    MissionModel model;
    model.Header.Title = "Scripted patrol";
    model.Header.FileName = "Whole Run";
    model.Header.GamePath = game.Path();
    const ChoiceTable choices = WholeRunChoices();
    ScriptedRandomSource random(WholeRunDraws());
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, choices, random, prompts);

    EXPECT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));

    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(prompts.Log,
              (std::vector<std::string>{"Status: Generating mission ...", "Status: Mission generated."}));
    EXPECT_EQ(ReadBytes(game.Scenario("Whole Run")), GoldenFile("wholerun/Whole Run.sdf"));
    EXPECT_EQ(ReadBytes(game.EnglishMessage("WholeRun1")), GoldenFile("wholerun/WholeRun1.msg"));
    EXPECT_EQ(ReadBytes(game.GermanMessage("WholeRun1")), GoldenFile("wholerun/WholeRun1.msg"));
    // The mission file names the game directory, which is this test's own.
    std::string mission = GoldenFile("wholerun/Whole Run.mis");
    const std::string marker = "@GAMEPATH@";
    mission.replace(mission.find(marker), marker.size(), game.Path());
    EXPECT_EQ(ReadBytes(game.Root() / "Whole Run.mis"), mission);
}

// The same run with German radio texts: the same draws, the same scenario, English message and mission
// file; the German message file holds the report in German (written by hand, Windows-1252).
TEST(ScenarioWholeRun, GermanRadioTextsChangeTheGermanMessageFileAlone) {
    test::TempGameDirectory game;
    MissionModel model;
    model.Header.Title = "Scripted patrol";
    model.Header.FileName = "Whole Run";
    model.Header.GamePath = game.Path();
    const ChoiceTable choices = WholeRunChoices();
    ScriptedRandomSource random(WholeRunDraws());
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, choices, random, prompts);
    generator.SetGermanRadio(true);

    EXPECT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));

    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(ReadBytes(game.Scenario("Whole Run")), GoldenFile("wholerun/Whole Run.sdf"));
    EXPECT_EQ(ReadBytes(game.EnglishMessage("WholeRun1")), GoldenFile("wholerun/WholeRun1.msg"));
    EXPECT_EQ(ReadBytes(game.GermanMessage("WholeRun1")), GoldenFile("german/WholeRun1.msg"));
    std::string mission = GoldenFile("wholerun/Whole Run.mis");
    const std::string marker = "@GAMEPATH@";
    mission.replace(mission.find(marker), marker.size(), game.Path());
    EXPECT_EQ(ReadBytes(game.Root() / "Whole Run.mis"), mission);
}

} // namespace
} // namespace tiefensang
