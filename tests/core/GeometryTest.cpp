/*
 * Pins the arithmetic on positions in degrees, the points of a zigzag course, and the numbered
 * names of ships and locations. Points are passed longitude first, and the maths treats degrees as
 * a flat grid. The tests share no state; nearly all walk a table of cases. Several expected values
 * record cut-off results instead of the rounded ones, so a more exact formula would fail here.
 */
#include "core/Geometry.h"

#include "core/MissionNames.h"
#include "core/ZigZagRoute.h"

#include <gtest/gtest.h>
#include <vector>

namespace tiefensang {
namespace {

// Minutes are cut, not rounded: 12.999999 has 59.99994 minutes and shows 59. The same rule makes
// 50.55 show 32, because 50.55 - 50 is slightly under 0.55 in a double. Zero of either sign counts
// as north or east, while -0.5 keeps its S although its degrees are 0.
TEST(Geometry, FormatLatLonCutsMinutesAndNamesTheHemisphere) {
    struct Case {
        double value;
        bool isLongitude;
        const char* text;
    };
    const std::vector<Case> cases = {
        {50.55, false, "50\xC2\xB0 32'N"},   {12.999999, false, "12\xC2\xB0 59'N"},
        {0.0, true, "0\xC2\xB0 0'E"},        {0.0, false, "0\xC2\xB0 0'N"},
        {-0.0, true, "0\xC2\xB0 0'E"},       {-13.0, true, "13\xC2\xB0 0'W"},
        {-30.75, true, "30\xC2\xB0 45'W"},   {42.1, false, "42\xC2\xB0 6'N"},
        {-0.5, false, "0\xC2\xB0 30'S"},     {-51.0, true, "51\xC2\xB0 0'W"},
        {179.999, true, "179\xC2\xB0 59'E"}, {-42.999, false, "42\xC2\xB0 59'S"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatLatLon(c.value, c.isLongitude), c.text) << c.value;
    }
}

// The result tells where the second point lies as seen from the first. An axis without a
// difference adds no letter, so equal points give an empty text.
TEST(Geometry, QuadrantNamesOnlyTheAxesThatDiffer) {
    EXPECT_EQ(Quadrant(0, 0, 1, 1), "NE");
    EXPECT_EQ(Quadrant(0, 0, 1, -1), "SE");
    EXPECT_EQ(Quadrant(0, 0, -1, -1), "SW");
    EXPECT_EQ(Quadrant(0, 0, -1, 1), "NW");
    EXPECT_EQ(Quadrant(0, 0, 0, 1), "N");
    EXPECT_EQ(Quadrant(0, 0, -1, 0), "W");
    EXPECT_EQ(Quadrant(2, 3, 2, 3), "");
}

// Longitude is not scaled by latitude: 10 degrees east and 2 north give atan(10 / 2) = 78.69, cut
// to 78. The diagonals come out unevenly, 44 and 224 but 135 and 315, since a tiny error in the
// angle drops some of them just below the whole degree before the cut.
TEST(Geometry, CompassBearingCutsOffAndFeelsTheShortPi) {
    struct Case {
        double lon1, lat1, lon2, lat2;
        double bearing;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 1, 44},
        {0, 0, 1, -1, 135},
        {0, 0, -1, -1, 224},
        {0, 0, -1, 1, 315},
        {-20, 50, -19, 51, 44},
        {-20, 50, -21, 49, 224},
        {0, 0, 1, 0, 90},
        {0, 0, -1, 0, 270},
        {0, 0, 0, 1, 0},
        {0, 0, 0, -1, 180},
        {-30, 50, -20, 52, 78},
        {-30, 50, -40, 45, 243},
        {-17.5, 46.25, -17.5, 46.25, 0}, // no direction: north
    };
    for (const Case& c : cases) {
        // Exact comparison of doubles works here because the bearings are cut to whole degrees.
        EXPECT_EQ(CompassBearing(c.lon1, c.lat1, c.lon2, c.lat2), c.bearing)
            << c.lon1 << "," << c.lat1 << " -> " << c.lon2 << "," << c.lat2;
    }
}

// Positive angles turn clockwise with north up: (1, 1) by 90 degrees lands on (1, -1). The
// tolerance is set per case; a point on the centre must come back unchanged, hence its 0.
TEST(Geometry, RotatePointTurnsClockwiseAboutTheCentre) {
    struct Case {
        double centreLon, centreLat, lon, lat, angle;
        double expectedLon, expectedLat, tolerance;
    };
    const std::vector<Case> cases = {
        {0, 0, 1, 1, 90, 1, -1, 1e-6},
        {0, 0, 0, 1, -90, -1, 0, 1e-6},
        {5, 5, 5, 5, 123, 5, 5, 0},
        {-30, 50, -29.5, 50.2, 360, -29.5, 50.2, 1e-9},
        {-30, 50, -29.5, 50.2, -360, -29.5, 50.2, 1e-9},
        {-30, 50, -29.5, 50.2, 37, -29.480319238790745, 49.85881959615807, 1e-12},
        {-30, 50, -30.3, 49.6, -100, -29.553982440112645, 49.774016955786216, 1e-12},
        {-30, 50, -31, 50, 180, -29, 50, 1e-6},
    };
    for (const Case& c : cases) {
        // RotatePoint overwrites the coordinates it is given, so it works on copies and the case
        // stays intact for the messages.
        double lon = c.lon;
        double lat = c.lat;
        RotatePoint(c.centreLon, c.centreLat, lon, lat, c.angle);
        EXPECT_NEAR(lon, c.expectedLon, c.tolerance) << c.lon << "," << c.lat << " by " << c.angle;
        EXPECT_NEAR(lat, c.expectedLat, c.tolerance) << c.lon << "," << c.lat << " by " << c.angle;
    }
}

// Leg k stands k leg lengths along the course and one offset to the side, odd legs to port and
// even ones to starboard. Going north, leg 1 is at (-0.1, 0.25) and leg 2 at (0.1, 0.5); a third
// at 0.75 would pass the destination at 0.6.
TEST(ZigZagRoute, LegsAlternatePortAndStarboardOfTheCourse) {
    struct Case {
        double x1, y1; // from (0, 0), offset 0.1, leg 0.25
        std::vector<std::pair<double, double>> legs;
    };
    const std::vector<Case> cases = {
        {1, 0, {{0.25, 0.1}, {0.5, -0.1}, {0.75, 0.1}}},      // east: port is north
        {-1, 0, {{-0.25, -0.1}, {-0.5, 0.1}, {-0.75, -0.1}}}, // west: port is south
        {0, 0.6, {{-0.1, 0.25}, {0.1, 0.5}}},                 // north: port is west
        {0, -0.3, {{0.1, -0.25}}},                            // south: port is east
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ZigZagLegCount(0.25, 0, 0, c.x1, c.y1, 1000), c.legs.size()) << c.x1 << "," << c.y1;
        // Legs are numbered from 1, while the expected points are indexed from 0.
        for (std::size_t k = 1; k <= c.legs.size(); ++k) {
            double lon = 0;
            double lat = 0;
            ZigZagLegPoint(static_cast<int>(k), 0.1, 0.25, 0, 0, c.x1, c.y1, lon, lat);
            EXPECT_NEAR(lon, c.legs[k - 1].first, 1e-12) << c.x1 << "," << c.y1 << " leg " << k;
            EXPECT_NEAR(lat, c.legs[k - 1].second, 1e-12) << c.x1 << "," << c.y1 << " leg " << k;
        }
    }
}

TEST(ZigZagRoute, LegCountStopsShortOfTheDestinationAndAtTheLimit) {
    EXPECT_EQ(ZigZagLegCount(0.25, 0, 0, 1, 0, 1000), 3u); // the fourth leg would stand on the destination
    EXPECT_EQ(ZigZagLegCount(0.3, 0, 0, 3, 4, 1000), 16u); // distance 5
    EXPECT_EQ(ZigZagLegCount(2.0, 0, 0, 1, 1, 1000), 0u);
    EXPECT_EQ(ZigZagLegCount(0.0, 0, 0, 1, 1, 1000), 0u);
    EXPECT_EQ(ZigZagLegCount(-1.0, 0, 0, 1, 1, 1000), 0u);
    EXPECT_EQ(ZigZagLegCount(1e-9, 0, 0, 10, 10, 20), 21u); // counts no further than limit + 1
    EXPECT_EQ(ZigZagLegName(3, 7), "C03Z07");
    EXPECT_EQ(ZigZagLegName(10, 12), "C10Z12");
}

// Numbers under a hundred take two digits, larger ones all of theirs, whatever the name held before.
TEST(MissionNames, NumbersTakeTwoDigitsUnderAHundredAndAllOfThemAbove) {
    struct Case {
        int g;
        int k;
        const char* ship;
        const char* escort;
        const char* location;
    };
    for (const Case& c : {Case{0, 0, "Ship 00-00", "Escort 00-00", "C00S00"},
                          Case{5, 27, "Ship 05-27", "Escort 05-27", "C05S27"},
                          Case{40, 99, "Ship 40-99", "Escort 40-99", "C40S99"},
                          Case{7, 100, "Ship 07-100", "Escort 07-100", "C07S100"},
                          Case{123, 4, "Ship 123-04", "Escort 123-04", "C123S04"}}) {
        // One string passes through the three writers in turn, so each must replace what the one
        // before left, not append to it.
        std::string name = "a name of before, longer than any";
        WriteShipName(name, c.g, c.k);
        EXPECT_EQ(name, c.ship);
        WriteEscortName(name, c.g, c.k);
        EXPECT_EQ(name, c.escort);
        WriteShipLocationName(name, c.g, c.k);
        EXPECT_EQ(name, c.location);
    }
}

} // namespace
} // namespace tiefensang
