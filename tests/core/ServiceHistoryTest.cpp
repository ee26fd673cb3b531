/*
 * Holds the table of service records to three things: the CSV of history data, the unit classes
 * that the random tables can give, and fixed dates on either side of its limits. ClassTables pairs
 * each draw function with its number of rows, and ClassesOf turns such a pair into the classes it
 * can give. The coverage test and the month-by-month test both build on that pair. DateText brings
 * optional dates into the form the CSV uses, and the boundary test uses it again in its failure
 * messages.
 */
#include "core/ServiceHistory.h"

#include "core/GeneratorTables.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace tiefensang {
namespace {

using std::chrono::year_month_day;

year_month_day Date(int y, unsigned m, unsigned d) {
    return year_month_day{std::chrono::year{y}, std::chrono::month{m}, std::chrono::day{d}};
}

// A missing date gives an empty text, just as an open limit is an empty field in the CSV, so both
// sides compare as strings. A plain date converts to the optional parameter by itself.
std::string DateText(const std::optional<year_month_day>& date) {
    if (!date) {
        return "";
    }
    // A date such as 1941-11-14 takes ten characters and the terminator, so 16 bytes hold any
    // four-digit year.
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u", static_cast<int>(date->year()),
                  static_cast<unsigned>(date->month()), static_cast<unsigned>(date->day()));
    return text;
}

// Knows no quoting: a comma inside the note gives further fields, which is why the caller asks for
// at least five fields and not for an exact number.
std::vector<std::string> SplitCsv(const std::string& line) {
    std::vector<std::string> fields;
    std::stringstream in(line);
    std::string field;
    while (std::getline(in, field, ',')) {
        fields.push_back(field);
    }
    // getline yields nothing after a final comma. "a,b," gives a and b in the loop, and the empty
    // third field is added here; without it, a row ending in an empty field would come out one
    // short.
    if (!line.empty() && line.back() == ',') {
        fields.emplace_back();
    }
    return fields;
}

// Every class that a table of the run can give, found by drawing the middle of every interval.
struct ClassTable {
    const char* name;
    std::function<std::string(double)> draw;
    // Must equal the number of equal intervals the draw function works with; a smaller number
    // could step over a class.
    int rows;
};

const std::vector<ClassTable>& ClassTables() {
    static const std::vector<ClassTable> tables = {
        {"random U-boat", RandomUBoatClassForDraw, 21},
        {"merchant", MerchantClassForDraw, 20},
        {"cruiser", CruiserClassForDraw, 10},
        {"battleship", BattleshipClassForDraw, 9},
        {"carrier", CarrierClassForDraw, 6},
        {"escort", EscortClassForDraw, 5},
    };
    return tables;
}

// Takes the middle of each of the equal parts of 0 to 1: with 20 rows it draws 0.025, 0.075 and so
// on up to 0.975. Middles stay clear of the interval edges, where rounding could pick the
// neighbour. A class that fills several rows appears several times.
std::vector<std::string> ClassesOf(const ClassTable& table) {
    std::vector<std::string> classes;
    for (int t = 0; t < table.rows; ++t) {
        classes.push_back(table.draw((t + 0.5) / table.rows));
    }
    return classes;
}

TEST(ServiceHistory, TheCompiledTableIsTheHistoryDataRowByRow) {
    std::ifstream csv(std::filesystem::path(TIEFENSANG_HISTORY_DIR) / "in-service.csv");
    ASSERT_TRUE(csv) << "in-service.csv";
    std::string line;
    std::getline(csv, line);
    EXPECT_EQ(line, "class,historical_class,flag,from,until,note");
    std::size_t row = 0;
    while (std::getline(csv, line)) {
        // Where the stream does not translate CR LF, the '\r' would cling to the last field and
        // spoil the comparison of an until date that ends its row.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const std::vector<std::string> fields = SplitCsv(line);
        ASSERT_GE(fields.size(), 5u) << line;
        // Must come before the index below, as a CSV longer than the compiled table would
        // otherwise read past its end.
        ASSERT_LT(row, ServiceRecords().size()) << line;
        const ServiceRecord& record = ServiceRecords()[row++];
        EXPECT_EQ(record.Class, fields[0]);
        EXPECT_EQ(record.HistoricalName, fields[1]) << fields[0];
        EXPECT_EQ(record.Flag, fields[2]) << fields[0];
        EXPECT_EQ(DateText(record.From), fields[3]) << fields[0];
        EXPECT_EQ(DateText(record.Until), fields[4]) << fields[0];
    }
    // Catches the opposite case, a compiled table with more rows than the CSV.
    EXPECT_EQ(row, ServiceRecords().size());
}

TEST(ServiceHistory, EveryClassOfTheTablesAndEveryNamedUBoatIsKnown) {
    std::set<std::string> classes;
    for (const ClassTable& table : ClassTables()) {
        for (const std::string& unitClass : ClassesOf(table)) {
            classes.insert(unitClass);
        }
    }
    // These types are asked for by name, not drawn, so their classes are added to the set; those
    // already drawn change nothing. A type without a class makes value() throw, which fails the
    // test.
    for (const char* type : {"Type IIA", "Type IIB", "Type IIC", "Type IID", "Type VIIA", "Type VIIB",
                             "Type VIIC", "Type VIIC/41", "Type VIID", "Type IXA", "Type IXB", "Type IXC",
                             "Type IXC/40", "Type IXD/2", "Type XXI"}) {
        classes.insert(UBoatClassOf(type).value());
    }
    for (const std::string& unitClass : classes) {
        EXPECT_NE(FindServiceRecord(unitClass), nullptr) << unitClass;
    }
    // Every class was looked up above, so with one record for each class, equal counts mean that
    // no record is left over.
    EXPECT_EQ(classes.size(), ServiceRecords().size());
    // Differs from the known NSSUBoat7C only in the case of its last letter: the lookup minds
    // case, and an unknown class counts as not available.
    EXPECT_EQ(FindServiceRecord("NSSUBoat7c"), nullptr);
    EXPECT_FALSE(AvailableOn("NSSUBoat7c", Date(1943, 1, 10)));
}

TEST(ServiceHistory, EveryTableHasAClassAvailableOnEveryMissionDateOfTheWar) {
    for (const ClassTable& table : ClassTables()) {
        const std::vector<std::string> classes = ClassesOf(table);
        for (int year = 1939; year <= 1945; ++year) {
            for (int month = 1; month <= 12; ++month) {
                const year_month_day date = MissionDate(year, month);
                // Skips the months at both ends: by the boundary cases below, the first mission
                // date inside the war is 1939-09-10 and the last is 1945-04-10.
                if (!InsideWar(date)) {
                    continue;
                }
                bool any = false;
                for (const std::string& unitClass : classes) {
                    any = any || AvailableOn(unitClass, date);
                }
                EXPECT_TRUE(any) << table.name << " " << year << "-" << month;
            }
        }
    }
}

// The day before, the day of and the 10th after (or before) each boundary.
TEST(ServiceHistory, BoundaryDatesOfEachRule) {
    struct Case {
        const char* unitClass; // nullptr: the war itself
        year_month_day date;
        bool available;
    };
    // The from date is the first day in service, while the until date is already out of it:
    // NCVArkRoyal is available on 1941-11-13 and gone on 1941-11-14. Dates on the 10th are the
    // ones a mission can have.
    const std::vector<Case> cases = {
        {nullptr, Date(1939, 8, 10), false},
        {nullptr, Date(1939, 9, 9), false},
        {nullptr, Date(1939, 9, 10), true},
        {nullptr, Date(1945, 4, 10), true},
        {nullptr, Date(1945, 4, 11), false},
        {nullptr, Date(1945, 5, 10), false},
        // Type VIIC from 1940-07-30: first on the mission date 1940-08-10.
        {"NSSUBoat7C", Date(1940, 7, 29), false},
        {"NSSUBoat7C", Date(1940, 7, 30), true},
        {"NSSUBoat7C", Date(1940, 7, 10), false},
        {"NSSUBoat7C", Date(1940, 8, 10), true},
        // HMS Ark Royal until 1941-11-14: still there on 1941-11-10.
        {"NCVArkRoyal", Date(1941, 11, 13), true},
        {"NCVArkRoyal", Date(1941, 11, 14), false},
        {"NCVArkRoyal", Date(1941, 11, 10), true},
        {"NCVArkRoyal", Date(1941, 12, 10), false},
        // Before the war: in service from the first mission date.
        {"MFCCargo", Date(1939, 9, 10), true},
        {"NBBTexas", Date(1941, 12, 10), false},
        {"NBBTexas", Date(1941, 12, 11), true},
        {"NBBTexas", Date(1942, 1, 10), true},
        // A US class that entered service after the US went to war: its own date rules.
        {"MSCLiberty", Date(1941, 12, 29), false},
        {"MSCLiberty", Date(1941, 12, 30), true},
        {"MSCLiberty", Date(1942, 1, 10), true},
        // The British-flag Liberty is British: only its service counts.
        {"MSCLibertyGB", Date(1941, 10, 30), false},
        {"MSCLibertyGB", Date(1941, 10, 31), true},
        {"MSCLibertyGB", Date(1941, 11, 10), true},
        // Clemson-class destroyers under the British flag from 1940-09-09.
        {"NDDClemson", Date(1940, 9, 8), false},
        {"NDDClemson", Date(1940, 9, 9), true},
        {"NDDClemson", Date(1940, 9, 10), true},
        {"NDDClemson", Date(1940, 8, 10), false},
        {"NDDBenson", Date(1941, 11, 10), false},
        {"NDDBenson", Date(1942, 1, 10), true},
        // Type IIA until 1944-08-01.
        {"NSSUBoat2A", Date(1944, 7, 31), true},
        {"NSSUBoat2A", Date(1944, 8, 1), false},
        {"NSSUBoat2A", Date(1944, 7, 10), true},
        {"NSSUBoat2A", Date(1944, 8, 10), false},
        {"NSSUBoat21", Date(1944, 6, 26), false},
        {"NSSUBoat21", Date(1944, 6, 27), true},
        {"NSSUBoat21", Date(1944, 7, 10), true},
    };
    for (const Case& c : cases) {
        const bool actual = c.unitClass == nullptr ? InsideWar(c.date) : AvailableOn(c.unitClass, c.date);
        EXPECT_EQ(actual, c.available) << (c.unitClass ? c.unitClass : "war") << " on " << DateText(c.date);
    }
    EXPECT_EQ(MissionDate(1943, 2), Date(1943, 2, 10));
}

TEST(ServiceHistory, NamesThatAPersonKnows) {
    EXPECT_EQ(HistoricalNameOf("NSSUBoat7C"), "Type VIIC");
    EXPECT_EQ(HistoricalNameOf("MSCLiberty"), "Liberty ship");
    EXPECT_EQ(HistoricalNameOf("NCVArkRoyal"), "HMS Ark Royal");
    // An unknown class comes back as its own name, not as an empty text.
    EXPECT_EQ(HistoricalNameOf("Unheard"), "Unheard");
}

} // namespace
} // namespace tiefensang
