/*
 * Checks a finished mission by reading it alone, as the last step of a fuzz run that reached its
 * end. The limits of the lists come first, then the names of groups, units and locations are
 * gathered into sets, and only then is each reference looked up in those sets. The order matters,
 * since a record may refer to one that stands later in its list. A broken rule is reported through
 * Require with a text that names it.
 */
#pragma once

#include "core/MissionModel.h"
#include "fuzz/FuzzSupport.h"

#include <set>
#include <string>

namespace tiefensang::fuzz {

template <typename List>
void RequireLastEntryFree(const List& list, const char* what) {
    // The count alone does not cover the last slot, so the next check reads that slot directly and
    // fails on a key left there even when Count() is within its limit.
    Require(list.Count() <= List::kMaxRecords, what);
    Require(list[List::kCapacity - 1].Key().empty(), what);
}

// A generated mission hangs together: every name that a record uses resolves, names are unique, and
// every list keeps its last entry free.
inline void RequireMissionHangsTogether(const MissionModel& model) {
    RequireLastEntryFree(model.Groups, "groups fit their list");
    RequireLastEntryFree(model.Units, "units fit their list");
    RequireLastEntryFree(model.Orders, "orders fit their list");
    RequireLastEntryFree(model.Locations, "locations fit their list");
    RequireLastEntryFree(model.Objectives, "objectives fit their list");
    RequireLastEntryFree(model.RadioMessages, "radio messages fit their list");
    RequireLastEntryFree(model.Coastlines, "coastlines fit their list");

    std::set<std::string> groups;
    std::set<std::string> units;
    std::set<std::string> locations;
    for (const GroupRecord& g : model.Groups) {
        // insert(...).second is false when the name is already in the set, so the second of two
        // equal names fails here.
        Require(groups.insert(g.Name).second, "group names are unique");
    }
    for (const UnitRecord& u : model.Units) {
        Require(units.insert(u.Name).second, "unit names are unique");
    }
    for (const LocationRecord& l : model.Locations) {
        Require(locations.insert(l.Name).second, "location names are unique");
    }
    for (const GroupRecord& g : model.Groups) {
        Require(locations.count(g.Location) == 1, "a group's location resolves");
        // An empty division is allowed and means no reference to look up.
        Require(g.Division.empty() || groups.count(g.Division) == 1, "a group's division resolves");
    }
    for (const UnitRecord& u : model.Units) {
        Require(groups.count(u.Group) == 1, "a unit's group resolves");
        Require(locations.count(u.Location) == 1, "a unit's location resolves");
        Require(!u.Class.empty(), "a unit has a class");
    }
    for (const OrderRecord& o : model.Orders) {
        Require(groups.count(o.Group) == 1, "an order's group resolves");
        if (o.Type == "Waypoint") {
            Require(locations.count(o.Data1) == 1, "a waypoint resolves");
        }
        if (o.Type == "Formation") {
            // Data2 is an index into Units counted from 0: "3" means the fourth unit and needs a
            // count of at least 4. The bound is checked before the index is used.
            const std::size_t lead = std::stoul(o.Data2);
            Require(lead < model.Units.Count(), "a formation's lead is a unit");
            Require(model.Units[lead].Group == o.Group && model.Units[lead].Lead, "a formation's lead leads");
        }
    }
    for (const ObjectiveRecord& o : model.Objectives) {
        // Data1 is looked up as a location only for "Reach"; other objective types pass unchecked.
        Require(o.Type != "Reach" || locations.count(o.Data1) == 1, "an objective's location resolves");
    }
    Require(model.RadioMessages.Count() == 1, "one contact report");
    Require(MonthNumberOf(model.Header.Month) != 0, "the month is a month");
}

} // namespace tiefensang::fuzz
