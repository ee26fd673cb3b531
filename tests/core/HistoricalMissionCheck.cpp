#include "tests/core/HistoricalMissionCheck.h"

#include "core/ServiceHistory.h"
#include "core/history/HistoricalRules.h"

#include <algorithm>
#include <map>
#include <set>

namespace tiefensang::test {

namespace {

int MonthNumberOf(const std::string& name) {
    for (std::int16_t m = 1; m <= 12; ++m) {
        if (MonthNameOf(m) == name) {
            return m;
        }
    }
    return 0;
}

struct CheckedGroup {
    const GroupRecord* Record = nullptr;
    std::vector<const UnitRecord*> Ships;
    std::vector<const UnitRecord*> Escorts;
};

} // namespace

std::string RuleOf(const std::string& breach) {
    return breach.substr(0, breach.find(':'));
}

std::vector<std::string> HistoryBreaches(const MissionModel& model, double cellLonMax) {
    std::vector<std::string> breaches;
    const auto breach = [&](const char* rule, const std::string& what) {
        breaches.push_back(std::string(rule) + ": " + what);
    };
    const int year = std::stoi(model.Header.Year);
    const int month = MonthNumberOf(model.Header.Month);
    const auto date = MissionDate(year, month);

    // The U-boat: a type on front-line patrols that could reach the cell, and one of its real numbers.
    const UnitRecord& boat = model.Units[0];
    const UBoatTypeRecord* type = FindUBoatType(boat.Class);
    if (type == nullptr || !OnFrontLine(*type, date) || !ReachesCell(boat.Class, cellLonMax)) {
        breach(kWrongUBoatType, boat.Class + " in " + model.Header.Month + " " + model.Header.Year);
    }
    const int number = boat.Name.starts_with("U-") ? std::stoi(boat.Name.substr(2)) : -1;
    if (!RealBoatNumber(boat.Class, number, year)) {
        breach(kWrongBoatNumber, boat.Name + " as " + boat.Class);
    }

    std::map<std::string, CheckedGroup> groups;
    std::map<std::string, std::string> escortOwner;
    for (const GroupRecord& group : model.Groups) {
        if (group.Controller == "Player") {
            continue;
        }
        if (group.Division.empty()) {
            groups[group.Name].Record = &group;
        } else {
            escortOwner[group.Name] = group.Division;
        }
    }
    std::map<std::string, int> perClass;
    std::set<std::string> names;
    for (const UnitRecord& unit : model.Units) {
        if (&unit == &boat) {
            continue;
        }
        if (const auto owner = escortOwner.find(unit.Group); owner != escortOwner.end()) {
            groups[owner->second].Escorts.push_back(&unit);
        } else {
            groups[unit.Group].Ships.push_back(&unit);
        }
        if (!SailsThere(unit.Class, year, month)) {
            breach(kOutsideSpans, unit.Class + " in " + model.Header.Month + " " + model.Header.Year);
        }
        if (++perClass[unit.Class] - 1 == MissionLimit(unit.Class)) {
            breach(kAboveCount, unit.Class);
        }
        if (IsShipNameOf(unit.Class, unit.DisplayName) && !names.insert(unit.DisplayName).second) {
            breach(kNamedTwice, unit.DisplayName);
        }
    }
    // Escorts sail under their own flag, each in a group record of its own.
    for (const GroupRecord& group : model.Groups) {
        if (group.Division.empty()) {
            continue;
        }
        for (const UnitRecord& unit : model.Units) {
            if (unit.Group == group.Name) {
                const bool american = UnderUsFlag(unit.Class, date);
                if ((group.Nationality == "American") != american) {
                    breach(kWrongNationality, group.Name + " " + unit.Class + " as " + group.Nationality);
                }
            }
        }
    }

    int battleshipGroups = 0;
    int carrierGroups = 0;
    for (const auto& [name, group] : groups) {
        if (group.Record == nullptr) {
            continue;
        }
        const std::string& units = group.Record->Units;
        const auto hasRole = [&](VesselRole role) {
            return std::any_of(group.Ships.begin(), group.Ships.end(),
                               [&](const UnitRecord* unit) { return RoleOf(unit->Class) == role; });
        };
        const auto leadHas = [&](VesselRole role) {
            return std::any_of(group.Ships.begin(), group.Ships.end(), [&](const UnitRecord* unit) {
                return unit->Lead && RoleOf(unit->Class) == role;
            });
        };
        if (units == "Battleship" || units == "Carrier") {
            const VesselRole role = units == "Battleship" ? VesselRole::Battleship : VesselRole::Carrier;
            ++(role == VesselRole::Battleship ? battleshipGroups : carrierGroups);
            if (!hasRole(role)) {
                breach(kMissingCapitalShip, name + " without its " + units);
            } else if (!leadHas(role)) {
                breach(kGroupRules, name + ": the lead is no " + units);
            }
        }
        if (units == "Cruiser") {
            const auto cruisers =
                std::count_if(group.Ships.begin(), group.Ships.end(), [](const UnitRecord* unit) {
                    return RoleOf(unit->Class) == VesselRole::Cruiser;
                });
            if (cruisers > 3) {
                breach(kGroupRules, name + ": " + std::to_string(cruisers) + " cruisers");
            }
        }
        if (units != "Merchant") {
            const bool american = !group.Ships.empty() && UnderUsFlag(group.Ships.front()->Class, date);
            for (const UnitRecord* ship : group.Ships) {
                if (UnderUsFlag(ship->Class, date) != american) {
                    breach(kWrongNationality, name + ": US and other ships in one group");
                }
            }
            if ((group.Record->Nationality == "American") != american) {
                breach(kWrongNationality, name + " as " + group.Record->Nationality);
            }
        } else {
            const ConvoyPeriod& period = ConvoyPeriodOf(year, month);
            const int ships = static_cast<int>(group.Ships.size());
            const int escorts = static_cast<int>(group.Escorts.size());
            if (ships < 3 || ships > std::min(39, period.MerchantsMax)) {
                breach(kConvoyRules, name + ": " + std::to_string(ships) + " merchants");
            }
            if (escorts > period.EscortsMax || (year >= 1943 && escorts == 0) ||
                (year <= 1940 && escorts > 2)) {
                breach(kConvoyRules, name + ": " + std::to_string(escorts) + " escorts");
            }
            if (group.Record->Nationality != "British") {
                breach(kWrongNationality, name + " as " + group.Record->Nationality);
            }
        }
    }
    if (battleshipGroups > 1 || carrierGroups > 1) {
        breach(kGroupRules, std::to_string(battleshipGroups) + " battleship and " +
                                std::to_string(carrierGroups) + " carrier groups");
    }
    return breaches;
}

} // namespace tiefensang::test
