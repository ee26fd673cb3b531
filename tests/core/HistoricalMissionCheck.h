#pragma once

#include "core/MissionModel.h"

#include <string>
#include <vector>

namespace tiefensang::test {

// The rules of history that a "Historical" mission keeps, checked on the mission as the model holds
// it. Each broken rule gives one line that starts with its rule's name (below), then what broke it.
inline constexpr const char* kOutsideSpans = "class outside its spans";
inline constexpr const char* kAboveCount = "class above its count";
inline constexpr const char* kWrongBoatNumber = "wrong boat number";
inline constexpr const char* kMissingCapitalShip = "missing capital ship";
inline constexpr const char* kNamedTwice = "named ship twice";
inline constexpr const char* kWrongNationality = "wrong nationality";
inline constexpr const char* kWrongUBoatType = "U-boat type not there";
inline constexpr const char* kGroupRules = "group against history";
inline constexpr const char* kConvoyRules = "convoy against its year";

// cellLonMax: the east edge of the operations cell, for the short-range U-boat types.
std::vector<std::string> HistoryBreaches(const MissionModel& model, double cellLonMax);

// The rule name of a breach line.
std::string RuleOf(const std::string& breach);

} // namespace tiefensang::test
