#pragma once

#include <cstddef>
#include <string>

namespace tiefensang {

struct MissionModel;

// A zig-zag course from a start (x0, y0) to a destination (x1, y1): leg points k = 1, 2, ... every
// legLength degrees along the straight course while k × legLength is less than the distance, set off
// the course by offset degrees, to port for odd k and to starboard for even k.

// The angle of the course line against the east-west axis, in radians from -pi/2 to pi/2. A course
// due north gives pi/2, due south -pi/2, and a start on the destination 0.
double SlopeAngle(double x0, double y0, double x1, double y1);

// How many legs the course has, counting no further than limit + 1, so that a caller can tell "more
// than limit" without building them. A leg length that is not positive gives no legs.
std::size_t ZigZagLegCount(double legLength, double x0, double y0, double x1, double y1, std::size_t limit);

// Leg point k (from 1).
void ZigZagLegPoint(int k, double offset, double legLength, double x0, double y0, double x1, double y1,
                    double& lon, double& lat);

// Appends every leg of group g to the locations, each with a "Reach" objective of radius 100 that
// names it. The caller has made sure that the legs fit.
void ZigZagRoute(MissionModel& model, int group, double offset, double legLength, double x0, double y0,
                 double x1, double y1);

} // namespace tiefensang
