#pragma once

#include <string>

namespace tiefensang {

// Map positions are longitude (x) and latitude (y) in decimal degrees on a flat plane, a degree of
// longitude counting as much as a degree of latitude. Degrees and radians convert with pi = 3.1415926,
// which decides the results on the diagonals.
inline constexpr double kPi = 3.1415926;

// The degree sign of coordinate and heading texts, UTF-8 like every text of the core.
inline constexpr const char* kDegreeSign = "\xC2\xB0";

// Up to two letters: "N" or "S", then "E" or "W", of position "to" seen from "from"; equal coordinates
// add no letter.
std::string Quadrant(double fromLon, double fromLat, double toLon, double toLat);

// The compass bearing in whole degrees (0 to 359) from the first position to the second. A target on
// the start itself has no direction and gives 0.
double CompassBearing(double lon1, double lat1, double lon2, double lat2);

// Turns the point about the centre by angle degrees, clockwise as bearings grow, keeping its distance.
void RotatePoint(double centreLon, double centreLat, double& pointLon, double& pointLat, double angle);

// Whole degrees and cut-off minutes with the hemisphere letter, for example 30° 45'W (UTF-8).
std::string FormatLatLon(double value, bool isLongitude);

} // namespace tiefensang
