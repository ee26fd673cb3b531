/*
 * Holds the help page's table of options to the tables that the program itself uses, so that a
 * page which drifts from them fails. The fixture loads the page; HelpRowOf cuts one option's row
 * out of it, and each test builds the wording it expects from ChoiceTable or from a table's rows
 * and compares the two. The last test needs no page: it compares the choice table's columns with
 * the rows behind them.
 */
#include "core/OptionTables.h"

#include "core/ChoiceTable.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>
#include <regex>
#include <string>
#include <vector>

namespace tiefensang::test {
namespace {

// The help page's table of options, its rows as "name" and "values" with the text of each cell run
// into one line.
struct HelpRow {
    // Both cells keep the page's own markup and entities, so expected text has to be written as
    // HTML too.
    std::string Values;
    std::string Meaning;
};

// Line breaks have to go because the dot in HelpRowOf's pattern does not match them; a cell
// wrapped over several lines of the page would otherwise never be found.
std::string OneLineOf(const std::string& html) {
    return std::regex_replace(html, std::regex("\\s+"), " ");
}

// The option goes into the pattern as it is, so it must hold no characters that are special in a
// regular expression. The groups are lazy, which keeps a match from running on into later rows.
HelpRow HelpRowOf(const std::string& page, const std::string& option) {
    const std::regex row("<tr><td>" + option + "</td><td>(.*?)</td>\\s*<td>(.*?)</td></tr>");
    std::smatch found;
    // A named string, since the match results hold iterators into it and str() reads through them
    // on return.
    const std::string flat = OneLineOf(page);
    if (!std::regex_search(flat, found, row)) {
        // A missing row yields empty cells instead of stopping here; the caller's comparison then
        // fails and names what it looked for.
        return {};
    }
    return {found[1].str(), found[2].str()};
}

std::string HtmlOf(const std::string& text) {
    return std::regex_replace(text, std::regex("&"), "&amp;");
}

// With Least 3 and Most() 4, a Count of 2 gives "3 or 4"; a longer range reads "3 to 6". A range
// that does not draw, or has one value, is just its Least.
std::string RangeWords(const WholeRange& range) {
    if (!range.Draws() || range.Count == 1) {
        return std::to_string(range.Least);
    }
    return std::to_string(range.Least) + (range.Count == 2 ? " or " : " to ") + std::to_string(range.Most());
}

class HelpPageTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::optional<std::string> page = ReadFileBytes(TIEFENSANG_HELP_PAGE);
        // A fatal failure in SetUp keeps the test body from running, so no test searches an empty
        // page.
        ASSERT_TRUE(page.has_value());
        m_page = *page;
    }
    std::string m_page;
};

// Every option with its values in the order the arrows step them, the default in bold.
TEST_F(HelpPageTest, TheTableOfOptionsListsEveryValueInOrderWithItsDefault) {
    ChoiceTable choices;
    // After the reset, Value(c) is taken to be the default, which is the one value expected in
    // bold.
    choices.ResetChoices();
    for (int c = 0; c < choices.OptionCount(); ++c) {
        const std::string& option = choices.OptionName(c);
        SCOPED_TRACE(option);
        std::string expected;
        for (const std::string& value : choices.Values(c)) {
            if (!expected.empty()) {
                expected += ", ";
            }
            expected += value == choices.Value(c) ? "<span class=\"default\">" + HtmlOf(value) + "</span>"
                                                  : HtmlOf(value);
        }
        EXPECT_EQ(HelpRowOf(m_page, option).Values, expected);
    }
}

// The numbers the page gives are the tables' own.
TEST_F(HelpPageTest, TheNumbersOfTheTableAreTheGeneratorsOwn) {
    const std::string period = HelpRowOf(m_page, std::string(kPeriodOption)).Meaning;
    for (const PeriodMeaning& meaning : kPeriods) {
        const std::string years = std::to_string(meaning.FirstYear) + (meaning.Years == 2 ? " or " : " to ") +
                                  std::to_string(meaning.LastYear());
        EXPECT_NE(period.find(std::string(meaning.Name) + (IsRandom(meaning.Name) ? " any year from " : " ") +
                              years),
                  std::string::npos)
            << period << " / " << meaning.Name;
    }
    const std::string timeOfDay = HelpRowOf(m_page, std::string(kTimeOfDayOption)).Meaning;
    for (const TimeOfDayMeaning& meaning : kTimesOfDay) {
        if (IsRandom(meaning.Name)) {
            continue;
        }
        // Hours past midnight wrap. A row with FirstHour 22 and Hours 6 gives "between 22:00 and
        // 03:59": the last hour is 22 + 6 - 1 = 27, which becomes 03.
        const auto hour = [](int h) { return (h % 24 < 10 ? "0" : "") + std::to_string(h % 24); };
        const std::string phrase = std::string(meaning.Name) + " between " + hour(meaning.FirstHour) +
                                   ":00 and " + hour(meaning.FirstHour + meaning.Hours - 1) + ":59";
        EXPECT_NE(timeOfDay.find(phrase), std::string::npos) << timeOfDay << " / " << phrase;
    }
    const std::string escorts = HelpRowOf(m_page, std::string(kEscortsOption)).Meaning;
    for (const EscortsMeaning& meaning : kEscortCounts) {
        // Rows whose destroyers are not drawn from a range are left unchecked here.
        if (meaning.Destroyers.Draws()) {
            const std::string phrase = std::string(meaning.Name) + " " + RangeWords(meaning.Destroyers);
            EXPECT_NE(escorts.find(phrase), std::string::npos) << escorts << " / " << phrase;
        }
    }
    const std::string groups = HelpRowOf(m_page, std::string(kNumberOfGroupsOption)).Meaning;
    for (const GroupCountMeaning& meaning : kGroupCounts) {
        const std::string phrase =
            std::string(meaning.Name) + " " + (meaning.Single() ? "exactly one" : RangeWords(meaning.Groups));
        EXPECT_NE(groups.find(phrase), std::string::npos) << groups << " / " << phrase;
    }
    const std::string sizes = HelpRowOf(m_page, std::string(kSizeOfGroupsOption)).Meaning;
    // The closing colon marks a list that is still empty: the first entry follows it after a
    // space, later ones after a comma.
    std::string convoys = "Convoys:";
    std::string warships = "Warship groups:";
    for (const GroupSizeMeaning& meaning : kGroupSizes) {
        convoys += std::string(convoys.back() == ':' ? " " : ", ") + std::string(meaning.Name) + " " +
                   RangeWords(meaning.ConvoyShips);
        warships += std::string(warships.back() == ':' ? " " : ", ") + std::string(meaning.Name) + " " +
                    RangeWords(meaning.OtherShips);
    }
    // The whole list is sought up to its full stop, so a missing, extra or reordered size fails as
    // well as a wrong number.
    EXPECT_NE(sizes.find(convoys + "."), std::string::npos) << sizes << " / " << convoys;
    EXPECT_NE(sizes.find(warships + "."), std::string::npos) << sizes << " / " << warships;
}

// Each option's values are its table's rows, so a value the generator knows is one the arrows reach.
TEST(OptionTablesTest, TheChoiceTablesColumnsAreTheTablesRows) {
    ChoiceTable choices;
    // With randomFirst the random value is expected ahead of the rows, for columns that offer it
    // although their table has no row for it.
    const auto names = [](const auto& table, bool randomFirst) {
        std::vector<std::string> all;
        if (randomFirst) {
            all.emplace_back(kRandomValue);
        }
        for (const auto& meaning : table) {
            all.emplace_back(meaning.Name);
        }
        return all;
    };
    EXPECT_EQ(choices.Values(choices.FindOption(kScopeOption)), names(kScopes, false));
    EXPECT_EQ(choices.Values(choices.FindOption(kWeatherOption)), names(kWeathers, true));
    EXPECT_EQ(choices.Values(choices.FindOption(kUBoatOption)), names(kUBoatTypes, true));
    EXPECT_EQ(choices.Values(choices.FindOption(kEscortsOption)), names(kEscortCounts, false));
    EXPECT_EQ(choices.Values(choices.FindOption(kRealismOption)), names(kRealisms, false));
    EXPECT_EQ(MeaningOf(kScopes, "Medium")->Grid, 16);
    EXPECT_EQ(MeaningOf(kScopes, "medium"), nullptr); // values are matched exactly
    EXPECT_EQ(MeaningOf(kWeathers, "Overcast & rainy")->ScenarioCode, "OVERCAST_RAINY");
}

} // namespace
} // namespace tiefensang::test
