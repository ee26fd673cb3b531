#include "Geometry.h"

namespace tiefensang {

std::string Quadrant(double, double, double, double) {
    return {};
}
double CompassBearing(double, double, double, double) {
    return 0.0;
}
void RotatePoint(double, double, double&, double&, double) {}
std::string FormatLatLon(double, bool) {
    return {};
}

} // namespace tiefensang
