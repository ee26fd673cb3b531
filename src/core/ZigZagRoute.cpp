/*
 * Lays a zig-zag course over a straight line and stores its leg points in the mission model.
 * ZigZagRoute first asks for the number of legs, then works out each point from the start rather
 * than from the point before it, so rounding errors do not add up. The slope angle alone cannot
 * tell a course from its reverse; the sign from CourseSense settles that.
 */
#include "core/ZigZagRoute.h"

#include "core/MissionModel.h"
#include "core/MissionNames.h"

#include <cmath>
#include <numbers>

namespace tiefensang {

namespace {

// +1 when the course runs east of north-south (or straight north or south), -1 when it runs west: with
// the slope angle it gives the course direction s × (Cos θ, Sin θ).
double CourseSense(double x0, double x1) {
    return x1 < x0 ? -1.0 : 1.0;
}

double Distance(double x0, double y0, double x1, double y1) {
    return std::sqrt((x0 - x1) * (x0 - x1) + (y0 - y1) * (y0 - y1));
}

} // namespace

// The vertical course is taken apart first because the quotient below would divide by zero.
double SlopeAngle(double x0, double y0, double x1, double y1) {
    if (x1 == x0) {
        if (y1 == y0) {
            return 0.0;
        }
        return y1 > y0 ? std::numbers::pi / 2 : -std::numbers::pi / 2;
    }
    return std::atan((y1 - y0) / (x1 - x0));
}

std::size_t ZigZagLegCount(double legLength, double x0, double y0, double x1, double y1, std::size_t limit) {
    // Written as a negation so that NaN ends here too.
    if (!(legLength > 0.0)) {
        return 0;
    }
    const double distance = Distance(x0, y0, x1, y1);
    std::size_t count = 0;
    // Strictly less, so the destination itself is no leg point: distance 1 with legs of 0.25 gives
    // 3, at 0.25, 0.5 and 0.75.
    while (count <= limit && static_cast<double>(count + 1) * legLength < distance) {
        ++count;
    }
    return count;
}

void ZigZagLegPoint(int k, double offset, double legLength, double x0, double y0, double x1, double y1,
                    double& lon, double& lat) {
    // Due east from (0, 0) with offset 0.1 and legs of 0.5, θ is 0 and s is 1: leg 1 lies at (0.5,
    // 0.1), north of the course. Due west s is -1 and leg 1 lies at (-0.5, -0.1), again to port.
    const double theta = SlopeAngle(x0, y0, x1, y1);
    const double s = CourseSense(x0, x1);
    const bool port = k % 2 == 1;
    if (port) {
        lon = x0 - s * offset * std::sin(theta);
        lat = y0 + s * offset * std::cos(theta);
    } else {
        lon = x0 + s * offset * std::sin(theta);
        lat = y0 - s * offset * std::cos(theta);
    }
    lon += s * k * legLength * std::cos(theta);
    lat += s * k * legLength * std::sin(theta);
}

void ZigZagRoute(MissionModel& model, int group, double offset, double legLength, double x0, double y0,
                 double x1, double y1) {
    const std::size_t legs = ZigZagLegCount(legLength, x0, y0, x1, y1, model.Locations.kMaxRecords);
    for (std::size_t k = 1; k <= legs; ++k) {
        const int leg = static_cast<int>(k);
        LocationRecord& location = model.Locations.Add();
        location.Name = ZigZagLegName(group, leg);
        ZigZagLegPoint(leg, offset, legLength, x0, y0, x1, y1, location.Longitude, location.Latitude);

        ObjectiveRecord& objective = model.Objectives.Add();
        objective.Type = "Reach";
        objective.Primary = false;
        objective.Hidden = false;
        // The objective finds its location by this name, so both must carry the same text.
        objective.Data1 = location.Name;
        objective.Data2 = "100";
    }
}

} // namespace tiefensang
