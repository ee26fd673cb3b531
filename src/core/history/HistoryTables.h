#pragma once

#include <chrono>
#include <span>
#include <string_view>
#include <vector>

namespace tiefensang {

// Where and how many: the sourced tables behind a "Historical" run, for the map box of the North
// Atlantic. Each table is transcribed from its file in data/history/, which a test compares with it row
// by row; the files' notes say where every figure comes from.

// Days on which ships of a class were in or passing through the box, both ends included.
struct PresenceSpan {
    std::chrono::year_month_day From;
    std::chrono::year_month_day Until;
};

// One row of atlantic-presence.csv.
struct PresenceRecord {
    std::string_view Class;
    // Ships of the class in commission by the war's end.
    int Hulls;
    // The most ships of the class seen in the box at one time ("boxmax=" of the note).
    int BoxMax;
    // The names of a small class, navy prefix included; empty for larger classes.
    std::vector<std::string_view> Names;
    std::vector<PresenceSpan> Spans;
};

// A ship that left its class's flag on a day (from flag_changes). StillEnemy: the new flag was at war
// with Germany as well.
struct FlagChange {
    std::string_view Class;
    std::string_view Ship;
    std::chrono::year_month_day From;
    bool StillEnemy;
};

// A weight of the "share" column for the years First to Last.
struct TypeShare {
    int First;
    int Last;
    double Weight;
};

// Boat numbers First to Last, both included.
struct BoatNumberRange {
    int First;
    int Last;
};

// One row of uboat-types.csv.
struct UBoatTypeRecord {
    std::string_view Class;
    std::chrono::year_month_day FrontFrom;
    std::chrono::year_month_day FrontUntil;
    std::vector<TypeShare> Shares;
    std::vector<BoatNumberRange> Numbers;
};

// One row of convoy-escorts.csv: the months From to Until, both included.
struct ConvoyPeriod {
    int FromYear;
    int FromMonth;
    int UntilYear;
    int UntilMonth;
    int MerchantsMin;
    int MerchantsTypical;
    int MerchantsMax;
    int EscortsMin;
    int EscortsTypical;
    int EscortsMax;
    double UnescortedShare;
};

// One row of the group-kind weights of encounters.md.
struct KindWeights {
    int Year;
    double Merchant;
    double Cruiser;
    double Battleship;
    double Carrier;
};

std::span<const PresenceRecord> PresenceRecords();
std::span<const FlagChange> FlagChanges();
// The named ships lost, or gone from the box for good, on a day that a class's note gives; as a
// flag change to no enemy flag.
std::span<const FlagChange> ShipLosses();
std::span<const UBoatTypeRecord> UBoatTypeRecords();
std::span<const ConvoyPeriod> ConvoyPeriods();
std::span<const KindWeights> EncounterWeights();

} // namespace tiefensang
