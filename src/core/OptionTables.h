#pragma once

// What every value of every option means, one table per option: the choice table takes its names and
// values from here, the generator what a value draws, the desktop program's tooltips and the tests
// what they say of it. A value is compared with an option's text only here (MeaningOf).

#include "core/GeneratorTables.h"
#include "core/GroupKind.h"
#include "core/MissionSummary.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tiefensang {

// The value of several options that leaves the choice to a draw.
inline constexpr std::string_view kRandomValue = "Random";
constexpr bool IsRandom(std::string_view value) {
    return value == kRandomValue;
}

// A whole number from Least on: Least + Int(Count × u) when Count is above 0; Least alone, without a
// draw, when it is 0.
struct WholeRange {
    int Least = 0;
    int Count = 0;
    constexpr bool Draws() const { return Count > 0; }
    constexpr int Most() const { return Draws() ? Least + Count - 1 : Least; }
};

// The row of a table whose Name is the value; null for a value outside the table.
template <class Meaning, std::size_t N>
constexpr const Meaning* MeaningOf(const std::array<Meaning, N>& table, std::string_view value) {
    for (const Meaning& meaning : table) {
        if (meaning.Name == value) {
            return &meaning;
        }
    }
    return nullptr;
}

// ---- Area: the sea of the mission ----
inline constexpr std::string_view kAreaOption = "Area";
struct AreaMeaning {
    std::string_view Name;
    LonLatBox MapBox;
};
inline constexpr std::array<AreaMeaning, 1> kAreas{{{"North Atlantic", kMapBox}}};

// ---- Period: the year, from FirstYear on, Years of them; the month is drawn in every period ----
inline constexpr std::string_view kPeriodOption = "Period";
struct PeriodMeaning {
    std::string_view Name;
    int FirstYear;
    int Years;
    constexpr int LastYear() const { return FirstYear + Years - 1; }
};
inline constexpr std::array<PeriodMeaning, 4> kPeriods{{
    {kRandomValue, 1939, 7},
    {"Early", 1939, 2},
    {"Middle", 1941, 2},
    {"Late", 1943, 2},
}};

// ---- Time of day: the start hour, from FirstHour on, Hours of them, past midnight into the next day
inline constexpr std::string_view kTimeOfDayOption = "Time of day";
struct TimeOfDayMeaning {
    std::string_view Name;
    int FirstHour;
    int Hours;
};
inline constexpr std::array<TimeOfDayMeaning, 5> kTimesOfDay{{
    {kRandomValue, 0, 24},
    {"Morning", 7, 3},
    {"Day", 9, 6},
    {"Evening", 19, 2},
    {"Night", 21, 6},
}};

// ---- Weather: the eight kinds, in the order of the random draw, with the scenario file's codes ----
inline constexpr std::string_view kWeatherOption = "Weather";
struct WeatherMeaning {
    std::string_view Name;
    std::string_view ScenarioCode;
};
inline constexpr std::array<WeatherMeaning, 8> kWeathers{{
    {"Clear", "CLEAR"},
    {"High clouds", "HIGH_CLOUDS"},
    {"Partial", "PARTIAL"},
    {"Overcast", "OVERCAST"},
    {"Foggy", "FOGGY"},
    {"Overcast & rainy", "OVERCAST_RAINY"},
    {"Squalls", "SQUALLS"},
    {"Storm", "STORM"},
}};

// ---- Scope: the operations cell, 1/Grid of the map box each way ----
inline constexpr std::string_view kScopeOption = "Scope";
struct ScopeMeaning {
    std::string_view Name;
    int Grid;
};
inline constexpr std::array<ScopeMeaning, 4> kScopes{{
    {"Small", 24},
    {"Medium", 16},
    {"Large", 8},
    {"Huge", 4},
}};

// ---- U-boat: the player's boat by type, and the class the game knows it by ----
inline constexpr std::string_view kUBoatOption = "U-boat";
struct UBoatMeaning {
    std::string_view Name;
    std::string_view Class;
};
inline constexpr std::array<UBoatMeaning, 15> kUBoatTypes{{
    {"Type IIA", "NSSUBoat2A"},
    {"Type IIB", "NSSUBoat2B"},
    {"Type IIC", "NSSUBoat2C"},
    {"Type IID", "NSSUBoat2D"},
    {"Type VIIA", "NSSUBoat7A"},
    {"Type VIIB", "NSSUBoat7B"},
    {"Type VIIC", "NSSUBoat7C"},
    {"Type VIIC/41", "NSSUBoat7C41"},
    {"Type VIID", "NSSUBoat7D"},
    {"Type IXA", "NSSUBoat9A"},
    {"Type IXB", "NSSUBoat9B"},
    {"Type IXC", "NSSUBoat9C"},
    {"Type IXC/40", "NSSUBoat9C40"},
    {"Type IXD/2", "NSSUBoat9D2"},
    {"Type XXI", "NSSUBoat21"},
}};

// ---- Enemy vessels: the kind of each group, drawn for each from a table or always the same ----
inline constexpr std::string_view kEnemyVesselsOption = "Enemy vessels";
struct EnemyVesselsMeaning {
    std::string_view Name;
    // Null: every group is of Kind.
    GroupKind (*KindForDraw)(double u);
    GroupKind Kind;
};
inline constexpr std::array<EnemyVesselsMeaning, 5> kEnemyVessels{{
    {kRandomValue, RandomKindForDraw, GroupKind::Merchant},
    {"Merchants", nullptr, GroupKind::Merchant},
    {"Warships", WarshipKindForDraw, GroupKind::Cruiser},
    {"Carrier groups", nullptr, GroupKind::Carrier},
    {"Battleship groups", nullptr, GroupKind::Battleship},
}};

// ---- Escorts: the destroyers of each group; a convoy has at most half as many as its ships ----
inline constexpr std::string_view kEscortsOption = "Escorts";
struct EscortsMeaning {
    std::string_view Name;
    WholeRange Destroyers;
};
inline constexpr std::array<EscortsMeaning, 5> kEscortCounts{{
    {kRandomValue, {0, 9}},
    {"None", {0, 0}},
    {"Small", {1, 2}},
    {"Medium", {3, 3}},
    {"Large", {6, 3}},
}};

// ---- Number of groups: the enemy groups of the mission ----
inline constexpr std::string_view kNumberOfGroupsOption = "Number of groups";
struct GroupCountMeaning {
    std::string_view Name;
    WholeRange Groups;
    // A single group: the player then starts next to it.
    constexpr bool Single() const { return !Groups.Draws() && Groups.Least == 1; }
};
inline constexpr std::array<GroupCountMeaning, 4> kGroupCounts{{
    {"One", {1, 0}},
    {"Small", {2, 5}},
    {"Medium", {5, 3}},
    {"Large", {7, 5}},
}};

// ---- Size of groups: the ships of each group, escorts not counted ----
inline constexpr std::string_view kSizeOfGroupsOption = "Size of groups";
struct GroupSizeMeaning {
    std::string_view Name;
    WholeRange ConvoyShips;
    WholeRange OtherShips;
};
inline constexpr std::array<GroupSizeMeaning, 3> kGroupSizes{{
    {"Small", {3, 6}, {1, 4}},
    {"Medium", {10, 10}, {3, 4}},
    {"Large", {20, 20}, {6, 5}},
}};

// ---- Realism: the game's own tables, or a mission that keeps to the war ----
inline constexpr std::string_view kRealismOption = "Realism";
struct RealismMeaning {
    std::string_view Name;
    bool Historical;
};
inline constexpr std::array<RealismMeaning, 2> kRealisms{{
    {"Game", false},
    {"Historical", true},
}};

} // namespace tiefensang
