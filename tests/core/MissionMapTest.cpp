/*
 * These tests draw the SVG mission map from a small model built by hand and search the resulting
 * text for the marks, labels and course lines it has to hold. The Fixture fills two things that
 * must agree, the model with its records and the summary with each group's heading and reference
 * point, and MissionMapSvg reads both. Tests that need something else change the fixture's records
 * first and draw afterwards, and they rely on the order in which the fixture adds its units and
 * orders. The last test checks the text helpers beneath the map directly.
 */
#include "core/MissionMap.h"

#include "core/Geometry.h"
#include "core/MapNames.h"
#include "core/MissionModel.h"
#include "core/MissionSummary.h"
#include "core/SvgText.h"
#include "tests/support/MapMarks.h"
#include "tests/support/TextSearch.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

using test::Occurrences;

void AddLocation(MissionModel& model, const std::string& name, double lon, double lat) {
    LocationRecord& location = model.Locations.Add();
    location = {name, lon, lat};
}

void AddUnit(MissionModel& model, const std::string& group, const std::string& name,
             const std::string& location, bool lead = false) {
    UnitRecord& unit = model.Units.Add();
    unit.Group = group;
    unit.Name = name;
    // Every unit starts as this class, the U-boat, the escorts and the cruiser included. That is
    // why all marks read "freighter" until a test sets other classes.
    unit.Class = "MFCCargo";
    unit.Location = location;
    unit.Lead = lead;
}

void AddGroup(MissionModel& model, const std::string& name, const std::string& division,
              const std::string& controller) {
    GroupRecord& group = model.Groups.Add();
    group.Name = name;
    group.Division = division;
    group.Controller = controller;
    // Every group record says 78, also that of the cruiser group. The map is expected to draw that
    // one at 200, which only the summary holds, so a map that took its headings from here would
    // fail.
    group.Orientation = "78";
}

// A small mission built by hand: the player, a convoy of three ships with two escorts heading 78
// degrees, and a cruiser group of one ship heading 200 degrees. The title holds every character that
// XML must escape and a byte that is not UTF-8.
struct Fixture {
    MissionModel Model;
    MissionSummary Summary;

    Fixture() {
        // One cell of a grid of 16 over the whole area of 38 by 15.5 degrees, which makes it 2.375
        // degrees wide and 0.96875 high.
        Summary.OperationsCell = {-30.0, -30.0 + 38.0 / 16, 50.0, 50.0 + 15.5 / 16};
        // Each entry repeats the position of its group's first ship, set again further down as
        // C00S00 and C01S00. The two have to be changed together.
        Summary.Groups = {{0, GroupKind::Merchant, 78, -29.8, 50.4},
                          {1, GroupKind::Cruiser, 200, -28.5, 50.7}};

        Model.Header.Title = "<Convoy & \"Co\" 'x'> \xFF";
        Model.Header.FileName = "Map";
        Model.Header.Month = "March";
        Model.Header.Year = "1941";
        Model.Header.Time = "21:05";
        Model.Header.Weather = "Overcast & rainy";
        AddLocation(Model, "U-boat start", -29.0, 50.5);
        AddGroup(Model, "U-77", "", "Player");
        AddUnit(Model, "U-77", "U-77", "U-boat start");
        AddLocation(Model, "C00Z", -15.0, 53.0);
        const double spacing = 0.01;
        for (int k = 0; k < 3; ++k) {
            double lon = -29.8;
            double lat = 50.4 - k * spacing;
            // The line is laid out southwards from ship 0 as for a formation facing east, heading
            // 90, and then turned by the difference to heading 78. Ship 0 is the pivot and stays
            // at (-29.8, 50.4).
            RotatePoint(-29.8, 50.4, lon, lat, 78 - 90);
            AddLocation(Model, "C00S0" + std::to_string(k), lon, lat);
        }
        AddLocation(Model, "C00E00", -29.8 + spacing, 50.4 - spacing);
        AddLocation(Model, "C00E01", -29.8 - spacing, 50.4 - spacing);
        AddGroup(Model, "Group 0", "", "Computer");
        for (int k = 0; k < 3; ++k) {
            // The middle ship of the three leads. It is the only unit of the fixture with the flag
            // set.
            AddUnit(Model, "Group 0", "Ship 00-0" + std::to_string(k), "C00S0" + std::to_string(k), k == 1);
        }
        for (int k = 0; k < 2; ++k) {
            // The Division field is what ties an escort to its convoy. The map's count of 2
            // escorts for Group 0 rests on it.
            AddGroup(Model, "Escort 0-" + std::to_string(k), "Group 0", "Computer");
            AddUnit(Model, "Escort 0-" + std::to_string(k), "Escort 00-0" + std::to_string(k),
                    "C00E0" + std::to_string(k));
        }
        AddLocation(Model, "C01Z", -40.0, 44.0);
        AddLocation(Model, "C01S00", -28.5, 50.7);
        AddGroup(Model, "Group 1", "", "Computer");
        // This makes seven units: the U-boat at index 0, the ships at 1 to 3, the escorts at 4 and
        // 5, and the cruiser at 6.
        AddUnit(Model, "Group 1", "Ship 01-00", "C01S00");
        // Orders[0] belongs to Group 0 and Orders[1] to Group 1. The course test changes the first
        // by its index.
        for (const char* group : {"Group 0", "Group 1"}) {
            OrderRecord& order = Model.Orders.Add();
            order.Group = group;
            order.Number = "1.2";
            order.Type = "Waypoint";
            order.Data1 = std::string(group) == "Group 0" ? "C00Z" : "C01Z";
        }
    }
};

TEST(MissionMapTest, OneMarkPerShipAndEscortFacingTheHeading) {
    Fixture fixture;
    const std::string svg = MissionMapSvg(fixture.Model, fixture.Summary, {"Seed 7"});
    // Three convoy ships and the one cruiser. The player's U-boat is not among these marks.
    EXPECT_EQ(Occurrences(svg, "class=\"ship\""), 4u);
    EXPECT_EQ(Occurrences(svg, "class=\"escort\""), 2u);
    EXPECT_EQ(Occurrences(svg, "class=\"lead\""), 1u);
    // The convoy's three ships and two escorts point along 78 degrees, the cruiser along 200.
    std::vector<std::string> facing;
    // Marks are collected by kind, so the ships of both groups come before any escort in the
    // expected list. Rounding absorbs what the coordinates in the SVG lose to their few decimals.
    for (const char* kind : {"ship", "escort"}) {
        for (const test::MapMark& mark : test::MapMarks(svg, kind)) {
            facing.push_back(mark.Title + " " + std::to_string(std::lround(mark.Heading())));
        }
    }
    EXPECT_EQ(facing,
              (std::vector<std::string>{"Ship 00-00 (freighter) 78", "Ship 00-01 (freighter), lead ship 78",
                                        "Ship 00-02 (freighter) 78", "Ship 01-00 (freighter) 200",
                                        "Escort 00-00 (freighter) 78", "Escort 00-01 (freighter) 78"}));
}

TEST(MissionMapTest, LabelsAndLegendNameTheGroupsAndTheMoment) {
    Fixture fixture;
    const std::string svg = MissionMapSvg(fixture.Model, fixture.Summary, {"Seed 7"});
    // The angle brackets pin the complete text of an element, so "1 ship" cannot pass as part of a
    // longer label. The fixture sets a month and a year but no day, and the map is expected to
    // show the 10th.
    for (const char* text : {">Group 0 \xC2\xB7 merchant convoy<", ">Group 1 \xC2\xB7 cruiser group<",
                             ">heading 78\xC2\xB0 \xC2\xB7 3 ships \xC2\xB7 2 escorts<",
                             ">heading 200\xC2\xB0 \xC2\xB7 1 ship \xC2\xB7 0 escorts<", ">10 March 1941<",
                             ">21:05<", ">Overcast &amp; rainy<", ">Seed 7<", ">U-77<", ">50\xC2\xB0W<",
                             ">57\xC2\xB0N<", ">U-boat start<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // The title must appear only in its escaped form, and its invalid byte as the replacement
    // character U+FFFD, written here as three UTF-8 bytes.
    EXPECT_EQ(svg.find("<Convoy"), std::string::npos);
    EXPECT_NE(svg.find("&lt;Convoy &amp; &quot;Co&quot; &apos;x&apos;&gt; \xEF\xBF\xBD"), std::string::npos);
}

// The legend, the panels and the line-up name the classes as a person knows them, never by the
// game's identifiers.
TEST(MissionMapTest, ClassesGoByTheNamesAPersonKnowsAndEachGroupHasItsLineUp) {
    Fixture fixture;
    const char* classes[] = {"NSSUBoat7C", "MSCLiberty", "MFCCargoGB", "MSCLiberty",
                             "NDDA",       "NDDA",       "NCVArkRoyal"};
    // The classes are given out in the fixture's unit order. The array has to be as long as the
    // fixture's unit list, or the loop reads past its end.
    for (std::size_t i = 0; i < fixture.Model.Units.Count(); ++i) {
        fixture.Model.Units[i].Class = classes[i];
    }
    const std::string svg = MissionMapSvg(fixture.Model, fixture.Summary);
    for (const char* text :
         {">Type VIIC<", "<title>Ship 00-00 (Liberty ship)</title>",
          "<title>Ship 00-01 (freighter), lead ship</title>",
          "<title>Escort 00-01 (A-class destroyer)</title>", "<title>Ship 01-00 (HMS Ark Royal)</title>",
          ">Line-up of the enemy groups<",
          ">Group 0 \xC2\xB7 merchant convoy: 2 \xC3\x97 Liberty ship, 1 \xC3\x97 freighter; escorts: "
          "2 \xC3\x97 A-class destroyer<",
          ">Group 1 \xC2\xB7 cruiser group: 1 \xC3\x97 HMS Ark Royal<"}) {
        EXPECT_NE(svg.find(text), std::string::npos) << text;
    }
    // Checked over the whole SVG. A prefix such as "NSSUBoat" covers each identifier that begins
    // with it.
    for (const char* identifier : {"NSSUBoat", "MSCLiberty", "MFCCargo", "NDDA", "NCVArkRoyal"}) {
        EXPECT_EQ(svg.find(identifier), std::string::npos) << identifier;
    }
}

TEST(MissionMapTest, ALongLineUpIsWrappedAfterACommaAndACountedNameStaysWhole) {
    EXPECT_EQ(MapClassName("MSCCargo2"), "steam cargo ship");
    EXPECT_EQ(MapClassName("MOTgenTankerGB"), "oil tanker");
    EXPECT_EQ(MapClassName("NSSUBoat9D2"), "Type IXD2");
    EXPECT_EQ(MapClassName("Unknown"), "Unknown");
    // Ships are counted by the name shown, not by identifier: two MFCCargo and one MFCCargoGB
    // together give 3 freighters.
    EXPECT_EQ(LineUpText({"MFCCargo", "MFCCargoGB", "MSCLiberty", "MFCCargo"}),
              "3 \xC3\x97 freighter, 1 \xC3\x97 Liberty ship");
    EXPECT_EQ(LineUpText({}), "");

    Fixture fixture;
    const char* merchants[] = {"MFCCargo", "MFCVictoryGB",        "MOTgenTankerGB", "MSCLiberty",
                               "MSCCargo", "MPPTroopTransportGB", "MSCLibertyGB",   "MOTT2tankerGB"};
    for (std::size_t i = 1; i <= 3; ++i) {
        fixture.Model.Units[i].Class = merchants[i - 1];
    }
    // The five additional ships stand at the end of the unit list, behind the cruiser of Group 1,
    // so the map has to gather the line-up by group name and not from neighbouring records.
    for (int k = 3; k < 8; ++k) {
        const std::string location = "C00S0" + std::to_string(k);
        AddLocation(fixture.Model, location, -29.8, 50.4 - k * 0.01);
        AddUnit(fixture.Model, "Group 0", "Ship 00-0" + std::to_string(k), location);
        fixture.Model.Units[fixture.Model.Units.Count() - 1].Class = merchants[k];
    }
    const std::string svg = MissionMapSvg(fixture.Model, fixture.Summary);
    const std::size_t first = svg.find(">Group 0 \xC2\xB7 merchant convoy: 1 \xC3\x97 freighter, ");
    ASSERT_NE(first, std::string::npos);
    const std::size_t end = svg.find("</text>", first);
    // Starts behind the ">" that the search included and stops before the closing tag, so only the
    // visible text is measured. The length counts bytes: each multiplication sign or middle dot
    // takes two.
    const std::string line = svg.substr(first + 1, end - first - 1);
    EXPECT_LE(line.size(), 150u);
    // A break is allowed only after a comma, so a count is not parted from its name.
    EXPECT_TRUE(line.ends_with(",")) << line;
    // The rest of the group's line-up follows on the next line, indented.
    const std::size_t next = svg.find("<text", end);
    // The compared text is exactly 19 characters long and stops before the y value, so only the
    // indent is fixed.
    EXPECT_EQ(svg.substr(next, 19), "<text x=\"94.00\" y=\"");
    const std::string rest = svg.substr(next, svg.find("</text>", next) - next);
    EXPECT_TRUE(rest.ends_with(", 1 \xC3\x97 T2 tanker; escorts: 2 \xC3\x97 freighter")) << rest;
}

TEST(MissionMapTest, TheCourseRunsFromTheReferencePointThroughEveryWaypoint) {
    Fixture fixture;
    // A zig-zagging convoy: one leg location before the destination.
    AddLocation(fixture.Model, "C00Z01", -25.0, 51.0);
    // The convoy now goes to the leg location first, and its order to the destination is appended
    // behind that of Group 1. The course therefore has to follow the group's orders across the
    // list.
    fixture.Model.Orders[0].Data1 = "C00Z01";
    OrderRecord& last = fixture.Model.Orders.Add();
    last = {"Group 0", "3.1", "Waypoint", "C00Z", ""};
    const std::string svg = MissionMapSvg(fixture.Model, fixture.Summary);
    // On the map box: 24 pixels per degree from (-51, 57.6) at (64, 64).
    const auto point = [](double lon, double lat) {
        return SvgNumber(64 + (lon + 51) * 24) + "," + SvgNumber(64 + (57.6 - lat) * 24);
    };
    const auto segment = [&](double lon1, double lat1, double lon2, double lat2) {
        const std::string a = point(lon1, lat1);
        const std::string b = point(lon2, lat2);
        return "<line class=\"course\" x1=\"" + a.substr(0, a.find(',')) + "\" y1=\"" +
               a.substr(a.find(',') + 1) + "\" x2=\"" + b.substr(0, b.find(',')) + "\" y2=\"" +
               b.substr(b.find(',') + 1) + "\"";
    };
    EXPECT_NE(svg.find(segment(-29.8, 50.4, -25.0, 51.0)), std::string::npos);
    // The second leg has to start where the first one ended, not at the convoy's start again.
    EXPECT_NE(svg.find(segment(-25.0, 51.0, -15.0, 53.0)), std::string::npos);
}

TEST(SvgTextTest, EscapesAndRepairsText) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"plain", "plain"},
        {"a<b>&\"'", "a&lt;b&gt;&amp;&quot;&apos;"},
        {"50\xC2\xB0 \xE2\x82\xAC", "50\xC2\xB0 \xE2\x82\xAC"},   // degree sign, euro sign
        {"\xFF", "\xEF\xBF\xBD"},                                 // not UTF-8
        {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // overlong "/"
        {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"}, // a surrogate
        {"\xE2\x82", "\xEF\xBF\xBD\xEF\xBF\xBD"},                 // cut short
        {"tab\tbell\a", "tab\tbell?"},
        {"\xEF\xBF\xBF", "?"},
    };
    // Each byte that is no part of valid UTF-8 gets a replacement character of its own: two for
    // the overlong slash, three for the surrogate. The bell and U+FFFF are well encoded but not
    // allowed in XML, so each becomes a question mark, while a tab is allowed and stays.
    for (const auto& c : cases) {
        EXPECT_EQ(XmlText(c.in), c.out) << c.in;
    }
    // Coordinates are written with two decimals, and a tiny value comes out as 0.00 instead of in
    // exponent form.
    EXPECT_EQ(SvgNumber(-12.345), "-12.35");
    EXPECT_EQ(SvgNumber(1e-9), "0.00");
}

} // namespace
} // namespace tiefensang
