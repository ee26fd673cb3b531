#pragma once

#include <string>
#include <vector>

namespace tiefensang {

struct MissionModel;
struct MissionSummary;

// The mission map: an SVG picture (UTF-8) of a generated mission, for people who want to see it before
// they play it, drawn from the model and the run's summary. Everything is drawn to scale on the flat
// longitude/latitude plane of the generator, north up, a degree of longitude as long as a degree of latitude:
// - the map box with a graticule and degree labels, the operations cell, the "U-boat start", and every
//   enemy group's course from its reference point through its waypoints to its destination;
// - the operations cell enlarged, with the groups' positions and labels;
// - one panel per enemy group, with its own scale bar, with its ships and escorts at their turned
//   positions, bows along the group's heading, labelled with the group's name, kind and heading;
// - a legend with date, time and weather, followed by the notes (the command line adds the seed);
// - the line-up of every enemy group, its ships and escorts counted by class.
// Classes go by the names a person knows ("Type VIIC", "Liberty ship", "HMS Ark Royal"), never by the
// game's class identifiers, which only the mission and scenario files hold.
// Every ship is drawn as exactly one element of class "ship", every escort as one of class "escort".
std::string MissionMapSvg(const MissionModel& model, const MissionSummary& summary,
                          const std::vector<std::string>& notes = {});

// The map goes beside the mission file: its path with ".svg" in place of ".mis".
std::string MissionMapPath(const std::string& missionFilePath);

} // namespace tiefensang
