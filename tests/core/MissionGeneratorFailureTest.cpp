/*
 * Runs the mission generator with one unusable option per case and checks how far it got before
 * stopping. Each row pairs a choice table with the expected message boxes, number of draws used,
 * header values, and record counts. The loop gives every row its own game folder, model, random
 * source and prompt recorder, so nothing carries over between rows. The counts depend on the order
 * in which the generator draws and fills the model, so changing that order means working out the
 * rows again.
 */
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/RandomSource.h"
#include "tests/core/MissionGeneratorTestKit.h"
#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tiefensang {
namespace {

// Every draw is 0.5, so the draws before a failure are known: cell 2, U-boat start 2, time 2 (12:30),
// month 1 (July), year 1 (1942), weather 1 (Foggy), U-boat name and heading 2, U-boat class 1
// (NSSUBoat7C), number of groups 1, then per group kind 1 (a convoy), size 1.
struct FailureCase {
    // Used only when missingOption is nullptr; otherwise the table is built without looking at
    // these pairs.
    std::vector<std::pair<const char*, const char*>> options;
    const char* missingOption; // nullptr: the built-in table
    // In order of appearance, without the status line. Must not be empty, since the last entry
    // labels the row's failures.
    std::vector<std::string> boxes;
    // Draws used up to the stop. An invalid Period gives 7: cell 2, U-boat start 2, time 2, month
    // 1; the year is not drawn.
    std::size_t draws;
    std::vector<std::string> header; // Time, Month, Year, Weather afterwards
    std::size_t locations, groups, units;
    // Compared only when units is above 0. Empty means the unit was already added but had no class
    // yet, as in the "U-boat" row.
    const char* uBoatClass;
};

TEST(MissionGeneratorFailure, EachInvalidOptionStopsTheRunWithWhatWasFilledSoFar) {
    // Must match the values preset in model.Header below, though the order differs: there the year
    // comes first and the time third.
    const std::vector<std::string> untouched = {"99:99", "Nonember", "1900", "Calm"};
    // The month is already written when Period is rejected, so July stands beside the preset year.
    const std::vector<std::string> timeOnly = {"12:30", "July", "1900", "Calm"};
    const std::vector<std::string> noWeather = {"12:30", "July", "1942", "Calm"};
    const std::vector<std::string> fullHeader = {"12:30", "July", "1942", "Foggy"};
    // A missing option is reported twice, then its value reads as 'INVALID' and fails that
    // option's own check.
    const auto notFound = [](const std::string& option) {
        return "Information: ERROR: Option not found: '" + option + "'";
    };
    // clang-format off
    const std::vector<FailureCase> cases = {
        {{{"Scope", "Tiny"}}, nullptr, {"Error: Unknown scope value: 'Tiny'"}, 0, untouched, 0, 1, 0, ""},
        {{}, "Scope", {notFound("Scope"), notFound("Scope"), "Error: Unknown scope value: 'INVALID'"},
         0, untouched, 0, 1, 0, ""},
        {{{"Time of day", "Dusk"}}, nullptr, {"Error: Invalid time of day: 'Dusk'"}, 4, untouched, 1, 0, 0, ""},
        {{{"Period", "Ancient"}}, nullptr, {"Error: Invalid Period option: 'Ancient'"}, 7, timeOnly, 1, 0, 0, ""},
        {{{"Weather", "Sunny"}}, nullptr, {"Error: Invalid weather: 'Sunny'"}, 8, noWeather, 1, 0, 0, ""},
        {{}, "Weather", {notFound("Weather"), notFound("Weather"), "Error: Invalid weather: 'INVALID'"},
         8, noWeather, 1, 0, 0, ""},
        {{{"U-boat", "Type VIIc"}}, nullptr, {"Error: Unknown U-boat type: 'Type VIIc'"},
         11, fullHeader, 1, 1, 1, ""},
        {{{"Number of groups", "Many"}}, nullptr, {"Error: Invalid number of groups: 'Many'"},
         12, fullHeader, 1, 1, 1, "NSSUBoat7C"},
        {{{"Enemy vessels", "Pirates"}}, nullptr, {"Error: Invalid value for Enemy Vessels: 'Pirates'"},
         13, fullHeader, 1, 1, 1, "NSSUBoat7C"},
        {{{"Size of groups", "Huge"}}, nullptr, {"Error: Invalid value for 'Size of groups': 'Huge'"},
         14, fullHeader, 1, 1, 1, "NSSUBoat7C"},
        {{{"Escorts", "Plenty"}}, nullptr, {"Error: Invalid value for Escorts: 'Plenty'"},
         15, fullHeader, 1, 1, 1, "NSSUBoat7C"},
        {{}, "Escorts", {notFound("Escorts"), notFound("Escorts"), "Error: Invalid value for Escorts: 'INVALID'"},
         15, fullHeader, 1, 1, 1, "NSSUBoat7C"},
    };
    // clang-format on
    for (const FailureCase& c : cases) {
        const std::string context = c.boxes.back();
        test::ScratchGame game;
        MissionModel model;
        model.Header = {"1900", "Nonember", "99:99", "Calm", "Title", "Failure", game.Path()};
        model.Groups.Add().Name = "From the last run"; // stays only when the run stops before emptying
        const ChoiceTable choices =
            c.missingOption != nullptr ? test::ChoicesWithout(c.missingOption) : test::Choices(c.options);
        // The longest row uses 15 draws, so a run going a little too far fails on the count, not
        // on an exhausted script.
        ScriptedRandomSource random(std::vector<double>(100, 0.5));
        test::RecordingPrompts prompts;
        MissionGenerator generator(model, choices, random, prompts);

        EXPECT_FALSE(test::GenerateThenWrite(generator, model, prompts, game.Path())) << context;
        std::vector<std::string> log = {"Status: Generating mission ..."};
        log.insert(log.end(), c.boxes.begin(), c.boxes.end());
        // Comparing the whole log also catches extra prompts and a wrong order.
        EXPECT_EQ(prompts.Log, log) << context;
        EXPECT_EQ(random.Used(), c.draws) << context;
        const std::vector<std::string> header = {model.Header.Time, model.Header.Month, model.Header.Year,
                                                 model.Header.Weather};
        EXPECT_EQ(header, c.header) << context;
        EXPECT_EQ(model.Locations.Count(), c.locations) << context;
        EXPECT_EQ(model.Groups.Count(), c.groups) << context;
        EXPECT_EQ(model.Units.Count(), c.units) << context;
        // The Scope and "Time of day" rows leave no units, so there is no first element to read.
        if (c.units > 0) {
            EXPECT_EQ(model.Units[0].Name, model.Groups[0].Name) << context;
            EXPECT_EQ(model.Units[0].Class, c.uBoatClass) << context;
        }
        EXPECT_TRUE(model.Orders.Empty()) << context;
        EXPECT_TRUE(model.RadioMessages.Empty()) << context;
        // The folder is new for each row, so a file found here could only come from this run.
        EXPECT_FALSE(game.Holds("Failure.mis")) << context;
        EXPECT_FALSE(game.Holds("Shell/Scenarios/Failure.sdf")) << context;
    }
}

} // namespace
} // namespace tiefensang
