/*
 * Pins down the record lists that a mission is built from, its header defaults and the month
 * names. A list ends at its first entry with an empty key, where Count and Find stop, while an
 * index also reaches the entries behind it. Add hands out the entry at that end by reference, and
 * the caller sets the key. The small tests fix these rules with a few entries; the long one mixes
 * the same calls and compares Count with a plain scan after each step.
 */
#include "core/MissionModel.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace tiefensang {
namespace {

TEST(MissionModel, NewMissionBlanksEveryEntryAndKeepsTheHeader) {
    MissionModel model;
    model.Header.Year = "1940";
    model.Header.Weather = "Storm";
    UnitRecord& unit = model.Units.Add();
    unit.Name = "Ship 00-00";
    unit.DisplayName = "Old name";
    unit.Lead = true;
    // No location before this one has a name, so a reset that stopped at the end marker would miss
    // it.
    model.Locations[5].Name = "Behind the end marker";
    model.Locations[5].Longitude = 3.0;

    model.NewMission();

    EXPECT_TRUE(model.Units.Empty());
    EXPECT_EQ(model.Locations[5].Name, "");
    EXPECT_EQ(model.Locations[5].Longitude, 0.0);
    UnitRecord& fresh = model.Units.Add();
    // The first entry is handed out again, so whatever the reset left in it would turn up in the
    // new unit.
    EXPECT_EQ(&fresh, &model.Units[0]);
    EXPECT_EQ(fresh.DisplayName, "");
    EXPECT_FALSE(fresh.Lead);
    EXPECT_EQ(model.Header.Year, "1940");
    EXPECT_EQ(model.Header.Weather, "Storm");
}

TEST(MissionModel, HeaderDefaults) {
    const MissionHeader header;
    EXPECT_EQ(header.Year, "1942");
    EXPECT_EQ(header.Month, "July");
    EXPECT_EQ(header.Time, "08:00");
    EXPECT_EQ(header.Weather, "Clear");
}

TEST(RecordList, EndsAtTheFirstEmptyKeyAndKeepsTheLastEntryFree) {
    RecordList<LocationRecord, 4> list;
    list[0].Name = "A";
    list[2].Name = "C";
    EXPECT_EQ(list.Count(), 1u);
    EXPECT_EQ(list.Find("C"), -1) << "entries after the end marker are never read";

    // Add takes the gap at index 1, which joins A, B and C: Count goes from 1 to 3, and with the
    // fourth entry kept as end marker Room is 0.
    list.Add().Name = "B";
    EXPECT_EQ(list[1].Name, "B");
    EXPECT_EQ(list.Count(), 3u);
    EXPECT_EQ(list.Room(), 0u);
    EXPECT_THROW(list.Add(), std::length_error);
}

TEST(RecordList, AFullListIsReadUpToItsEndMarker) {
    MissionModel model;
    for (std::size_t i = 0; i < decltype(model.Groups)::kMaxRecords; ++i) {
        model.Groups.Add().Name = "Group " + std::to_string(i);
    }
    EXPECT_EQ(model.Groups.Count(), 100u);
    // The entry after the last record must exist and stay blank, since it ends the full list.
    EXPECT_EQ(model.Groups[100].Name, "");
}

TEST(RecordList, LookupTakesTheFirstMatchAndNeverFindsAnEmptyName) {
    RecordList<LocationRecord, 5> list;
    list.Add() = {"Twin", 1.0, 1.0};
    list.Add() = {"Twin", 2.0, 2.0};
    EXPECT_EQ(list.Find("Twin"), 0);
    EXPECT_EQ(list.Find("twin"), -1);
    EXPECT_EQ(list.Find(""), -1);
}

// The list keeps book of where its records end and which entries a Clear must blank; whatever a
// sequence of adds, changes through an index, walks over the records and clears does, Count agrees
// with reading the entries from the start, and a cleared list is blank to its last entry.
TEST(RecordList, CountAndClearStayExactThroughAnySequenceOfChanges) {
    RecordList<LocationRecord, 12> list;
    const RecordList<LocationRecord, 12>& read = list;
    std::uint64_t state = 12345;
    const auto draw = [&state](std::uint64_t n) {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        // The fixed seed repeats the same steps on each run, so a reported step can be reached
        // again. The high bits are used because the low bits of such a generator repeat after
        // short periods.
        return (state >> 33) % n;
    };
    for (int step = 0; step < 5000; ++step) {
        switch (draw(5)) {
        case 0:
            if (list.Room() > 0) {
                list.Add().Name = "Added " + std::to_string(step);
            }
            break;
        case 1: // also behind the end marker, which makes a gap until it is filled
            list[draw(12)] = {"Set " + std::to_string(step), 1.0, 2.0};
            break;
        case 2:
            for (LocationRecord& record : list) {
                record.Longitude += 1.0;
            }
            break;
        case 3:
            // One step in 5 * 20 = 100 clears, about 50 in the run, which leaves the list time to
            // fill and form gaps in between.
            if (draw(20) == 0) {
                list.Clear();
                for (std::size_t i = 0; i < 12; ++i) {
                    ASSERT_EQ(read[i].Name, "") << "step " << step;
                    ASSERT_EQ(read[i].Longitude, 0.0) << "step " << step;
                }
            }
            break;
        default:
            if (list.Room() > 0) {
                list.Add(); // an entry handed out and left without a key
            }
            break;
        }
        std::size_t expected = 0;
        // The bound is needed because an indexed write can also name entry 11, which Add keeps
        // free, and then no empty name may be left to stop the scan.
        while (expected < 12 && !read[expected].Name.empty()) {
            ++expected;
        }
        ASSERT_EQ(list.Count(), expected) << "step " << step;
    }
}

TEST(MonthNameOf, CoversTheYearAndNothingElse) {
    EXPECT_EQ(MonthNameOf(1), "January");
    EXPECT_EQ(MonthNameOf(12), "December");
    EXPECT_EQ(MonthNameOf(0), "");
    EXPECT_EQ(MonthNameOf(13), "");
    EXPECT_EQ(MonthNumberOf("January"), 1);
    EXPECT_EQ(MonthNumberOf("December"), 12);
    // Month names match by exact case, and 0 stands for no month.
    EXPECT_EQ(MonthNumberOf("december"), 0);
}

} // namespace
} // namespace tiefensang
