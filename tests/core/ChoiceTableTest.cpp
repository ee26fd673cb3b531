/*
 * Exercises a table whose columns are options, each holding a name, a list of values and a current
 * value. The tests turn an option name into a column index first, then set, step or read the value
 * through that index. Lookups by name with GetChoice report a miss through the prompts object,
 * which records the text so that it can be compared.
 */
#include "core/ChoiceTable.h"

#include "tests/support/RecordingPrompts.h"

#include <gtest/gtest.h>

namespace tiefensang {
namespace {

// An unknown name gives a negative index. The expectation reports it but does not stop the test,
// so the caller goes on with that index.
int Column(const ChoiceTable& table, const char* name) {
    const int c = table.FindOption(name);
    EXPECT_GE(c, 0) << name;
    return c;
}

TEST(ChoiceTable, ResetGivesEachOptionItsDefault) {
    ChoiceTable table;
    table.ResetChoices();
    const std::vector<std::pair<const char*, const char*>> expected = {
        {"Area", "North Atlantic"},   {"Period", "Random"},  {"Time of day", "Random"},
        {"Weather", "Random"},        {"Scope", "Medium"},   {"U-boat", "Random"},
        {"Enemy vessels", "Random"},  {"Escorts", "Random"}, {"Number of groups", "Medium"},
        {"Size of groups", "Medium"}, {"Realism", "Game"}};
    // Has to stop here on a wrong count, because the loop below reads columns 0 to 10 regardless.
    ASSERT_EQ(table.OptionCount(), 11);
    for (int c = 0; c < 11; ++c) {
        EXPECT_EQ(table.OptionName(c), expected[c].first);
        EXPECT_EQ(table.Value(c), expected[c].second) << expected[c].first;
    }
    EXPECT_EQ(table.Values(Column(table, "U-boat")).size(), 16u);
}

struct StepCase {
    const char* option;
    const char* from;
    bool up;
    const char* to;
};

TEST(ChoiceTable, SteppingWrapsAroundAndLeavesUnknownValues) {
    // Down moves forward through the list and up moves back: down from Early gives Middle, and
    // down from Late wraps to Random. A value that is not in the list has no position, so down
    // enters at the first value and up at the last, as Sunny shows with Random and Storm.
    const std::vector<StepCase> cases = {
        {"Area", "North Atlantic", true, "North Atlantic"},
        {"Area", "North Atlantic", false, "North Atlantic"},
        {"Period", "Random", true, "Late"},
        {"Period", "Late", false, "Random"},
        {"Period", "Early", false, "Middle"},
        {"Period", "Middle", true, "Early"},
        {"U-boat", "Type XXI", false, "Random"},
        {"U-boat", "Random", true, "Type XXI"},
        {"Weather", "Sunny", true, "Storm"},
        {"Weather", "Sunny", false, "Random"},
        {"Escorts", "Plenty", true, "Large"},
        {"Escorts", "Plenty", false, "Random"},
        {"Scope", "medium", false, "Small"},
    };
    for (const StepCase& step : cases) {
        // Each case starts from a new table without ResetChoices, so the value lists must be there
        // from construction on.
        ChoiceTable table;
        const int c = Column(table, step.option);
        table.SetValue(c, step.from);
        if (step.up) {
            table.StepChoiceUp(c);
        } else {
            table.StepChoiceDown(c);
        }
        EXPECT_EQ(table.Value(c), step.to)
            << step.option << " from " << step.from << (step.up ? " up" : " down");
    }
}

// GetChoice hands back the stored value even if the list does not hold it, as with Plenty. Names
// must match in case, so "scope" misses the option "Scope".
TEST(ChoiceTable, GetChoiceReturnsTheValueUncheckedOrInvalidAfterAMessage) {
    ChoiceTable table;
    table.ResetChoices();
    table.SetValue(Column(table, "Escorts"), "Plenty");
    test::RecordingPrompts prompts;

    EXPECT_EQ(table.GetChoice("Escorts", prompts), "Plenty");
    EXPECT_EQ(table.GetChoice("scope", prompts), "INVALID");
    EXPECT_EQ(table.GetChoice("", prompts), "INVALID");
    // Comparing the whole log also proves that the successful lookup wrote no message.
    EXPECT_EQ(prompts.Log, (std::vector<std::string>{"Information: ERROR: Option not found: 'scope'",
                                                     "Information: ERROR: Option not found: ''"}));
}

TEST(ChoiceTable, AFullTableReadsEmptyTextsPastItsEdges) {
    std::vector<std::vector<std::string>> columns;
    for (int c = 0; c < ChoiceTable::kColumns; ++c) {
        std::vector<std::string> column = {"Option " + std::to_string(c)};
        // Row 0 is the option name, so values begin at row 1 and "Value r" stands in row r.
        for (int r = 1; r < ChoiceTable::kRows; ++r) {
            column.push_back("Value " + std::to_string(r));
        }
        columns.push_back(column);
    }
    ChoiceTable table(columns, {});
    test::RecordingPrompts prompts;
    EXPECT_EQ(table.OptionCount(), 16);
    EXPECT_EQ(table.GetChoice("Missing", prompts), "INVALID");
    // Column 15 is the last column and Value 20 its last row, so down must wrap to row 1 without
    // an empty cell to mark the end.
    table.SetValue(15, "Value 20");
    table.StepChoiceDown(15);
    EXPECT_EQ(table.Value(15), "Value 1");
    table.StepChoiceUp(15);
    EXPECT_EQ(table.Value(15), "Value 20");
}

} // namespace
} // namespace tiefensang
