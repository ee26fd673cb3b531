/*
 * Builds in code the one mission that the golden tests write out. Small helpers each append a
 * record to one of the model's lists and fill it through what Add returns, and HandBuiltMission
 * calls them one after another. Names tie the records together: units and orders name their group,
 * and groups name a location and perhaps a division. Groups are numbered by where they stand, so a
 * changed name or position here changes the expected files too.
 */
#include "tests/core/ScenarioTestSupport.h"

namespace tiefensang::test {

namespace {

void AddLocation(MissionModel& model, const char* name, double longitude, double latitude) {
    LocationRecord& location = model.Locations.Add();
    location = {name, longitude, latitude};
}

void AddGroup(MissionModel& model, GroupRecord group) {
    model.Groups.Add() = std::move(group);
}

void AddUnit(MissionModel& model, const char* group, const char* name, const char* unitClass,
             const char* location, bool lead, const char* displayName = "", bool inactive = false) {
    UnitRecord& unit = model.Units.Add();
    // The record takes inactive and lead in other places than the parameters do. Both are bool, so
    // swapping them would still compile.
    unit = {group, name, unitClass, location, inactive, displayName, lead};
}

void AddOrder(MissionModel& model, const char* group, const char* number, const char* type, const char* data1,
              const char* data2 = "") {
    model.Orders.Add() = {group, number, type, data1, data2};
}

void AddObjective(MissionModel& model, bool primary, const char* type, const char* data1, const char* data2,
                  bool hidden) {
    model.Objectives.Add() = {primary, type, data1, data2, hidden};
}

} // namespace

MissionModel HandBuiltMission(const std::string& gamePath) {
    MissionModel model;
    model.Header.Year = "1941";
    model.Header.Month = "May";
    // An hour before midnight, so that even Group 1's entry offset of 1 hour 30 minutes lands on
    // the next day, at 00:30.
    model.Header.Time = "23:00";
    model.Header.Weather = "Overcast & rainy";
    model.Header.Title = "Rudel \xE2\x80\x93 Nordatlantik 50\xC2\xB0N"; // en dash, degree sign
    model.Header.FileName = "Hand Built";
    model.Header.GamePath = gamePath;

    AddLocation(model, "U-boat start", -30.75, 50.5);
    AddLocation(model, "C01Z", -20.0, 45.123456);
    // -31.0078125 is -31 minus 1/128, which a double holds exactly, so at six decimals it is a
    // true tie: away from zero gives -31.007813, where rounding to even would give -31.007812.
    AddLocation(model, "C01S00", -31.0078125, 51.25); // exactly halfway: away from zero
    AddLocation(model, "C01S01", -31.1, 51.2);
    AddLocation(model, "C01E00", -30.9, 51.4);
    AddLocation(model, "C01E01", -31.2, 51.0);
    AddLocation(model, "C02Z", -10.5, 40.0);
    // Both values need a seventh decimal. Rounded to six they become -25.000000 and 49.000000, the
    // second with a carry through every digit.
    AddLocation(model, "C02S00", -25.0000004, 48.9999996);
    AddLocation(model, "C02E00", -25.2, 49.1);
    AddLocation(model, "Lorient", -3.366667, 47.75);
    AddLocation(model, "C01Z", 99.0, 99.0); // a second C01Z: every lookup finds the first

    // Name, Division, Type, Units, Controller, Nationality, Location, Orientation, DisplayName,
    // EntryDD, EntryHH, EntryMM
    AddGroup(model, {"U-47", "", "Ship division", "Submarine", "Player", "German", "U-boat start", "270", "",
                     "", "", ""});
    AddGroup(model, {"Group 1", "", "Ship squadron", "Merchant", "Computer", "British", "C01S00", " 78 ",
                     "Convoy HX 112", "", "1", "30"});
    AddGroup(model, {"Escort 1 1", "Group 1", "Ship division", "Destroyer", "Computer", "British", "C01E00",
                     "78", "Escort", "", "", ""});
    // Two days and 75 minutes, with the hours left empty. The minutes run past 59, and counted
    // from 23:00 the sum is 00:15 three days on.
    AddGroup(model, {"Escort 1 2", "Group 1", "Ship division", "Destroyer", "Computer", "Polish", "C01E01",
                     "78", "", "2", "", "75"});
    // A division of blanks counts as none: Group 2 stands at the top as 3, after U-47 as 1 and
    // Group 1 as 2, and its escort becomes 3.1.
    AddGroup(model, {"Group 2", "   ", "Ship division", "Cruiser", "Computer", "Dutch", "C02S00", "135", "",
                     "", "", ""});
    AddGroup(model, {"Escort 2 1", "Group 2", "Ship division", "Destroyer", "Computer", "Dutch", "C02E00",
                     "135", "", "", "", ""});
    AddGroup(model, {"Group 3", "", "Ship squadron", "Battleship", "Computer", "American", "C02Z", "0", "",
                     "", "", ""});
    AddGroup(model, {"Group 4", "", "Ship squadron", "Carrier", "Computer", "British", "Lorient", "5", "", "",
                     "", ""});
    AddGroup(model, {"Group 5", "", "Ship squadron", "Passenger", "Computer", "French", "C01Z", "359",
                     "Liner \xE2\x86\x92 West", "", "", ""}); // an arrow: no such character in Windows-1252

    AddUnit(model, "U-47", "U-47", "NSSUBoat7C", "U-boat start", true);
    AddUnit(model, "Group 1", "Group 1 Ship 1", "MFCCargo", "C01S00", true, "C\xC3\xB4te d'Azur");
    AddUnit(model, "Group 1", "Group 1 Ship 2", "MFCTanker", "C01S01", false);
    AddUnit(model, "Escort 1 1", "Escort 1 1 Ship 1", "NDDTribal", "C01E00", true);
    AddUnit(model, "Escort 1 2", "Escort 1 2 Ship 1", "NDDTown", "C01E01", true);
    AddUnit(model, "Group 2", "Group 2 Ship 1", "NCAHipper", "C02S00", true);
    AddUnit(model, "Escort 2 1", "Escort 2 1 Ship 1", "NDDZerstorer", "C02E00", true);
    AddUnit(model, "Group 3", "Group 3 Ship 1", "NBBNelson", "C02Z", true);
    AddUnit(model, "Group 4", "Group 4 Ship 1", "NCVArkRoyal", "Lorient", true);
    // The one inactive unit. It is not a lead either, which leaves Group 5 without one.
    AddUnit(model, "Group 5", "Group 5 Ship 1", "MPPLiner", "C01Z", false, "", true);

    // Orders of Group 1 and Group 2 are interleaved, so the writer has to pick them out by group
    // name and can't rely on runs of neighbours.
    AddOrder(model, "Group 1", "1.1", "Formation", "Keep as are", "3");
    AddOrder(model, "Group 2", "1.1", "Formation", "Column", " 5 ");
    AddOrder(model, "Group 1", "1.2", "Waypoint", "C01Z");
    AddOrder(model, "Group 1", "2.1", "Speed (telegraph)", "Two thirds");
    // Half is no valid telegraph speed and draws the first warning the golden test expects. The
    // order after it carries the same number, 2.2.
    AddOrder(model, "Group 1", "2.2", "Speed (telegraph)", "Half");
    AddOrder(model, "Group 1", "2.2", "Speed (exact)", " 7.5 ");
    AddOrder(model, "Escort 1 1", "1.1", "Formation", "Keep as are", "2.5");
    AddOrder(model, "Escort 1 1", "1.2", "Formation", "Line abreast");
    AddOrder(model, "Escort 1 1", "1.3", "Formation", "Wedge");
    AddOrder(model, "Escort 1 2", "1.1", "Formation", "Keep as are", "");
    AddOrder(model, "Escort 1 2", "1.2", "Rules of engagement", " Aggressive ");
    AddOrder(model, "Group 2", "1.2", "Attack", "");
    AddOrder(model, "Group 2", "1.3", "Resupply", "");
    AddOrder(model, "Group 2", "1.4", "Loop", "");
    AddOrder(model, "Group 2", "1.5", "waypoint", "C02Z");
    AddOrder(model, "Group 2", "1.6", "Waypoint", "C02Z");
    // No group is called Nobody and no location Nowhere, yet the golden test expects no warning
    // for this order.
    AddOrder(model, "Nobody", "1.1", "Waypoint", "Nowhere");
    AddOrder(model, "Group 3", "1.1", "Sail", "North");

    AddObjective(model, false, "Reach", "C02Z", "100", false);
    AddObjective(model, true, "Reach", "Lorient", "0", true);
    AddObjective(model, true, "Tonnage", "Merchant", "50000", false);
    AddObjective(model, false, "Return to base", "Lorient", "", false);
    AddObjective(model, false, "RETURN TO BASE", "Lorient", "", false);
    AddObjective(model, true, "Destroy", "Group 1 Ship 2", "", false);
    AddObjective(model, false, "Survive patrol", "", "", true);

    // The text is split after the degree signs that a digit follows: a hex escape takes every hex
    // digit after it, so \xB0 and 00 in one literal would be read as a single, far too large
    // character.
    model.RadioMessages.Add() = {
        "Time",
        "Contact report",
        "0",
        "0",
        "0",
        "CONTACT REPORT\r\n\r\nTHE FOLLOWING CONTACTS HAVE BEEN MADE IN YOUR AREA:\r\n\r\n"
        "MERCHANT CONVOY AT 31\xC2\xB0"
        "00'W, 51\xC2\xB0"
        "15'N, HEADING 78\xC2\xB0\r\n\r\nGOOD LUCK, COMMANDER."};
    model.RadioMessages.Add() = {
        "Time", "Weather warning", "0", "25", "", "Storm approaching from the west."};

    model.Coastlines.Add() = {"Biscay.cst"};
    return model;
}

} // namespace tiefensang::test
