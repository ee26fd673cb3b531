#include "core/GeneratorTables.h"
#include "core/MissionGenerator.h"
#include "core/MissionModel.h"
#include "core/RandomSource.h"
#include "core/ServiceHistory.h"
#include "core/history/HistoricalRules.h"
#include "tests/core/MissionGeneratorTestKit.h"
#include "tests/core/ScenarioTestSupport.h"
#include "tests/support/RecordingPrompts.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// Runs under the "Historical" rules. The scripted runs were worked out by hand from the in-service
// dates: which draw gives which class, and which of them the date rejects.

namespace tiefensang {
namespace {

// A scripted beginning, then a seeded source for the rest of the run.
class ScriptedThenSeeded : public RandomSource {
public:
    ScriptedThenSeeded(std::vector<double> prefix, std::uint64_t seed)
        : m_prefix(std::move(prefix)), m_rest(seed) {}
    double Next() override { return m_next < m_prefix.size() ? m_prefix[m_next++] : m_rest.Next(); }

private:
    std::vector<double> m_prefix;
    std::size_t m_next = 0;
    MersenneRandomSource m_rest;
};

std::vector<std::string> Classes(const MissionModel& model) {
    std::vector<std::string> classes;
    for (const UnitRecord& unit : model.Units) {
        classes.push_back(unit.Class);
    }
    return classes;
}

void Append(std::vector<double>& script, std::initializer_list<double> values) {
    script.insert(script.end(), values.begin(), values.end());
}

TEST(MissionGeneratorHistorical, DatesAndClassesOutOfServiceAreDrawnAgainFromTheirOwnTables) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.FileName = "Convoy";
    model.Header.GamePath = game.Path();
    const ChoiceTable choices = test::Choices({{"Scope", "Small"},
                                               {"Time of day", "Night"},
                                               {"Period", "Early"},
                                               {"Enemy vessels", "Merchants"},
                                               {"Size of groups", "Small"},
                                               {"Escorts", "Small"},
                                               {"Number of groups", "One"},
                                               {"Realism", "Historical"}});
    // clang-format off
    ScriptedRandomSource random({
        0.30, 0.60, 0.40, 0.20, 0.70, 0.06,     // cell, U-boat start, 01:03
        0.0, 0.0,                               // January 1939: before the war
        0.26, 0.60,                             // April 1940
        0.70, 0.123, 0.51,                      // weather, U-160, orientation
        0.60,                                   // the shares of April 1940: Type IXA
        0.50,                                   // its boat U-41
        0.55, 0.50,                             // 6 ships, then the year's convoy, at most 8 for Small
        0.90,                                   // 2 escorts
        0.20, 0.50, 0.30, 0.45, 0.05, 0.50,     // course, 5 columns, spacing
        0.1, 0.9, 0.2, 0.8, 0.3, 0.7, 0.4, 0.6, 0.5, 0.5, 0.6, 0.4, 0.7, 0.3,
        0.15, 0.25, 0.35, 0.45,
        0.01,                                   // MFCCargo
        0.06, 0.11,                             // MFCVictoryGB (1944), MOTgenTankerGB
        0.16, 0.61,                             // MSCLiberty (1941, US), MSCCargo
        0.99,                                   // MSCCargoGB
        0.41, 0.26,                             // MOTT2tankerGB (1942), MPPTroopTransportGB
        0.56, 0.01, 0.61,                       // MSCCargo2, MFCCargo, MSCCargo
        0.05, 0.85, 0.25, 0.5,                  // Clemson (from November), Edsall (1943), A class, named
        0.55, 0.65, 0.30, 0.5,                  // Benson (US), Castle (1943), A class, named
        0.0, 0.0, 0.99, 0.99, 0.14505263157894716, 0.5000000000000056, 0.1381052631578928,
        0.5000000000000056, 0.14157894736842222, 0.5000000000000056,
        0.43,
    });
    // clang-format on
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, choices, random, prompts);

    ASSERT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));
    EXPECT_EQ(random.Remaining(), 0u);
    EXPECT_EQ(prompts.Boxes(), std::vector<std::string>{});
    EXPECT_EQ(model.Header.Month, "April");
    EXPECT_EQ(model.Header.Year, "1940");
    EXPECT_EQ(Classes(model),
              (std::vector<std::string>{"NSSUBoat9A", "MFCCargo", "MOTgenTankerGB", "MSCCargo", "MSCCargoGB",
                                        "MPPTroopTransportGB", "MSCCargo2", "MFCCargo", "MSCCargo", "NDDA",
                                        "NDDA"}));
    EXPECT_EQ(model.Units[0].Name, "U-41");
    EXPECT_EQ(model.Groups[0].Name, "U-41");
    EXPECT_EQ(model.Units[9].DisplayName, "HMS Anthony");
    EXPECT_EQ(model.Units[10].DisplayName, "HMS Ardent");
    const GeneratorWorkingValues& w = generator.WorkingValues();
    EXPECT_TRUE(w.Historical);
    EXPECT_EQ(w.DateRedraws, 1);
    EXPECT_EQ(w.ClassRedraws, 7);
    EXPECT_EQ(w.PlacementRedraws, 0);
}

// Two one-cruiser groups in May 1941, of which the second first starts on the first.
std::vector<double> TwoGroupsScript(int placementsOnTopOfTheFirst) {
    std::vector<double> script = {0.5,  0.5, 0.5, 0.5, 0.5, 0.5, // cell, U-boat start, time
                                  0.35, 0.0,                     // May 1941
                                  0.5,  0.5, 0.5,                // weather, name, orientation
                                  0.5,  0.5,                     // the year's U-boat, its number
                                  0.0};                          // two groups
    Append(script, {0.0, 0.0, 0.15});                            // a cruiser group of one ship: NCANorfolk
    Append(script, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5});              // course, formation
    script.push_back(0.0);                                       // HMS Norfolk
    Append(script, {0.0, 0.0, 0.15});                            // the second: NCANorfolk as well
    for (int i = 0; i < placementsOnTopOfTheFirst; ++i) {
        Append(script, {0.5, 0.5, 0.5, 0.5, 0.5, 0.5});
    }
    Append(script, {0.1, 0.1, 0.5, 0.5, 0.5, 0.5}); // a start in the south-west of the cell
    Append(script, {0.0, 0.0});                     // HMS Dorsetshire, closing phrase
    return script;
}

const ChoiceTable& TwoGroupsChoices() {
    static const ChoiceTable choices = test::Choices({{"Scope", "Small"},
                                                      {"Period", "Middle"},
                                                      {"Enemy vessels", "Warships"},
                                                      {"Size of groups", "Small"},
                                                      {"Escorts", "None"},
                                                      {"Number of groups", "Small"},
                                                      {"Realism", "Historical"}});
    return choices;
}

TEST(MissionGeneratorHistorical, AGroupTooCloseToAnEarlierOneIsPlacedAgain) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.FileName = "Apart";
    model.Header.GamePath = game.Path();
    ScriptedRandomSource random(TwoGroupsScript(1));
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, TwoGroupsChoices(), random, prompts);

    ASSERT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));
    EXPECT_EQ(random.Remaining(), 0u);
    const GeneratorWorkingValues& w = generator.WorkingValues();
    EXPECT_EQ(w.PlacementRedraws, 1);
    EXPECT_EQ(w.PlacementsPastBound, 0);
    const LocationRecord& second = model.Locations[model.Locations.Find("C01S00")];
    EXPECT_DOUBLE_EQ(second.Longitude, w.AreaLonMin + (w.AreaLonMax - w.AreaLonMin) * 0.1);
    EXPECT_DOUBLE_EQ(second.Latitude, w.AreaLatMin + (w.AreaLatMax - w.AreaLatMin) * 0.1);
}

// The bound is one nautical mile (a minute of arc): a second group drawn just outside it from the
// first is taken as drawn, one drawn just inside it is placed again.
TEST(MissionGeneratorHistorical, GroupsOneNauticalMileApartAreTakenAndCloserOnesPlacedAgain) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.FileName = "Apart";
    model.Header.GamePath = game.Path();
    test::RecordingPrompts prompts;
    // The area and the first group's start, from a run with the same draws up to the second group.
    ScriptedRandomSource firstRun(TwoGroupsScript(1));
    MissionGenerator first(model, TwoGroupsChoices(), firstRun, prompts);
    ASSERT_TRUE(first.GenerateMission());
    const double areaLonMin = first.WorkingValues().AreaLonMin;
    const double areaLonWidth = first.WorkingValues().AreaLonMax - areaLonMin;
    const LocationRecord firstGroup = model.Locations[model.Locations.Find("C00S00")];

    struct Case {
        double nauticalMiles; // east of the first group's start, on its latitude
        int redraws;
    };
    for (const Case& c : {Case{1.05, 0}, Case{0.95, 1}}) {
        SCOPED_TRACE(c.nauticalMiles);
        const double lonDraw = (firstGroup.Longitude + c.nauticalMiles / 60.0 - areaLonMin) / areaLonWidth;
        std::vector<double> script = TwoGroupsScript(0);
        script.erase(script.end() - 8, script.end()); // the second group's placement and what follows
        Append(script, {lonDraw, 0.5, 0.5, 0.5, 0.5, 0.5});
        if (c.redraws > 0) {
            Append(script, {0.1, 0.1, 0.5, 0.5, 0.5, 0.5});
        }
        Append(script, {0.15, 0.0}); // NCANorfolk, closing phrase
        // Seeded past the script, so that a redraw too many shows in the counts, not as an exhausted script.
        ScriptedThenSeeded random(script, 7);
        MissionGenerator generator(model, TwoGroupsChoices(), random, prompts);

        ASSERT_TRUE(generator.GenerateMission());
        EXPECT_EQ(generator.WorkingValues().PlacementRedraws, c.redraws);
        EXPECT_EQ(generator.WorkingValues().PlacementsPastBound, 0);
        const LocationRecord& second = model.Locations[model.Locations.Find("C01S00")];
        if (c.redraws == 0) {
            EXPECT_NEAR(second.Longitude - firstGroup.Longitude, c.nauticalMiles / 60.0, 1e-9);
            EXPECT_DOUBLE_EQ(second.Latitude, firstGroup.Latitude);
        } else {
            EXPECT_DOUBLE_EQ(second.Longitude, areaLonMin + areaLonWidth * 0.1);
        }
    }
}

TEST(MissionGeneratorHistorical, PastTheLastPlacementTheGroupStaysWhereItWasDrawn) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.FileName = "Apart";
    model.Header.GamePath = game.Path();
    // The last allowed placement is still on top of the first group; the one after is never drawn.
    std::vector<double> script = TwoGroupsScript(kMaxGroupPlacements);
    script.erase(script.end() - 8, script.end() - 2);
    ScriptedRandomSource random(script);
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, TwoGroupsChoices(), random, prompts);

    ASSERT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));
    EXPECT_EQ(random.Remaining(), 0u);
    const GeneratorWorkingValues& w = generator.WorkingValues();
    EXPECT_EQ(w.PlacementRedraws, kMaxGroupPlacements - 1);
    EXPECT_EQ(w.PlacementsPastBound, 1);
    const LocationRecord& first = model.Locations[model.Locations.Find("C00S00")];
    const LocationRecord& second = model.Locations[model.Locations.Find("C01S00")];
    EXPECT_EQ(first.Longitude, second.Longitude);
    EXPECT_EQ(first.Latitude, second.Latitude);
}

TEST(MissionGeneratorHistorical, AUBoatByNameSetsTheDateOrEndsTheRunWhenItNeverServedInThePeriod) {
    struct Case {
        const char* uBoat;
        const char* period;
        std::vector<double> dateDraws; // after the cell, the U-boat start and the time
        std::string error;             // empty: the run goes on
        const char* month;
        const char* year;
    };
    const std::vector<Case> cases = {
        {"Type XXI",
         "Early",
         {},
         "The Type XXI served from June 1944 to the end of the war; the period 'Early' "
         "covers 1939-1940. Choose another U-boat or period.",
         "",
         ""},
        {"Type VIIC/41",
         "Middle",
         {},
         "The Type VIIC/41 served from August 1943 to the end of the war; the period "
         "'Middle' covers 1941-1942. Choose another U-boat or period.",
         "",
         ""},
        {"Type IXC",
         "Early",
         {},
         "The Type IXC served from January 1941 to the end of the war; the period "
         "'Early' covers 1939-1940. Choose another U-boat or period.",
         "",
         ""},
        // In service, but never on patrol in the box, or never on a mission date.
        {"Type XXI",
         "Late",
         {},
         "No Type XXI was on a front-line patrol in this part of the Atlantic on any mission date (the 10th "
         "of a month of the war); choose another U-boat.",
         "",
         ""},
        {"Type IIA",
         "Random",
         {},
         "The Type IIA never patrolled in this part of the Atlantic: its range kept it to the North Sea and "
         "the waters close to the British Isles; choose another U-boat.",
         "",
         ""},
        {"Type VIIA",
         "Late",
         {},
         "The Type VIIA was on front-line patrols in this part of the Atlantic only in September 1939 to "
         "December 1940; choose the period 'Early', or another U-boat.",
         "",
         ""},
        // Before the war, after it, then its first month.
        {"Type VIIA", "Random", {0.0, 0.0, 0.5, 0.99, 0.7, 0.0}, "", "September", "1939"},
        // In service from December 1939, on patrol from April 1940: February 1940 is drawn again.
        {"Type IXB", "Early", {0.0, 0.0, 0.1, 0.6, 0.3, 0.6}, "", "April", "1940"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.uBoat) + " " + c.period);
        test::ScratchGame game;
        MissionModel model;
        model.Header.FileName = "Named";
        model.Header.GamePath = game.Path();
        const ChoiceTable choices =
            test::Choices({{"U-boat", c.uBoat}, {"Period", c.period}, {"Realism", "Historical"}});
        // A cell in the east, in reach of the short-range types.
        std::vector<double> script = {0.9, 0.5, 0.5, 0.5, 0.5, 0.5};
        script.insert(script.end(), c.dateDraws.begin(), c.dateDraws.end());
        ScriptedThenSeeded random(script, 7);
        test::RecordingPrompts prompts;
        MissionGenerator generator(model, choices, random, prompts);

        const bool finished = test::GenerateThenWrite(generator, model, prompts, game.Path());
        if (!c.error.empty()) {
            EXPECT_FALSE(finished);
            EXPECT_EQ(prompts.Boxes(), std::vector<std::string>{"Error: " + c.error});
            EXPECT_FALSE(game.Holds("Named.mis"));
            EXPECT_FALSE(game.Holds("Shell/Scenarios/Named.sdf"));
            EXPECT_FALSE(game.Holds("Text/English/Messages/Named1.msg"));
            continue;
        }
        EXPECT_TRUE(finished);
        EXPECT_EQ(model.Header.Month, c.month);
        EXPECT_EQ(model.Header.Year, c.year);
        EXPECT_EQ(generator.WorkingValues().DateRedraws, static_cast<int>(c.dateDraws.size() / 2 - 1));
        EXPECT_EQ(model.Units[0].Class, UBoatClassOf(c.uBoat).value());
    }
}

TEST(MissionGeneratorHistorical, AnUnknownRealismEndsTheRunBeforeAnyDraw) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.GamePath = game.Path();
    const ChoiceTable choices = test::Choices({{"Realism", "historical"}});
    ScriptedRandomSource random({});
    test::RecordingPrompts prompts;
    MissionGenerator generator(model, choices, random, prompts);
    EXPECT_FALSE(generator.GenerateMission());
    EXPECT_EQ(prompts.Boxes(), std::vector<std::string>{"Error: Invalid value for Realism: 'historical'"});
}

// The share of a table's weight that each available class holds on a date.
std::map<std::string, double> AvailableShares(const std::function<std::string(double)>& table, int rows,
                                              std::chrono::year_month_day date) {
    std::map<std::string, double> shares;
    int available = 0;
    for (int t = 0; t < rows; ++t) {
        const std::string unitClass = table((t + 0.5) / rows);
        if (AvailableOn(unitClass, date)) {
            shares[unitClass] += 1.0;
            ++available;
        }
    }
    for (auto& [unitClass, share] : shares) {
        share /= available;
    }
    return shares;
}

// The share of each U-boat type on a date: the year's weights among the types on front-line patrols
// that reach the cell.
std::map<std::string, double> UBoatShares(std::chrono::year_month_day date, double cellLonMax) {
    std::map<std::string, double> shares;
    double total = 0.0;
    for (const UBoatTypeRecord& type : UBoatTypeRecords()) {
        const double share = ShareOn(type, static_cast<int>(date.year()));
        if (share > 0 && OnFrontLine(type, date) && ReachesCell(type.Class, cellLonMax)) {
            shares[std::string(type.Class)] = share;
            total += share;
        }
    }
    for (auto& [unitClass, share] : shares) {
        share /= total;
    }
    return shares;
}

double PlainDistance(const LocationRecord& a, const LocationRecord& b) {
    return std::hypot(a.Longitude - b.Longitude, a.Latitude - b.Latitude);
}

// Many seeded missions: nothing out of service, nothing outside the war, groups apart, the U-boat
// types as often as the year's shares say, and the merchant classes as often as the table's weights
// among the available classes say.
TEST(MissionGeneratorHistorical, ASeededBatchKeepsToHistoryAndToTheTablesWeights) {
    test::ScratchGame game;
    MissionModel model;
    model.Header.FileName = "Batch";
    model.Header.GamePath = game.Path();
    const ChoiceTable choices = test::Choices({{"Realism", "Historical"}});
    test::RecordingPrompts prompts;
    std::map<std::string, double> expectedUBoats, expectedMerchants;
    std::map<std::string, int> uBoats, merchants;
    for (std::uint64_t seed = 1; seed <= 600; ++seed) {
        SCOPED_TRACE(seed);
        MersenneRandomSource random(seed);
        MissionGenerator generator(model, choices, random, prompts);
        ASSERT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));
        const GeneratorWorkingValues& w = generator.WorkingValues();
        ASSERT_TRUE(InsideWar(w.MissionDate));
        ASSERT_EQ(MissionDate(std::stoi(model.Header.Year), w.MonthNumber), w.MissionDate);
        for (const UnitRecord& unit : model.Units) {
            ASSERT_TRUE(AvailableOn(unit.Class, w.MissionDate)) << unit.Name << " " << unit.Class;
        }
        ++uBoats[model.Units[0].Class];
        for (const auto& [unitClass, share] : UBoatShares(w.MissionDate, w.AreaLonMax)) {
            expectedUBoats[unitClass] += share;
        }
        const auto merchantShares = AvailableShares(MerchantClassForDraw, 20, w.MissionDate);
        for (const UnitRecord& unit : model.Units) {
            if (unit.Group.starts_with("Group ") &&
                w.GroupKind[static_cast<std::size_t>(std::stoi(unit.Group.substr(6)))] ==
                    GroupKind::Merchant) {
                ++merchants[unit.Class];
                for (const auto& [unitClass, share] : merchantShares) {
                    expectedMerchants[unitClass] += share;
                }
            }
        }
        if (w.PlacementsPastBound == 0) {
            // The formation places of every group ("C" and the group's two letters, then anything
            // but "Z"); each pair of two groups keeps the clearance.
            std::vector<const LocationRecord*> formation;
            for (const LocationRecord& location : model.Locations) {
                if (location.Name.size() > 3 && location.Name[0] == 'C' && location.Name[3] != 'Z') {
                    formation.push_back(&location);
                }
            }
            for (std::size_t i = 0; i < formation.size(); ++i) {
                const std::string_view groupA = std::string_view(formation[i]->Name).substr(0, 3);
                for (std::size_t j = i + 1; j < formation.size(); ++j) {
                    if (groupA != std::string_view(formation[j]->Name).substr(0, 3)) {
                        ASSERT_GE(PlainDistance(*formation[i], *formation[j]), kGroupClearance)
                            << formation[i]->Name << " " << formation[j]->Name;
                    }
                }
            }
        }
    }
    for (const auto* expected : {&expectedUBoats, &expectedMerchants}) {
        const auto& observed = expected == &expectedUBoats ? uBoats : merchants;
        for (const auto& [unitClass, count] : *expected) {
            const auto found = observed.find(unitClass);
            const double actual = found == observed.end() ? 0.0 : found->second;
            EXPECT_NEAR(actual, count, 4 * std::sqrt(count) + 2) << unitClass;
        }
        for (const auto& [unitClass, count] : observed) {
            EXPECT_TRUE(expected->contains(unitClass)) << unitClass;
        }
    }
}

// The files of a run under "Game", and under a table that has no "Realism" at all.
TEST(MissionGeneratorHistorical, GameRulesWriteTheSameBytesAsATableWithoutTheOption) {
    test::ScratchGame game;
    const std::vector<std::vector<std::pair<const char*, const char*>>> optionSets = {
        {},
        {{"Scope", "Small"},
         {"Number of groups", "Large"},
         {"Size of groups", "Large"},
         {"Escorts", "Large"}},
        {{"Number of groups", "One"}, {"Enemy vessels", "Warships"}, {"Period", "Early"}},
    };
    const std::vector<std::string> files = {"Batch.mis", "Shell/Scenarios/Batch.sdf",
                                            "Text/English/Messages/Batch1.msg",
                                            "Text/German/Messages/Batch1.msg"};
    auto run = [&](const ChoiceTable& choices, std::uint64_t seed) {
        MissionModel model;
        model.Header.FileName = "Batch";
        model.Header.Title = "Batch";
        model.Header.GamePath = game.Path();
        MersenneRandomSource random(seed);
        test::RecordingPrompts prompts;
        MissionGenerator generator(model, choices, random, prompts);
        EXPECT_TRUE(test::GenerateThenWrite(generator, model, prompts, game.Path()));
        std::vector<std::string> bytes;
        for (const std::string& file : files) {
            bytes.push_back(test::ReadBytes(std::filesystem::path(game.Path()) / file));
        }
        return bytes;
    };
    for (const auto& options : optionSets) {
        ChoiceTable with = test::Choices(options);
        with.SetValue(with.FindOption("Realism"), "Game");
        ChoiceTable without = test::ChoicesWithout("Realism");
        for (const auto& [name, value] : options) {
            without.SetValue(without.FindOption(name), value);
        }
        ASSERT_LT(without.FindOption("Realism"), 0);
        for (std::uint64_t seed = 1000; seed < 1025; ++seed) {
            EXPECT_EQ(run(with, seed), run(without, seed)) << seed;
        }
    }
}

} // namespace
} // namespace tiefensang
