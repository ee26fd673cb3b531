#pragma once

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tiefensang {

// When each class of the generator's tables was in service, and under which flag. The table is
// transcribed from data/history/in-service.csv (sources in data/history/sources.csv), which a test
// compares with it row by row.
struct ServiceRecord {
    const char* Class;
    // What a person calls it: "Type VIIC", "Liberty ship", "HMS Ark Royal".
    const char* HistoricalName;
    // "Germany", "UK", "US", "Australia" or "any".
    const char* Flag;
    // The day its first ship entered service; nothing: before the war.
    std::optional<std::chrono::year_month_day> From;
    // The day its last ship left; nothing: still there at the end of the war.
    std::optional<std::chrono::year_month_day> Until;
};

// The first and last mission dates inside the war in the Atlantic (a mission starts on the 10th).
inline constexpr std::chrono::year_month_day kFirstWarMissionDate{
    std::chrono::year{1939}, std::chrono::month{9}, std::chrono::day{10}};
inline constexpr std::chrono::year_month_day kLastWarMissionDate{std::chrono::year{1945},
                                                                 std::chrono::month{4}, std::chrono::day{10}};
// The United States at war with Germany, and the day the Clemson-class destroyers handed to the
// Royal Navy first sailed under the British flag.
inline constexpr std::chrono::year_month_day kUnitedStatesAtWar{std::chrono::year{1941},
                                                                std::chrono::month{12}, std::chrono::day{11}};
inline constexpr std::chrono::year_month_day kClemsonUnderBritishFlag{
    std::chrono::year{1940}, std::chrono::month{9}, std::chrono::day{9}};

std::span<const ServiceRecord> ServiceRecords();
// The record of a class, or nullptr for a class the table does not know.
const ServiceRecord* FindServiceRecord(std::string_view unitClass);

// The mission date of a month: its 10th.
std::chrono::year_month_day MissionDate(int year, int month);
bool InsideWar(std::chrono::year_month_day date);
// In service on that date: from <= date and (no until, or date < until).
bool InService(const ServiceRecord& record, std::chrono::year_month_day date);
// Its flag was at war with Germany on that date.
bool FlagAtWar(const ServiceRecord& record, std::chrono::year_month_day date);
// Both of the above; a class the table does not know is never available.
bool AvailableOn(std::string_view unitClass, std::chrono::year_month_day date);

// The name a person knows the class by; the class itself when the table does not know it.
std::string HistoricalNameOf(const std::string& unitClass);

} // namespace tiefensang
