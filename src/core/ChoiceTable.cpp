/*
 * Keeps a grid of option names and values together with a default row and a current value per
 * option. The default constructor fills the grid from the built-in option tables; current values
 * stay empty until ResetChoices or SetValue. Lookups and steps walk a column or the name row until
 * they meet an empty text, and they read the grid through Entry, whose bounds check also ends the
 * walk in a full grid.
 */
#include "core/ChoiceTable.h"

#include "core/OptionTables.h"
#include "core/Prompts.h"

#include <stdexcept>

namespace tiefensang {

namespace {

// Entry and Value return references, so an index out of range needs a text that outlives the call.
const std::string kEmpty;

// An option's column: its name, then its values, Random first where the option has it.
template <class Meaning, std::size_t N>
std::vector<std::string> Column(std::string_view name, const std::array<Meaning, N>& table,
                                bool randomFirst = false) {
    std::vector<std::string> column{std::string(name)};
    if (randomFirst) {
        column.emplace_back(kRandomValue);
    }
    for (const Meaning& meaning : table) {
        column.emplace_back(meaning.Name);
    }
    return column;
}

const std::vector<std::vector<std::string>>& BuiltInColumns() {
    static const std::vector<std::vector<std::string>> columns = {
        Column(kAreaOption, kAreas),
        Column(kPeriodOption, kPeriods),
        Column(kTimeOfDayOption, kTimesOfDay),
        Column(kWeatherOption, kWeathers, true),
        Column(kScopeOption, kScopes),
        Column(kUBoatOption, kUBoatTypes, true),
        Column(kEnemyVesselsOption, kEnemyVessels),
        Column(kEscortsOption, kEscortCounts),
        Column(kNumberOfGroupsOption, kGroupCounts),
        Column(kSizeOfGroupsOption, kGroupSizes),
        Column(kRealismOption, kRealisms),
    };
    return columns;
}

// The default of each option, as the row of its value (0 stands for row 1): Medium for the scope,
// the number and the size of groups, the first value for the others.
const std::vector<std::int16_t> kBuiltInDefaults = {0, 0, 0, 0, 2, 0, 0, 0, 3, 2, 0};

} // namespace

ChoiceTable::ChoiceTable() : ChoiceTable(BuiltInColumns(), kBuiltInDefaults) {}

ChoiceTable::ChoiceTable(const std::vector<std::vector<std::string>>& columns,
                         const std::vector<std::int16_t>& defaults) {
    // The check comes before any copying, as the loops below index the fixed arrays without one.
    if (columns.size() > kColumns || defaults.size() > kColumns) {
        throw std::invalid_argument("too many option columns");
    }
    for (std::size_t c = 0; c < columns.size(); ++c) {
        // The name takes a row too, so an option has at most 20 values. front() exists here, as
        // the column holds more than kRows texts.
        if (columns[c].size() > kRows) {
            throw std::invalid_argument("too many values for option " + columns[c].front());
        }
        for (std::size_t r = 0; r < columns[c].size(); ++r) {
            m_grid[c][r] = columns[c][r];
        }
    }
    for (std::size_t c = 0; c < defaults.size(); ++c) {
        m_defaults[c] = defaults[c];
    }
}

// Row kRows reads as empty. A column with all 20 values filled has no empty text of its own, and
// the loops over rows stop only because of this.
const std::string& ChoiceTable::Entry(int c, int r) const {
    if (c < 0 || c >= kColumns || r < 0 || r >= kRows) {
        return kEmpty;
    }
    return m_grid[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
}

int ChoiceTable::OptionCount() const {
    int c = 0;
    while (!Entry(c, 0).empty()) {
        ++c;
    }
    return c;
}

std::vector<std::string> ChoiceTable::Values(int c) const {
    std::vector<std::string> values;
    for (int r = 1; !Entry(c, r).empty(); ++r) {
        values.push_back(Entry(c, r));
    }
    return values;
}

int ChoiceTable::FindOption(std::string_view name) const {
    for (int c = 0; !Entry(c, 0).empty(); ++c) {
        if (Entry(c, 0) == name) {
            return c;
        }
    }
    return -1;
}

const std::string& ChoiceTable::Value(int c) const {
    if (c < 0 || c >= kColumns) {
        return kEmpty;
    }
    return m_values[static_cast<std::size_t>(c)];
}

// Unlike Value, which answers a wrong column with the empty text, this throws, so that no choice
// is lost unnoticed. The value is not checked against the option's list.
void ChoiceTable::SetValue(int c, std::string value) {
    if (c < 0 || c >= kColumns) {
        throw std::out_of_range("no option column " + std::to_string(c));
    }
    m_values[static_cast<std::size_t>(c)] = std::move(value);
}

std::string ChoiceTable::GetChoice(std::string_view name, Prompts& prompts) const {
    const int c = FindOption(name);
    if (c < 0) {
        prompts.InfoBox("ERROR: Option not found: '" + std::string(name) + "'");
        return "INVALID";
    }
    return Value(c);
}

std::int16_t ChoiceTable::DefaultRow(int c) const {
    return c >= 0 && c < kColumns ? m_defaults[static_cast<std::size_t>(c)] : std::int16_t{0};
}

void ChoiceTable::ResetChoices() {
    for (int c = 0; !Entry(c, 0).empty(); ++c) {
        // A default of 2 takes row 2. A default of 0 would be the option's name, so it is read as
        // row 1: for the weather that is the Random entry, which Column puts first.
        const int defaultRow = m_defaults[static_cast<std::size_t>(c)];
        SetValue(c, Entry(c, defaultRow != 0 ? defaultRow : 1));
    }
}

// The row of the current value, or the first empty row when the value is not in the list.
int ChoiceTable::RowOfCurrentValue(int c) const {
    // Starts at row 1, so that a value equal to the option's name is not found in row 0.
    int r = 1;
    while (!Entry(c, r).empty() && Entry(c, r) != Value(c)) {
        ++r;
    }
    return r;
}

// With the values A, B, C: B is row 2 and steps to A. A is row 1, so the loop counts e up to 4,
// the first empty row, and row 3 gives C. A value outside the list gets row 4 and so becomes C
// directly.
void ChoiceTable::StepChoiceUp(int c) {
    const int s = RowOfCurrentValue(c);
    if (s >= 2) {
        SetValue(c, Entry(c, s - 1));
        return;
    }
    int e = 0;
    while (!Entry(c, e).empty()) {
        ++e;
    }
    SetValue(c, Entry(c, e - 1));
}

// With the values A, B, C: A steps to row 2, B. For C row 4 is empty, so it wraps to A; a value
// outside the list gets row 4, finds row 5 empty and becomes A too.
void ChoiceTable::StepChoiceDown(int c) {
    const int s = RowOfCurrentValue(c);
    SetValue(c, Entry(c, s + 1).empty() ? Entry(c, 1) : Entry(c, s + 1));
}

} // namespace tiefensang
