#include "core/Geometry.h"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace tiefensang {

namespace {

// A whole number held in a double, in plain decimal digits.
std::string WholeDigits(double whole) {
    char buffer[64];
    // Degrees and minutes are small whole numbers, whose digits as an integer are those of "%.0f";
    // formatting them as a double costs more than the whole contact report besides.
    if (whole >= 0.0 && whole < 1e15 && whole == std::floor(whole) && !std::signbit(whole)) {
        const auto end = std::to_chars(buffer, buffer + sizeof buffer, static_cast<long long>(whole)).ptr;
        return std::string(buffer, end);
    }
    // Anything else keeps the double's own formatting; snprintf never writes past the buffer, so its
    // count is not needed.
    std::snprintf(buffer, sizeof buffer, "%.0f", whole); // NOLINT(cert-err33-c)
    return buffer;
}

// The bearing of a point that lies exactly on an axis through the start ("N", "E", "S" or "W"); a
// point on the start itself has no direction and counts as north.
double AxisBearing(const std::string& quadrant) {
    if (quadrant == "E") {
        return 90.0;
    }
    if (quadrant == "S") {
        return 180.0;
    }
    if (quadrant == "W") {
        return 270.0;
    }
    return 0.0;
}

} // namespace

std::string Quadrant(double fromLon, double fromLat, double toLon, double toLat) {
    std::string quadrant;
    if (toLat > fromLat) {
        quadrant += 'N';
    } else if (toLat < fromLat) {
        quadrant += 'S';
    }
    if (toLon > fromLon) {
        quadrant += 'E';
    } else if (toLon < fromLon) {
        quadrant += 'W';
    }
    return quadrant;
}

double CompassBearing(double lon1, double lat1, double lon2, double lat2) {
    const std::string quadrant = Quadrant(lon1, lat1, lon2, lat2);
    double b = 0.0;
    if (quadrant.size() == 2) {
        const double a = std::atan((lat2 - lat1) / (lon2 - lon1)) * 180.0 / kPi;
        b = quadrant[1] == 'E' ? 90.0 - a : 270.0 - a;
    } else {
        b = AxisBearing(quadrant);
    }
    return std::floor(b);
}

void RotatePoint(double centreLon, double centreLat, double& pointLon, double& pointLat, double angle) {
    if (pointLon == centreLon && pointLat == centreLat) {
        return;
    }
    const std::string quadrant = Quadrant(centreLon, centreLat, pointLon, pointLat);
    double b = 0.0;
    if (quadrant.size() == 2) {
        const double a = std::atan((pointLon - centreLon) / (pointLat - centreLat)) * 180.0 / kPi;
        if (quadrant == "NE") {
            b = a;
        } else if (quadrant == "NW") {
            b = a + 360.0;
        } else {
            b = a + 180.0;
        }
    } else {
        b = AxisBearing(quadrant);
    }
    double c = b + angle;
    while (c >= 360.0) {
        c -= 360.0;
    }
    while (c < 0.0) {
        c += 360.0;
    }
    const double r = std::sqrt((centreLon - pointLon) * (centreLon - pointLon) +
                               (centreLat - pointLat) * (centreLat - pointLat));
    const double t = c * kPi / 180.0;
    pointLon = std::sin(t) * r + centreLon;
    pointLat = std::cos(t) * r + centreLat;
}

std::string FormatLatLon(double value, bool isLongitude) {
    const double a = std::fabs(value);
    const double degrees = std::floor(a);
    const double minutes = std::floor((a - degrees) * 60.0);
    const bool negative = value < 0.0;
    const char letter = isLongitude ? (negative ? 'W' : 'E') : (negative ? 'S' : 'N');
    return WholeDigits(degrees) + std::string(kDegreeSign) + " " + WholeDigits(minutes) + "'" + letter;
}

} // namespace tiefensang
