#pragma once

#include <string>
#include <string_view>

namespace tiefensang {

// The names that a generated mission gives its groups, units and locations. Records refer to each
// other by these names, and the mission map finds its groups by them. g is the enemy group's number
// (from 0), k a ship's or escort's number within its group (from 0); "gg" and "kk" stand for the
// numbers in two digits.
//
// The Write... forms fill a field in place: these names are made several times for every unit of a
// run, and a temporary per name cost more than the rest of the run's bookkeeping.

// The location that the U-boat starts at, and its group's name.
inline constexpr const char* kUBoatStartName = "U-boat start";

// "Group g".
std::string GroupName(int g);
// "Ship gg-kk".
void WriteShipName(std::string& target, int g, int k);
// "Escort g-k": the name of the escort's own group, and so of the group its unit belongs to.
void WriteEscortGroupName(std::string& target, int g, int k);
// "Escort gg-kk".
void WriteEscortName(std::string& target, int g, int k);

// "CggSkk" and "CggEkk": the locations of ship k and escort k of group g.
void WriteShipLocationName(std::string& target, int g, int k);
void WriteEscortLocationName(std::string& target, int g, int k);
// "CggS" and "CggE": what the names of group g's ship and escort locations start with.
std::string ShipLocationPrefix(int g);
std::string EscortLocationPrefix(int g);
// "CggZ": the destination of group g.
std::string DestinationName(int g);
// "CggZkk": the location of leg k (from 1) of group g's zig-zag course.
std::string ZigZagLegName(int g, int k);
// Whether the name is that of a ship's or an escort's location of any group.
bool IsFormationLocationName(std::string_view name);

} // namespace tiefensang
